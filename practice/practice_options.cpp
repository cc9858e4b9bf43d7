/*
 * Reads and writes the options straight through the settings store and keeps no copy, so the
 * numeric getters check what they find. Choices outside their list read as the default, while
 * tempo and transposition move to the nearest bound. The setters of those choices store their
 * argument unchecked, so the range check on reading is what keeps a bad index away from the
 * header's arrays.
 */
#include "practice/practice_options.h"

#include <algorithm>
#include <string>

#include "engine/storage/settings_store.h"

namespace pianino {

namespace {

using engine::SettingsStore;

// The stored value when it is one of `first`..`last`, else `fallback`.
int StoredChoice(std::string_view key, int first, int last, int fallback) {
  const int value = SettingsStore::GetInt(std::string(key), fallback);
  return value >= first && value <= last ? value : fallback;
}

}  // namespace

bool PracticeOptions::Switch(std::string_view key) {
  return SettingsStore::GetInt(std::string(key), 0) != 0;
}

void PracticeOptions::SetSwitch(std::string_view key, bool on) {
  SettingsStore::SetInt(std::string(key), on ? 1 : 0);
}

int PracticeOptions::NoteDisplay() {
  if (Switch(STAFF_VIEW)) return kStaffNotes;
  return Switch(NOTE_VIEW) ? kFallingNotes : kNoNotes;
}

void PracticeOptions::SetNoteDisplay(int shown) {
  // Both switches are written on each call, so picking one view turns the other off, and kNoNotes
  // turns off both.
  SetSwitch(NOTE_VIEW, shown == kFallingNotes);
  SetSwitch(STAFF_VIEW, shown == kStaffNotes);
}

int PracticeOptions::Tempo() {
  // A stored 10 reads as 25, and so does a stored 0: the normal 100 stands in only for a missing
  // value.
  return std::clamp(SettingsStore::GetInt(std::string(TEMPO), kNormalTempo), kMinTempo, kMaxTempo);
}

void PracticeOptions::SetTempo(int percent) {
  SettingsStore::SetInt(std::string(TEMPO), std::clamp(percent, kMinTempo, kMaxTempo));
}

int PracticeOptions::Hands() {
  return StoredChoice(HANDS, kBothHands, kAccompaniment, kBothHands);
}

void PracticeOptions::SetHands(int channel) {
  SettingsStore::SetInt(std::string(HANDS), channel);
}

int PracticeOptions::KeyLabels() {
  return StoredChoice(KEY_LABELS, kNoLabels, kComputerKeys, kNoLabels);
}

void PracticeOptions::SetKeyLabels(int kind) {
  SettingsStore::SetInt(std::string(KEY_LABELS), kind);
}

int PracticeOptions::Loop() {
  // The last valid index follows the array's size: four entries allow 0 to 3, and a stored 4 reads
  // as 0.
  return StoredChoice(LOOP, 0, static_cast<int>(kLoopBars.size()) - 1, 0);
}

void PracticeOptions::SetLoop(int choice) {
  SettingsStore::SetInt(std::string(LOOP), choice);
}

int PracticeOptions::MetronomeTempo() {
  return StoredChoice(METRONOME_TEMPO, 0, static_cast<int>(kMetronomeTempos.size()) - 1,
                      kDefaultMetronomeTempo);
}

void PracticeOptions::SetMetronomeTempo(int choice) {
  SettingsStore::SetInt(std::string(METRONOME_TEMPO), choice);
}

int PracticeOptions::Transpose() {
  return std::clamp(SettingsStore::GetInt(std::string(TRANSPOSE), 0), kLowestTransposition,
                    kHighestTransposition);
}

void PracticeOptions::SetTranspose(int semitones) {
  SettingsStore::SetInt(std::string(TRANSPOSE),
                        std::clamp(semitones, kLowestTransposition, kHighestTransposition));
}

}  // namespace pianino
