// Parsing a training song without the frame waits: the indexed pairing that the player uses,
// beside the line-by-line forward scan for each note's end that the format was first read with.
// Inputs: the longest of the shipped songs, and a generated 20,000-line file.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "engine/storage/resources.h"
#include "instrument/training_file.h"
#include "pianino/build_tree.h"

namespace {

using pianino::Staff;

// Text after the last '\n' is kept as a line too, so the result is never empty: an empty text
// gives one empty line, and a text ending in '\n' gives an empty last one. ForwardScan relies on
// this when it reads lines[0].
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

// The forward scan: every note-on looks at each later line with the format's regular
// expressions until it finds its end.
std::vector<Staff> ForwardScan(const std::string& text) {
  // Static, so the expressions are compiled on the first call only and later iterations time the
  // scanning alone.
  static const std::regex time_pattern(R"(^\d+\s)");
  static const std::regex note_pattern(R"(n=(\d+)\s)");
  static const std::regex velocity_pattern(R"(v=(\d+))");
  static const std::regex channel_pattern(R"(ch=(\d+)\s)");
  const std::vector<std::string> lines = SplitLines(text);
  int cif = 0, delta = 0, bpm = 0, acc = 0;
  std::sscanf(lines[0].c_str(), "%d %d %d %d", &cif, &delta, &bpm, &acc);
  const float ratio = pianino::ClockToMillisecondsRatio(cif, bpm);
  // Gives the whole match with its prefix and any trailing space, such as "n=60 ", or an empty
  // string when nothing matches.
  auto field = [](const std::string& line, const std::regex& pattern) {
    std::smatch match;
    return std::regex_search(line, match, pattern) ? match.str(0) : std::string();
  };
  std::vector<Staff> notes;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.find("On") == std::string::npos) continue;
    const std::string velocity = field(line, velocity_pattern);
    // A note-on with velocity 0 is an end in this format, so it must not open a note.
    if (velocity == "v=0") continue;
    const std::string note = field(line, note_pattern);
    for (std::size_t k = i + 1; k < lines.size(); ++k) {
      const std::string& other = lines[k];
      const bool off = other.find("Off") != std::string::npos;
      const bool on = other.find("On") != std::string::npos;
      if (!off && !on) continue;
      // Pairs by the note text alone; the channel plays no part. The space inside the match keeps
      // "n=6 " from pairing with "n=60 ".
      if (field(other, note_pattern) != note) continue;
      // An "Off" line ends the note whatever its velocity, an "On" line only with v=0.
      if (!off && field(other, velocity_pattern) != "v=0") continue;
      const int start = std::stoi(field(line, time_pattern));
      const int end = std::stoi(field(other, time_pattern));
      // substr(2) drops "n=" or "v=" and substr(3) drops "ch=", while stoi stops at the trailing
      // space.
      notes.push_back({ratio * start, pianino::GetNoteId(std::stoi(note.substr(2))),
                       ratio * (end - start), std::stoi(velocity.substr(2)),
                       std::stoi(field(line, channel_pattern).substr(3))});
      // The first end wins. A note whose end is never found is not pushed at all.
      break;
    }
  }
  // Stable, so notes that start together stay in file order, as in Indexed.
  std::stable_sort(notes.begin(), notes.end(),
                   [](const Staff& a, const Staff& b) { return a.start_time < b.start_time; });
  return notes;
}

std::vector<Staff> Indexed(const std::string& text) {
  auto file = pianino::TrainingFile::Index(text);
  const float ratio = pianino::ClockToMillisecondsRatio(file->header().cif, file->header().bpm);
  std::vector<Staff> notes;
  for (int i = 0; i < file->lineCount(); ++i) {
    if (auto note = file->NoteStartingAt(i, ratio)) notes.push_back(*note);
  }
  std::stable_sort(notes.begin(), notes.end(),
                   [](const Staff& a, const Staff& b) { return a.start_time < b.start_time; });
  return notes;
}

// Roots must be set before the texts are loaded. Size is in bytes, the first song wins a tie, and
// no songs give an empty text.
std::string LongestSong() {
  engine::Resources::SetRoots({pianino::build::kAssetResources});
  std::string longest;
  for (const auto& song : engine::Resources::LoadAllTexts("midi")) {
    if (song.text.size() > longest.size()) longest = song.text;
  }
  return longest;
}

// A dense two-voice piece of 20,000 lines: a melody of short notes over bass notes held for a
// hundred lines each, the case where a forward scan walks far for every end.
std::string GeneratedSong() {
  std::string text = "480 0 120 4\n";
  int lines = 1;
  for (int step = 0; lines < 20000; ++step) {
    const int tick = step * 120;
    // 7 and 24 share no factor, so the melody visits all of 60 to 83 before repeating: 60, 67, 74,
    // 81, 64. The bass stays within 36 to 47, so neither voice can end the other's notes.
    const int melody = 60 + (step * 7) % 24;
    if (step % 50 == 0) {
      const int bass = 36 + (step / 50) % 12;
      // From the second bass on, the previous one ends first: step 50 writes Off 36, then On 37,
      // both at tick 6000, hence two lines instead of one.
      if (step > 0)
        text += std::to_string(tick) + " Off ch=2 n=" + std::to_string(36 + (step / 50 - 1) % 12) +
                " v=0\n";
      text += std::to_string(tick) + " On ch=2 n=" + std::to_string(bass) + " v=70\n";
      lines += step > 0 ? 2 : 1;
    }
    text += std::to_string(tick) + " On ch=1 n=" + std::to_string(melody) + " v=90\n";
    // Ends 20 ticks before the next step, which keeps the lines in time order.
    text += std::to_string(tick + 100) + " Off ch=1 n=" + std::to_string(melody) + " v=0\n";
    lines += 2;
  }
  return text;
}

using Parser = std::vector<Staff> (*)(const std::string&);

void BM_Parse(benchmark::State& state, Parser parse, const std::string* text) {
  std::size_t notes = 0;
  for (auto _ : state) notes = parse(*text).size();
  state.counters["notes"] = static_cast<double>(notes);
}

// Built before main runs, so loading and generating stay outside the timed loops; the
// registrations below hold only the addresses.
const std::string longest = LongestSong();
const std::string generated = GeneratedSong();

BENCHMARK_CAPTURE(BM_Parse, longest_song_indexed, Indexed, &longest)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Parse, longest_song_forward_scan, ForwardScan, &longest)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Parse, generated_20000_lines_indexed, Indexed, &generated)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Parse, generated_20000_lines_forward_scan, ForwardScan, &generated)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
