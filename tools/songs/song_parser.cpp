/*
 * Turns a song's text into a Song, one "key: value" line at a time. Melody and bass lines go to a
 * reader per voice, which splits them into tokens, has each read as a pitch and a length, and
 * keeps the bar count, the length in force and an open tie from one line to the next. The meter
 * must come before the notes and the melody before the bass. The helpers report faults as
 * std::invalid_argument, to which ParseSong adds the source name and line.
 */
#include "tools/songs/song_parser.h"

#include <charconv>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace songs {
namespace {

constexpr int kMelodyChannel = 1;
constexpr int kBassChannel = 2;
constexpr int kMelodyVelocity = 90;
constexpr int kBassVelocity = 64;  // under the melody, so it reads as accompaniment

int ParseNumber(std::string_view text, std::string_view what) {
  int value = 0;
  // from_chars stops at the first character that is no digit, so the check on end refuses "90 "
  // and "4x". Empty or overflowing text sets error instead.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value <= 0) {
    throw std::invalid_argument(std::string(what) + " must be a positive whole number, not \"" +
                                std::string(text) + "\"");
  }
  return value;
}

// "/8", "/4.", "/2+8": a sum of note values, each a fraction of a whole note, dots allowed.
int ParseLength(std::string_view text) {
  int total = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t plus = text.find('+', start);
    std::string_view part =
        text.substr(start, plus == std::string_view::npos ? plus : plus - start);
    std::size_t dots = 0;
    while (!part.empty() && part.back() == '.') part.remove_suffix(1), ++dots;
    int divisor = ParseNumber(part, "a note value");
    // Each dot adds half of what was added before, so the smallest part is a whole note divided by
    // divisor << dots, and it must come to whole ticks. "4." needs 1920 / 8 = 240. The halving
    // below then leaves no remainder.
    if (kTicksPerWhole % (divisor << dots) != 0) {
      throw std::invalid_argument("a 1/" + std::string(part) + " note with " +
                                  std::to_string(dots) + " dots is finer than the clock");
    }
    int ticks = kTicksPerWhole / divisor;
    // "2.." gives 960 + 480 + 240 = 1680 ticks.
    for (int dot = 0, added = ticks / 2; dot < static_cast<int>(dots); ++dot, added /= 2) {
      ticks += added;
    }
    total += ticks;
    if (plus == std::string_view::npos) break;
    start = plus + 1;
  }
  return total;
}

int ParsePitch(std::string_view text) {
  static const std::map<char, int> kSteps = {{'c', 0}, {'d', 2}, {'e', 4}, {'f', 5},
                                             {'g', 7}, {'a', 9}, {'b', 11}};
  auto step = text.empty() ? kSteps.end() : kSteps.find(text[0]);
  if (step == kSteps.end() || text.size() < 2 || text.size() > 3) {
    throw std::invalid_argument("\"" + std::string(text) +
                                "\" is not a pitch such as c4, f#3 or bb2");
  }
  int semitone = step->second;
  if (text.size() == 3) {
    if (text[1] == '#') {
      ++semitone;
    } else if (text[1] == 'b') {
      --semitone;
    } else {
      throw std::invalid_argument("\"" + std::string(text) + "\": use # or b after the letter");
    }
  }
  char octave = text.back();
  if (octave < '0' || octave > '9') {
    throw std::invalid_argument("\"" + std::string(text) + "\" lacks its octave digit");
  }
  // The octave digit belongs to the letter, not to the sounding pitch: cb4 is 60 - 1 = 59, the
  // same key as b3.
  return 12 * (octave - '0' + 1) + semitone;  // c4 is MIDI 60
}

// Fills one voice from its lines, checking every bar but the first (a pickup) and the last.
// A note ending in ~ is tied to the next, so a held note can cross a bar line.
class VoiceReader {
 public:
  VoiceReader(Voice& voice, int barTicks) : voice_(voice), barTicks_(barTicks) {}

  void Read(std::string_view line) {
    std::istringstream tokens{std::string(line)};
    std::string token;
    while (tokens >> token) {
      if (token == "|") {
        EndBar();
      } else {
        // Extraction with >> never yields an empty token, so back() is valid. A lone "~" is left
        // empty here and refused as a pitch.
        bool tiesOn = token.back() == '~';
        if (tiesOn) token.pop_back();
        Note note = ParseNoteToken(token, ticks_);
        // A tied note counts in the bar it is written in, but only lengthens the voice's last
        // note. In 3/4, "c3/2.~ | c3/4" adds 1440 ticks to one bar and 480 to the next, and leaves
        // a single note of 1920.
        barSoFar_ += note.ticks;
        if (tied_) {
          if (note.midiNote != voice_.notes.back().midiNote) {
            throw std::invalid_argument("a tie (~) must join two notes of one pitch");
          }
          voice_.notes.back().ticks += note.ticks;
        } else {
          voice_.notes.push_back(note);
        }
        tied_ = tiesOn;
      }
    }
  }

  // Call after the voice's last line. A last bar with no closing bar line may be short, so only
  // excess is refused; a closed one has passed EndBar, which set barSoFar_ back to 0.
  void Finish() const {
    if (barSoFar_ > barTicks_) throw std::invalid_argument("the last bar is too long");
    if (tied_) throw std::invalid_argument("the last note ties on to nothing");
  }

 private:
  void EndBar() {
    if (barSoFar_ == 0 && !anyBar_) return;  // a bar line before the first note
    // Only the first closed bar may be short; too long a first bar still fails. A pickup counts as
    // bar 1 in the message.
    bool pickup = !anyBar_ && barSoFar_ < barTicks_;
    if (!pickup && barSoFar_ != barTicks_) {
      throw std::invalid_argument("bar " + std::to_string(bars_ + 1) + " holds " +
                                  std::to_string(barSoFar_) + " ticks, the meter " +
                                  std::to_string(barTicks_));
    }
    anyBar_ = true;
    ++bars_;
    barSoFar_ = 0;
  }

  Voice& voice_;
  int barTicks_;
  // The length in force, a quarter until a token gives another. It carries on across bars and
  // lines of the voice.
  int ticks_ = kTicksPerQuarter;
  int barSoFar_ = 0;
  int bars_ = 0;
  bool anyBar_ = false;
  bool tied_ = false;  // the last note goes on into the next one
};

int TotalTicks(const Voice& voice) {
  int total = 0;
  for (const Note& note : voice.notes) total += note.ticks;
  return total;
}

}  // namespace

Note ParseNoteToken(std::string_view token, int& ticks) {
  std::size_t slash = token.find('/');
  if (slash != std::string_view::npos) ticks = ParseLength(token.substr(slash + 1));
  // Without a length slash is npos, and substr takes the whole token.
  std::string_view pitch = token.substr(0, slash);
  return Note{pitch == "r" ? -1 : ParsePitch(pitch), ticks};
}

Song ParseSong(std::string_view text, const std::string& sourceName) {
  Song song;
  int barTicks = 0;
  std::optional<VoiceReader> melody;
  std::optional<VoiceReader> bass;
  song.voices.reserve(2);  // the readers hold references into it
  std::istringstream lines{std::string(text)};
  std::string line;
  int lineNumber = 0;
  try {
    while (std::getline(lines, line)) {
      ++lineNumber;
      if (line.empty() || line[0] == '#') continue;
      // Splitting at the first colon lets a title hold more of them.
      std::size_t colon = line.find(':');
      if (colon == std::string::npos) throw std::invalid_argument("expected \"key: value\"");
      std::string key = line.substr(0, colon);
      std::string_view value = std::string_view(line).substr(colon + 1);
      while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
      if (key == "title") {
        song.title = value;
      } else if (key == "tempo") {
        song.tempo = ParseNumber(value, "the tempo");
      } else if (key == "meter") {
        std::size_t slash = value.find('/');
        song.beatsPerBar = ParseNumber(value.substr(0, slash), "the meter's beats");
        int unit = ParseNumber(value.substr(slash + 1), "the meter's note value");
        // Multiplying before dividing keeps the ticks exact: 6/8 gives 6 * 1920 / 8 = 1440.
        barTicks = song.beatsPerBar * kTicksPerWhole / unit;
      } else if (key == "melody" || key == "bass") {
        if (barTicks == 0) throw std::invalid_argument("give the meter before the notes");
        bool isMelody = key == "melody";
        auto& reader = isMelody ? melody : bass;
        if (!reader) {
          if (!isMelody && !melody) throw std::invalid_argument("write the melody first");
          // Each voice is added once, when its reader is made, so the two reserved places suffice
          // and the vector never moves the voices.
          song.voices.push_back(isMelody ? Voice{kMelodyChannel, kMelodyVelocity, {}}
                                         : Voice{kBassChannel, kBassVelocity, {}});
          reader.emplace(song.voices.back(), barTicks);
        }
        reader->Read(value);
      } else {
        throw std::invalid_argument("unknown key \"" + key +
                                    "\"; use title, tempo, meter, melody or bass");
      }
    }
    // Faults from here on concern the whole song; 0 makes the message say "end" instead of a line.
    lineNumber = 0;
    if (song.title.empty() || song.tempo == 0 || !melody) {
      throw std::invalid_argument("a song needs a title, a tempo, a meter and a melody");
    }
    if (song.title.find('/') != std::string::npos) {
      throw std::invalid_argument("a title names a file and cannot hold '/'");
    }
    melody->Finish();
    if (bass) {
      bass->Finish();
      // The melody has to come first, so index 1 is the bass.
      if (TotalTicks(song.voices[1]) != TotalTicks(song.voices[0])) {
        throw std::invalid_argument("the bass and the melody differ in length");
      }
    }
  } catch (const std::invalid_argument& error) {
    throw std::runtime_error(sourceName + ":" + (lineNumber ? std::to_string(lineNumber) : "end") +
                             ": " + error.what());
  }
  return song;
}

}  // namespace songs
