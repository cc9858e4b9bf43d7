/*
 * Fits a song to the keyboard by trying each combination of whole-octave moves for melody and
 * accompaniment and keeping the cheapest. For each pair the voices are moved, the accompaniment
 * gives way to the melody, and the clashes that remain are counted into a cost. Notes store only
 * durations, so overlaps are found on timelines with absolute ticks. Voices after the second are
 * carried along unchanged.
 */
#include "tools/songs/arrangement.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "tools/songs/keyboard_keys.h"
#include "tools/songs/training_writer.h"

namespace songs {
namespace {

constexpr int kOctave = 12;

// Every move by whole octaves that keeps the voice within c2..b5, lowest first.
std::vector<int> OctaveMoves(const Voice& voice, const std::string& title) {
  std::vector<TimedNote> notes = Timeline(voice);
  // A voice of rests fits anywhere, so it stays where it is.
  if (notes.empty()) return {0};
  auto [lowest, highest] = std::minmax_element(
      notes.begin(), notes.end(),
      [](const TimedNote& a, const TimedNote& b) { return a.midiNote < b.midiNote; });
  int below = lowest->midiNote - kLowestNote;
  // The lowest start that fits: a lowest note 26 above the limit moves by -24, one 5 below it by
  // (5 + 11) / 12 * 12 = 12.
  int move = below >= 0 ? -(below / kOctave) * kOctave : (-below + kOctave - 1) / kOctave * kOctave;
  std::vector<int> moves;
  // The low end already fits and rises with each step, so only the high end needs testing.
  for (; highest->midiNote + move <= kHighestNote; move += kOctave) moves.push_back(move);
  if (moves.empty()) throw std::runtime_error(title + ": a voice spans more than c2..b5");
  return moves;
}

Voice Moved(Voice voice, int semitones) {
  for (Note& note : voice.notes) {
    // Negative notes are rests and must stay negative.
    if (note.midiNote >= 0) note.midiNote += semitones;
  }
  return voice;
}

bool Overlap(const TimedNote& a, const TimedNote& b) {
  // Ends are exclusive: a note ending at tick 48 does not overlap one starting at 48.
  return a.start < b.end && b.start < a.end;
}

// The accompaniment with every note that would light a key right of a melody note sounding
// with it cut short before that melody note, or rested when the melody note sounds already.
Voice GiveWay(const Voice& accompaniment, const std::vector<TimedNote>& melody,
              Arrangement& figures) {
  Voice result{accompaniment.channel, accompaniment.velocity, {}};
  int tick = 0;
  for (const Note& note : accompaniment.notes) {
    const TimedNote timed{tick, tick + note.ticks, note.midiNote};
    tick = timed.end;
    if (note.midiNote < 0) {
      result.notes.push_back(note);
      continue;
    }
    // The melody is in time order, so this is the earliest conflict; cutting there clears the
    // later ones as well.
    auto crossed = std::find_if(melody.begin(), melody.end(), [&](const TimedNote& m) {
      return Overlap(timed, m) && KeyOf(note.midiNote) > KeyOf(m.midiNote);
    });
    if (crossed == melody.end()) {
      result.notes.push_back(note);
    } else if (crossed->start <= timed.start) {
      ++figures.restedNotes;
      result.notes.push_back({-1, note.ticks});
    } else {
      ++figures.shortenedNotes;
      result.notes.push_back({note.midiNote, crossed->start - timed.start});
      // The rest fills what was cut, so later notes keep their ticks: a note over 0 to 96 crossed
      // at 48 becomes 48 ticks of note and 48 of rest.
      result.notes.push_back({-1, timed.end - crossed->start});
    }
  }
  return result;
}

// Lower is better, compared in the order Arrange's comment gives.
using Cost = std::array<int, 9>;

struct Candidate {
  Arrangement arrangement;
  Cost cost;
};

Candidate Place(const Song& song, int melodyMove, int accompanimentMove) {
  // The moves come in semitones and are recorded in octaves, -24 as -2.
  Candidate candidate{{song, melodyMove / kOctave, accompanimentMove / kOctave}, {}};
  Song& placed = candidate.arrangement.song;
  placed.voices[0] = Moved(placed.voices[0], melodyMove);
  // Built after the move, because giving way compares keys at their final pitch.
  const std::vector<TimedNote> melody = Timeline(placed.voices[0]);
  std::vector<TimedNote> accompaniment;
  if (placed.voices.size() > 1) {
    placed.voices[1] =
        GiveWay(Moved(placed.voices[1], accompanimentMove), melody, candidate.arrangement);
    // Read again after giving way, so rested notes and cut tails no longer count as clashes.
    accompaniment = Timeline(placed.voices[1]);
  }
  int samePitch = 0;
  int sharedKeys = 0;
  // Counts overlapping pairs, so one long note under three melody notes can add three. An equal
  // pitch adds to both sums.
  for (const TimedNote& low : accompaniment) {
    for (const TimedNote& high : melody) {
      if (!Overlap(low, high)) continue;
      samePitch += low.midiNote == high.midiNote;
      sharedKeys += KeyOf(low.midiNote) == KeyOf(high.midiNote);
    }
  }
  const auto count = [](const std::vector<TimedNote>& notes, bool rightOctave) {
    return static_cast<int>(std::count_if(notes.begin(), notes.end(), [&](const TimedNote& n) {
      return InRightOctave(n.midiNote) == rightOctave;
    }));
  };
  // Arrays compare from the front, so one clash in pitch outweighs any number of later faults. The
  // last two entries prefer the higher melody and then the lower accompaniment.
  candidate.cost = {samePitch,
                    count(melody, false),
                    candidate.arrangement.restedNotes,
                    sharedKeys,
                    count(accompaniment, true),
                    candidate.arrangement.shortenedNotes,
                    std::abs(melodyMove) + std::abs(accompanimentMove),
                    -melodyMove,
                    accompanimentMove};
  return candidate;
}

}  // namespace

std::vector<TimedNote> Timeline(const Voice& voice) {
  std::vector<TimedNote> notes;
  int tick = 0;
  for (const Note& note : voice.notes) {
    if (note.midiNote >= 0) notes.push_back({tick, tick + note.ticks, note.midiNote});
    // Rests advance the time without giving an entry: 48 ticks of note, 24 of rest and 48 of note
    // become 0 to 48 and 72 to 120.
    tick += note.ticks;
  }
  return notes;
}

Arrangement Arrange(const Song& song) {
  if (song.voices.empty()) return {song};
  // Without a second voice the single move 0 lets the inner loop run once per melody move.
  const std::vector<int> accompanimentMoves =
      song.voices.size() > 1 ? OctaveMoves(song.voices[1], song.title) : std::vector<int>{0};
  std::optional<Candidate> best;
  for (int melodyMove : OctaveMoves(song.voices[0], song.title)) {
    for (int accompanimentMove : accompanimentMoves) {
      Candidate candidate = Place(song, melodyMove, accompanimentMove);
      // Different moves always differ in the last two cost entries, so there are no ties for the
      // loop order to settle.
      if (!best || candidate.cost < best->cost) best = std::move(candidate);
    }
  }
  // Set by now, since OctaveMoves returns at least one move or throws.
  return std::move(best->arrangement);
}

}  // namespace songs
