/*
 * Searches exhaustively for the best placement of a song: Arrange goes through both positions and
 * the candidate octave moves of each voice, and Place builds and scores a full copy for each
 * combination. Within Place the melody is settled first, because the accompaniment gives way to
 * the melody's final keys. Costs compare entry by entry, so a later figure counts only when the
 * earlier ones are equal.
 */
#include "tools/songs/arrangement.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string>

#include "tools/songs/keyboard_keys.h"

namespace songs {
namespace {

constexpr int kOctave = 12;
constexpr int kPositions = 2;
// Eight octaves either way bring any MIDI pitch, 0 to 127, into either window, so a voice of such
// notes has at least one move to try.
constexpr int kFarthestMove = 8 * kOctave;

struct Window {
  int lowest;
  int highest;

  bool Holds(int midiNote) const { return midiNote >= lowest && midiNote <= highest; }
};

Window PositionWindow(int position) {
  const int lowest = PositionLowestNote(position);
  return {lowest, lowest + kKeysShown - 1};
}

// Every move by whole octaves that brings at least one note of the voice into the window.
std::vector<int> OctaveMoves(const Voice& voice, Window window) {
  const std::vector<TimedNote> notes = Timeline(voice);
  // A voice of rests alone still needs one move, or Arrange's loops would never reach Place.
  if (notes.empty()) return {0};
  std::vector<int> moves;
  for (int move = -kFarthestMove; move <= kFarthestMove; move += kOctave) {
    if (std::any_of(notes.begin(), notes.end(),
                    [&](const TimedNote& n) { return window.Holds(n.midiNote + move); })) {
      moves.push_back(move);
    }
  }
  return moves;
}

// The voice moved by `semitones`, each note still outside the window folded into it.
Voice Placed(Voice voice, int semitones, Window window, int& folded) {
  for (Note& note : voice.notes) {
    // A rest must stay -1: shifted up an octave it would become note 11.
    if (note.midiNote < 0) continue;
    note.midiNote += semitones;
    if (window.Holds(note.midiNote)) continue;
    // Counts the note once, however many octaves it folds. The window spans two octaves, so steps
    // of 12 cannot jump over it: 43 moved by 12 is 55, which lies below 60 and folds to 67.
    ++folded;
    while (note.midiNote < window.lowest) note.midiNote += kOctave;
    while (note.midiNote > window.highest) note.midiNote -= kOctave;
  }
  return voice;
}

bool Overlap(const TimedNote& a, const TimedNote& b) {
  return a.start < b.end && b.start < a.end;
}

// The accompaniment with every note that would light a melody note's key, or a key right of
// it, while that note sounds cut short before it, or rested when the melody note sounds already.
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
    // The melody is in time order, so this finds the earliest note crossed, and a cut there clears
    // the later ones too.
    auto crossed = std::find_if(melody.begin(), melody.end(), [&](const TimedNote& m) {
      return Overlap(timed, m) && KeyOf(note.midiNote) >= KeyOf(m.midiNote);
    });
    if (crossed == melody.end()) {
      result.notes.push_back(note);
    } else if (crossed->start <= timed.start) {
      ++figures.restedNotes;
      result.notes.push_back({-1, note.ticks});
    } else {
      ++figures.shortenedNotes;
      // A note from tick 0 to 960 crossed at 480 becomes 480 ticks of sound and 480 of rest; the
      // sum stays 960, so the notes after it keep their starts.
      result.notes.push_back({note.midiNote, crossed->start - timed.start});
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

Candidate Place(const Song& song, int position, int melodyMove, int accompanimentMove) {
  const Window window = PositionWindow(position);
  Candidate candidate{{song, melodyMove / kOctave, accompanimentMove / kOctave, position}, {}};
  Arrangement& figures = candidate.arrangement;
  Song& placed = figures.song;
  placed.voices[0] = Placed(placed.voices[0], melodyMove, window, figures.foldedMelodyNotes);
  const std::vector<TimedNote> melody = Timeline(placed.voices[0]);
  std::vector<TimedNote> accompaniment;
  if (placed.voices.size() > 1) {
    placed.voices[1] = GiveWay(
        Placed(placed.voices[1], accompanimentMove, window, figures.foldedAccompanimentNotes),
        melody, figures);
    accompaniment = Timeline(placed.voices[1]);
  }
  const auto count = [](const std::vector<TimedNote>& notes, bool rightOctave) {
    return static_cast<int>(std::count_if(notes.begin(), notes.end(), [&](const TimedNote& n) {
      return InRightOctave(n.midiNote) == rightOctave;
    }));
  };
  // Lower wins, so notes in the unwanted octave are counted. For e4 and g4 over c3, moving both
  // voices up 12 or both down 12 ties through the 24 semitones moved; -melodyMove then sets -12
  // against 12 and picks up.
  candidate.cost = {figures.foldedMelodyNotes,
                    count(melody, false),
                    figures.restedNotes,
                    count(accompaniment, true),
                    figures.foldedAccompanimentNotes,
                    figures.shortenedNotes,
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
    tick += note.ticks;
  }
  return notes;
}

Arrangement Arrange(const Song& song) {
  if (song.voices.empty()) return {song};
  std::optional<Candidate> best;
  for (int position = 0; position < kPositions; ++position) {
    const Window window = PositionWindow(position);
    const std::vector<int> accompanimentMoves =
        song.voices.size() > 1 ? OctaveMoves(song.voices[1], window) : std::vector<int>{0};
    for (int melodyMove : OctaveMoves(song.voices[0], window)) {
      for (int accompanimentMove : accompanimentMoves) {
        Candidate candidate = Place(song, position, melodyMove, accompanimentMove);
        // Strictly less, so on a full tie the earlier candidate stays, the first position before
        // the second.
        if (!best || candidate.cost < best->cost) best = std::move(candidate);
      }
    }
  }
  return std::move(best->arrangement);
}

}  // namespace songs
