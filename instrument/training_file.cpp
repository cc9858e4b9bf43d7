#include "instrument/training_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>

namespace pianino {

namespace {

// The "C" locale's classes written out: isspace from <cctype> is a call into the C library for
// every character, a twentieth of the parse.
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

std::optional<int> ToInt(std::string_view digits) {
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

// The digits right after the first `key` that is followed by digits, and, when `withSpace`, the
// one white-space character that must follow them.
std::optional<std::string_view> DigitsAfter(std::string_view line, std::string_view key,
                                            bool withSpace) {
  for (std::size_t at = line.find(key); at != std::string_view::npos; at = line.find(key, at + 1)) {
    const std::size_t begin = at + key.size();
    std::size_t end = begin;
    while (end < line.size() && IsDigit(line[end])) ++end;
    if (end == begin) continue;
    if (!withSpace) return line.substr(begin, end - begin);
    if (end < line.size() && IsSpace(line[end])) return line.substr(begin, end - begin + 1);
  }
  return std::nullopt;
}

// Note texts pair as text, digits and the white space after them; one with more digits than
// this (leading zeros) counts as out of range, so that a text fits its key.
constexpr std::size_t kMaxDigits = 0xFFFF;

// A note text as a number: equal digit strings of equal length have equal values, so value,
// length and the white-space character name the text.
std::uint64_t NoteKey(int value, std::string_view text) {
  const auto space = static_cast<unsigned char>(text.back());
  return static_cast<std::uint32_t>(value) | std::uint64_t{text.size() - 1} << 32 |
         std::uint64_t{space} << 48;
}

engine::Error Malformed(int line, const std::string& what) {
  return {engine::Error::Category::Format, "line " + std::to_string(line + 1) + ": " + what};
}

}  // namespace

float ClockToMillisecondsRatio(int clockInFrame, int bpm) {
  // Each fits in int, their product need not.
  const std::int64_t p = std::int64_t{clockInFrame} * bpm;
  const float q = static_cast<float>(p) / 60000.0f;
  return (1.0f / q) / 1000.0f;
}

int GetNoteId(int id) {
  // Whole octaves down into 72..83 or up into 36..47, in one step whatever the distance; both
  // ranges start on a multiple of 12.
  const int pitch = (id % 12 + 12) % 12;
  if (id > 83) return 36 + pitch;
  if (id <= 35) return pitch;
  return id - 36;
}

int LoadingPercent(int line, int lineCount) {
  const float share = static_cast<float>(line) / static_cast<float>(lineCount) * 100.0f;
  return static_cast<int>(std::nearbyint(share));  // the default rounding sends halves to even
}

engine::Result<TrainingFile> TrainingFile::Index(std::string_view text) {
  TrainingFile file;
  std::vector<std::string_view> lines;
  lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }

  // The header: four integers separated by single spaces; anything after them is ignored.
  int header[4];
  std::string_view rest = lines.front();
  for (int field = 0; field < 4; ++field) {
    const std::size_t space = rest.find(' ');
    std::string_view piece = rest.substr(0, space);
    while (!piece.empty() && IsSpace(piece.back())) piece.remove_suffix(1);
    const auto value = ToInt(piece);
    if (!value) return Malformed(0, "the header needs four integers: cif delta bpm acc");
    header[field] = *value;
    rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
  }
  file.header_ = {header[0], header[1], header[2], header[3]};
  if (file.header_.cif <= 0 || file.header_.bpm <= 0) {
    return Malformed(0, "ticks per quarter note and tempo must be positive");
  }

  file.lines_.resize(lines.size());
  // Each event's note text as a key, and whether the event can end a note.
  std::vector<std::uint64_t> keys(lines.size());
  std::vector<char> ends(lines.size(), 0);
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const std::string_view line = lines[i];
    const bool on = line.find("On") != std::string_view::npos;
    const bool off = line.find("Off") != std::string_view::npos;
    if (!on && !off) continue;
    std::size_t digits = 0;
    while (digits < line.size() && IsDigit(line[digits])) ++digits;
    if (digits == 0 || digits == line.size() || !IsSpace(line[digits])) {
      return Malformed(i, "an event line must begin with its time in ticks");
    }
    const auto note = DigitsAfter(line, "n=", true);
    const auto channel = DigitsAfter(line, "ch=", true);
    const auto velocity = DigitsAfter(line, "v=", false);
    if (!note || !channel || !velocity) {
      return Malformed(i, "an event line needs ch=, n= and v= fields (\"480 On ch=1 n=60 v=90\")");
    }
    const std::string_view noteDigits = note->substr(0, note->size() - 1);
    const auto time = ToInt(line.substr(0, digits));
    const auto noteValue = ToInt(noteDigits);
    const auto channelValue = ToInt(channel->substr(0, channel->size() - 1));
    const auto velocityValue = ToInt(*velocity);
    if (!time || !noteValue || !channelValue || !velocityValue || noteDigits.size() > kMaxDigits) {
      return Malformed(i, "a number is out of range (at most " +
                              std::to_string(std::numeric_limits<int>::max()) + ")");
    }
    const bool zeroVelocity = *velocity == "0";  // compared as text: "00" is a velocity
    Event& event = file.lines_[i];
    event = {.starts = on && !zeroVelocity,
             .time = *time,
             .note = *noteValue,
             .velocity = *velocityValue,
             .channel = *channelValue};
    keys[i] = NoteKey(*noteValue, *note);
    ends[i] = off || (on && zeroVelocity);
  }

  // From the last line back, the nearest later end of each note text so far.
  std::unordered_map<std::uint64_t, int> nextEnd;
  for (int i = static_cast<int>(lines.size()) - 1; i >= 0; --i) {
    Event& event = file.lines_[i];
    if (event.starts) {
      const auto found = nextEnd.find(keys[i]);
      if (found != nextEnd.end()) event.end = found->second;
    }
    if (ends[i]) nextEnd[keys[i]] = i;
  }
  return file;
}

std::optional<Staff> TrainingFile::NoteStartingAt(int line, float ratio) const {
  const Event& start = lines_[line];
  if (!start.starts || start.end < 0) return std::nullopt;
  const Event& stop = lines_[start.end];
  return Staff{
      ratio * static_cast<float>(start.time),
      GetNoteId(start.note),
      ratio * static_cast<float>(stop.time - start.time),
      start.velocity,
      start.channel,
  };
}

}  // namespace pianino
