#include "instrument/training_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace pianino {

namespace {

bool IsDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}
bool IsSpace(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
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

engine::Error Malformed(int line, const std::string& what) {
  return {engine::Error::Category::Format, "line " + std::to_string(line + 1) + ": " + what};
}

}  // namespace

float ClockToMillisecondsRatio(int clockInFrame, int bpm) {
  const int p = clockInFrame * bpm;
  const float q = static_cast<float>(p) / 60000.0f;
  return (1.0f / q) / 1000.0f;
}

int GetNoteId(int id) {
  while (id <= 35) id += 12;
  while (id > 83) id -= 12;
  return id - 36;
}

int LoadingPercent(int line, int lineCount) {
  const float share = static_cast<float>(line) / static_cast<float>(lineCount) * 100.0f;
  return static_cast<int>(std::nearbyint(share));  // the default rounding sends halves to even
}

engine::Result<TrainingFile> TrainingFile::Index(std::string_view text) {
  TrainingFile file;
  std::vector<std::string_view> lines;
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
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const std::string_view line = lines[i];
    Event event;
    event.on = line.find("On") != std::string_view::npos;
    event.off = line.find("Off") != std::string_view::npos;
    if (!event.on && !event.off) continue;
    std::size_t digits = 0;
    while (digits < line.size() && IsDigit(line[digits])) ++digits;
    if (digits == 0 || digits == line.size() || !IsSpace(line[digits])) {
      return Malformed(i, "an event line must begin with its time in ticks");
    }
    const auto time = ToInt(line.substr(0, digits));
    const auto note = DigitsAfter(line, "n=", true);
    const auto channel = DigitsAfter(line, "ch=", true);
    const auto velocity = DigitsAfter(line, "v=", false);
    if (!time || !note || !channel || !velocity || !ToInt(*velocity)) {
      return Malformed(i, "an event line needs ch=, n= and v= fields (\"480 On ch=1 n=60 v=90\")");
    }
    event.time = *time;
    event.note = std::string(*note);
    event.channel = *ToInt(channel->substr(0, channel->size() - 1));
    event.velocity = std::string(*velocity);
    if (event.ends()) file.endings_[event.note].push_back(i);
    file.lines_[i] = std::move(event);
  }
  return file;
}

std::optional<Staff> TrainingFile::NoteStartingAt(int line, float ratio) const {
  const std::optional<Event>& start = lines_[line];
  if (!start || !start->starts()) return std::nullopt;
  auto candidates = endings_.find(start->note);
  if (candidates == endings_.end()) return std::nullopt;
  const std::vector<int>& ends = candidates->second;
  auto end = std::upper_bound(ends.begin(), ends.end(), line);
  if (end == ends.end()) return std::nullopt;
  const Event& stop = *lines_[*end];
  return Staff{
      ratio * static_cast<float>(start->time),
      GetNoteId(*ToInt(start->note.substr(0, start->note.size() - 1))),
      ratio * static_cast<float>(stop.time - start->time),
      *ToInt(start->velocity),
      start->channel,
  };
}

}  // namespace pianino
