#pragma once
// TrainingKeys: where the notes of a training song light, so that a lit key always sounds the
// note it shows. The keyboard's two octave positions hold note indices 0..23 (position 1) and
// 24..47 (position 2). A group of notes that start together and all lie in the other position
// moves the keyboard there; a group with notes in both keeps the keyboard where it is and folds
// the notes outside it in by whole octaves. The plan is made ahead for the whole song, so that
// what draws the coming notes puts them on the keys they will light.
//
// Main thread only.

#include <vector>

#include "instrument/training_file.h"

namespace pianino {

class TrainingKeys {
 public:
  // The position (1 or 2) that holds note index `note`.
  static int PositionOf(int note);
  // The key (0..23) that sounds `note` with the keyboard in `octave`, folded by whole octaves
  // when the note lies outside that position.
  static int Fold(int note, int octave);

  // Plans the groups of `notes` from index `from` on, the keyboard in `octave` before the first;
  // what was planned before `from` stays.
  void Plan(const std::vector<Staff>& notes, int from, int octave);
  // Plans again from the group starting at `first`, which stays in `octave` (the player moved
  // the keyboard there while it was lit), folded into it.
  void Refold(const std::vector<Staff>& notes, int first, int octave);
  void Clear() { planned_.clear(); }

  // The key of note `index`, the keyboard's position while its group lights, and the position
  // in force before that group; -1 for a note not planned.
  int KeyOf(int index) const { return Planned(index).key; }
  int OctaveOf(int index) const { return Planned(index).octave; }
  int OctaveBefore(int index) const { return Planned(index).before; }

 private:
  struct Note {
    int key = -1, octave = -1, before = -1;
  };
  Note Planned(int index) const;
  void PlanFrom(const std::vector<Staff>& notes, int from, int octave, bool firstMoves);

  std::vector<Note> planned_;
};

}  // namespace pianino
