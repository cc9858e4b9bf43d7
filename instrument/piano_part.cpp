/*
 * Turns a parsed file into parts, one per track and channel, and decides which of them the two
 * hands play. PartsOf gathers each part's figures, ChooseHands picks by those figures and by track
 * names, and HandChannelOf applies the pick to a single note. The steps share nothing but indices
 * into PartsOf's vector, so a HandParts has meaning only beside parts listed from the same file in
 * the same order.
 */
#include "instrument/piano_part.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string_view>
#include <utility>

#include "instrument/training_file.h"

namespace pianino {
namespace {

constexpr int kDrumChannel = 9;  // channel 10 as players count
constexpr int kLastPiano = 7;    // programs 0..7 are the pianos
constexpr int kLowestPianoKey = 21, kHighestPianoKey = 108;
constexpr int kMiddleC = 60;
constexpr const char* kPianoWords[] = {"piano", "keys", "right", "left", "melody"};

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Only the name is lowered, so `word` must be in lower case; it matches anywhere in the name.
bool NameSays(const SmfPart& part, std::string_view word) {
  return Lower(part.name).find(word) != std::string::npos;
}

bool IsPiano(const SmfPart& part) {
  if (part.program >= 0 && part.program <= kLastPiano) return true;
  return std::any_of(std::begin(kPianoWords), std::end(kPianoWords),
                     [&](const char* word) { return NameSays(part, word); });
}

// The parts among `candidates` with the most notes by `count`, at most two, the most first.
template <typename Count>
std::vector<int> MostNotes(const std::vector<SmfPart>& parts, std::vector<int> candidates,
                           Count count) {
  // The stable sort lets the part that comes earlier in the file win a tie.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [&](int a, int b) { return count(parts[a]) > count(parts[b]); });
  if (candidates.size() > 2) candidates.resize(2);
  return candidates;
}

// Whether `a` is the right hand beside `b`: a name that says which hand wins over the pitches.
bool RightOf(const SmfPart& a, const SmfPart& b) {
  // Names are asked before pitches, and equal medians leave `a` on the right.
  if (NameSays(a, "right") || NameSays(b, "left")) return true;
  if (NameSays(a, "left") || NameSays(b, "right")) return false;
  return a.medianNote >= b.medianNote;
}

struct PartNotes {
  SmfPart part;
  std::vector<int> pitches;
  int soundingLow = 0, soundingHigh = 0;
};

}  // namespace

std::vector<SmfPart> PartsOf(const SmfFile& file) {
  std::vector<SmfPart> parts;
  for (int t = 0; t < static_cast<int>(file.tracks.size()); ++t) {
    const SmfTrack& track = file.tracks[t];
    std::map<int, PartNotes> byChannel;
    for (const SmfNote& note : track.notes) {
      if (note.channel == kDrumChannel) continue;
      PartNotes& part = byChannel[note.channel];
      // Counts the notes now held on this note's side of middle C; 59 counts as low, 60 as high.
      int& sounding = note.note < kMiddleC ? part.soundingLow : part.soundingHigh;
      if (!note.on) {
        // A note-off without its note-on must not take the count below zero, or the next note
        // would seem silent.
        sounding = std::max(0, sounding - 1);
        continue;
      }
      part.pitches.push_back(note.note);
      ++sounding;
      if (part.soundingLow > 0 && part.soundingHigh > 0) part.part.twoHands = true;
    }
    for (auto& [channel, notes] : byChannel) {
      // A channel with nothing but note-offs has an entry here but makes no part.
      if (notes.pitches.empty()) continue;
      SmfPart& part = notes.part;
      part.track = t;
      part.channel = channel;
      part.name = track.name;
      // Programs are looked up in this track alone; one set in another track leaves -1.
      const auto program =
          std::find_if(track.programs.begin(), track.programs.end(),
                       [&](const SmfProgram& p) { return p.channel == part.channel; });
      if (program != track.programs.end()) part.program = program->program;
      part.notes = static_cast<int>(notes.pitches.size());
      part.pianoNotes =
          static_cast<int>(std::count_if(notes.pitches.begin(), notes.pitches.end(), [](int n) {
            return n >= kLowestPianoKey && n <= kHighestPianoKey;
          }));
      // This reorders the pitches only as far as the middle needs. For an even count the upper
      // middle is taken: 48, 50, 70, 72 gives 70.
      std::nth_element(notes.pitches.begin(), notes.pitches.begin() + notes.pitches.size() / 2,
                       notes.pitches.end());
      part.medianNote = notes.pitches[notes.pitches.size() / 2];
      parts.push_back(std::move(part));
    }
  }
  return parts;
}

HandParts ChooseHands(const std::vector<SmfPart>& parts) {
  std::vector<int> pianos, others;
  for (int i = 0; i < static_cast<int>(parts.size()); ++i) {
    (IsPiano(parts[i]) ? pianos : others).push_back(i);
  }
  const auto pianoNotes = [](const SmfPart& p) { return p.pianoNotes; };
  // Pianos compete by all their notes, other parts only by those a piano can play.
  std::vector<int> chosen =
      pianos.empty() ? MostNotes(parts, others, pianoNotes)
                     : MostNotes(parts, pianos, [](const SmfPart& p) { return p.notes; });
  if (chosen.empty()) return {};
  const int first = chosen.front();
  // A lone hand's track, such as "Left Hand" beside a track named for the song, leaves the
  // other hand to the part with the most notes the piano can play.
  const bool namedHand = NameSays(parts[first], "left") || NameSays(parts[first], "right");
  // With `others` not empty, MostNotes returns at least one part, so front() is valid.
  if (chosen.size() == 1 && namedHand && !others.empty()) {
    chosen.push_back(MostNotes(parts, others, pianoNotes).front());
  }
  if (chosen.size() == 1) return {first, parts[first].twoHands ? first : HandParts::kNone};
  return RightOf(parts[chosen[0]], parts[chosen[1]]) ? HandParts{chosen[0], chosen[1]}
                                                     : HandParts{chosen[1], chosen[0]};
}

int HandChannelOf(const HandParts& hands, int part, int note) {
  // Must come before the single-hand checks, or the right hand would take every note of a shared
  // part.
  if (part == hands.right && part == hands.left) {
    return note >= kMiddleC ? kRightHandChannel : kLeftHandChannel;
  }
  if (part == hands.right) return kRightHandChannel;
  if (part == hands.left) return kLeftHandChannel;
  return kBandChannel;
}

}  // namespace pianino
