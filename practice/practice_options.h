#pragma once
// PracticeOptions: the player's practice options, kept in the settings store so that they
// survive a restart. Every option is off (or at its neutral value) until the player changes it.
// Main thread only.

#include <array>
#include <string_view>

#include "instrument/transposition.h"

namespace pianino {

struct PracticeOptions {
  // Switches, stored as 0 or 1.
  static constexpr std::string_view NOTE_VIEW = "practiceNoteView";
  static constexpr std::string_view PREVIEW = "practicePreview";
  static constexpr std::string_view FEEDBACK = "practiceFeedback";
  // The song's notes over the panel area: NOTE_VIEW falling towards the keys, STAFF_VIEW on a
  // staff in their place (which wins when both are stored on).
  static constexpr std::string_view STAFF_VIEW = "practiceStaffView";
  static constexpr int kNoNotes = 0;
  static constexpr int kFallingNotes = 1;
  static constexpr int kStaffNotes = 2;

  static constexpr std::string_view TEMPO = "practiceTempo";  // percent of the song's speed
  static constexpr int kMinTempo = 25;
  static constexpr int kMaxTempo = 150;
  static constexpr int kNormalTempo = 100;

  static constexpr std::string_view HANDS = "practiceHands";  // the channel trained, 0 for all
  static constexpr int kBothHands = 0;
  static constexpr int kMelody = 1;         // the right hand: channel 1 of the shipped songs
  static constexpr int kAccompaniment = 2;  // the left hand: channel 2

  static constexpr std::string_view KEY_LABELS = "practiceKeyLabels";  // a KeyLabels::Kind
  static constexpr int kNoLabels = 0;
  static constexpr int kNoteNames = 1;
  static constexpr int kComputerKeys = 2;

  static constexpr std::string_view LOOP = "practiceLoop";       // an index into kLoopBars
  static constexpr std::array<int, 4> kLoopBars = {0, 1, 2, 4};  // 0: no loop

  static constexpr std::string_view METRONOME = "practiceMetronome";  // a switch
  // An index into kMetronomeTempos: the metronome's beats a minute with no song.
  static constexpr std::string_view METRONOME_TEMPO = "practiceMetronomeTempo";
  static constexpr std::array<int, 10> kMetronomeTempos = {40,  60,  72,  84,  96,
                                                           108, 120, 144, 176, 208};
  static constexpr int kDefaultMetronomeTempo = 4;  // 96 a minute

  static constexpr std::string_view TRANSPOSE = "practiceTranspose";   // semitones, -6..6
  static constexpr std::string_view PLAY_ALONG = "practicePlayAlong";  // a switch

  static bool Switch(std::string_view key);
  static void SetSwitch(std::string_view key, bool on);
  // kNoNotes, kFallingNotes or kStaffNotes, from the two switches.
  static int NoteDisplay();
  static void SetNoteDisplay(int shown);
  // Clamped to kMinTempo..kMaxTempo, whatever the store holds.
  static int Tempo();
  static void SetTempo(int percent);
  // kBothHands, kMelody or kAccompaniment; anything else reads as kBothHands.
  static int Hands();
  static void SetHands(int channel);
  // kNoLabels, kNoteNames or kComputerKeys; anything else reads as kNoLabels.
  static int KeyLabels();
  static void SetKeyLabels(int kind);
  // An index into kLoopBars; anything else reads as 0, no loop.
  static int Loop();
  static void SetLoop(int choice);
  // An index into kMetronomeTempos; anything else reads as kDefaultMetronomeTempo.
  static int MetronomeTempo();
  static void SetMetronomeTempo(int choice);
  // Clamped to the transposition's range, whatever the store holds.
  static int Transpose();
  static void SetTranspose(int semitones);
};

}  // namespace pianino
