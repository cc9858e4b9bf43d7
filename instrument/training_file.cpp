#include "instrument/training_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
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

constexpr std::int64_t kPastInt = std::int64_t{std::numeric_limits<int>::max()} + 1;

// The digits of a field (and, for the fields that need one, the white space after them) and
// their value, kPastInt for any value past the range of int. Read while the digits are looked
// for: a second pass over them with std::from_chars was a quarter of the parse.
struct Field {
  std::string_view text;  // empty: no such field
  std::int64_t value = 0;
  explicit operator bool() const { return !text.empty(); }
};

Field DigitsFrom(std::string_view line, std::size_t begin) {
  std::int64_t value = 0;
  std::size_t end = begin;
  for (; end < line.size() && IsDigit(line[end]); ++end) {
    value = std::min(value * 10 + (line[end] - '0'), kPastInt);
  }
  return {line.substr(begin, end - begin), value};
}

// What one look along a line finds: whether it holds "On" and "Off", and for each field key the
// first one followed by digits (for n= and ch=, also by the white-space character after them;
// that character belongs to the field's text). One pass in place of a search per word and key.
// Plain fields rather than std::optional: clearing three optionals for every line cost more
// than the scan.
struct LineScan {
  bool on = false;
  bool off = false;
  Field note, channel, velocity;
};

LineScan ScanLine(std::string_view line) {
  LineScan scan;
  const auto take = [line](Field& field, std::size_t begin, bool withSpace) {
    if (field) return;
    const Field digits = DigitsFrom(line, begin);
    const std::size_t end = begin + digits.text.size();
    if (digits.text.empty()) return;
    if (!withSpace) {
      field = digits;
    } else if (end < line.size() && IsSpace(line[end])) {
      field = Field{line.substr(begin, digits.text.size() + 1), digits.value};
    }
  };
  const auto followedBy = [line](std::size_t i, std::string_view word) {
    return line.substr(i + 1).starts_with(word);
  };
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    switch (line[i]) {
      case 'O':
        scan.on = scan.on || line[i + 1] == 'n';
        scan.off = scan.off || followedBy(i, "ff");
        break;
      case 'n':
        if (line[i + 1] == '=') take(scan.note, i + 2, true);
        break;
      case 'c':
        if (followedBy(i, "h=")) take(scan.channel, i + 3, true);
        break;
      case 'v':
        if (line[i + 1] == '=') take(scan.velocity, i + 2, false);
        break;
      default:
        break;
    }
  }
  return scan;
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

namespace {

// The header: four integers separated by single spaces; anything after them is ignored.
std::optional<TrainingHeader> ReadHeader(std::string_view line) {
  int header[4];
  std::string_view rest = line;
  for (int& field : header) {
    const std::size_t space = rest.find(' ');
    std::string_view piece = rest.substr(0, space);
    while (!piece.empty() && IsSpace(piece.back())) piece.remove_suffix(1);
    const auto value = ToInt(piece);
    if (!value) return std::nullopt;
    field = *value;
    rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
  }
  return TrainingHeader{header[0], header[1], header[2], header[3]};
}

}  // namespace

engine::Result<TrainingFile> TrainingFile::Index(std::string_view text) {
  TrainingFile file;
  // Each event's note text as a key, and whether the event can end a note.
  struct Pairing {
    std::uint64_t key = 0;
    bool ends = false;
  };
  std::vector<Pairing> pairings;
  // Lines are found as they are read (counting them first was a fifth of the parse), into room
  // for lines of 18 bytes, about the shortest event ("0 On ch=1 n=6 v=0" and its line feed), so
  // that a song's vectors are not grown and moved as they fill.
  const std::size_t expectedLines = text.size() / 18 + 1;
  file.lines_.reserve(expectedLines);
  pairings.reserve(expectedLines);
  int index = 0;
  for (std::size_t start = 0; start <= text.size(); ++index) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    Event& event = file.lines_.emplace_back();
    Pairing& pairing = pairings.emplace_back();
    if (index == 0) {
      const auto header = ReadHeader(line);
      if (!header) return Malformed(0, "the header needs four integers: cif delta bpm acc");
      if (header->cif <= 0 || header->bpm <= 0) {
        return Malformed(0, "ticks per quarter note and tempo must be positive");
      }
      file.header_ = *header;  // the header line may hold an event too
    }
    const LineScan scan = ScanLine(line);
    if (!scan.on && !scan.off) continue;
    const Field time = DigitsFrom(line, 0);
    const std::size_t digits = time.text.size();
    if (digits == 0 || digits == line.size() || !IsSpace(line[digits])) {
      return Malformed(index, "an event line must begin with its time in ticks");
    }
    const auto& [on, off, note, channel, velocity] = scan;
    if (!note || !channel || !velocity) {
      return Malformed(index,
                       "an event line needs ch=, n= and v= fields (\"480 On ch=1 n=60 v=90\")");
    }
    if (std::max({time.value, note.value, channel.value, velocity.value}) == kPastInt ||
        note.text.size() - 1 > kMaxDigits) {
      return Malformed(index, "a number is out of range (at most " +
                                  std::to_string(std::numeric_limits<int>::max()) + ")");
    }
    const bool zeroVelocity = velocity.text == "0";  // compared as text: "00" is a velocity
    event = {.starts = on && !zeroVelocity,
             .time = static_cast<int>(time.value),
             .note = static_cast<int>(note.value),
             .velocity = static_cast<int>(velocity.value),
             .channel = static_cast<int>(channel.value)};
    pairing = {NoteKey(static_cast<int>(note.value), note.text), off || (on && zeroVelocity)};
  }

  // From the last line back, the nearest later end of each note text so far.
  std::unordered_map<std::uint64_t, int> nextEnd;
  for (int i = file.lineCount() - 1; i >= 0; --i) {
    Event& event = file.lines_[i];
    const Pairing& pairing = pairings[i];
    if (event.starts) {
      const auto found = nextEnd.find(pairing.key);
      if (found != nextEnd.end()) event.end = found->second;
    }
    if (pairing.ends) nextEnd[pairing.key] = i;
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
