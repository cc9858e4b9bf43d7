#include "practice/practice_options.h"

#include <algorithm>
#include <string>

#include "engine/storage/settings_store.h"

namespace pianino {

using engine::SettingsStore;

bool PracticeOptions::NoteView() {
  return SettingsStore::GetInt(std::string(NOTE_VIEW), 0) != 0;
}

void PracticeOptions::SetNoteView(bool on) {
  SettingsStore::SetInt(std::string(NOTE_VIEW), on ? 1 : 0);
}

int PracticeOptions::Tempo() {
  return std::clamp(SettingsStore::GetInt(std::string(TEMPO), kNormalTempo), kMinTempo, kMaxTempo);
}

void PracticeOptions::SetTempo(int percent) {
  SettingsStore::SetInt(std::string(TEMPO), std::clamp(percent, kMinTempo, kMaxTempo));
}

int PracticeOptions::Hands() {
  const int channel = SettingsStore::GetInt(std::string(HANDS), kBothHands);
  return channel == kMelody || channel == kAccompaniment ? channel : kBothHands;
}

void PracticeOptions::SetHands(int channel) {
  SettingsStore::SetInt(std::string(HANDS), channel);
}

}  // namespace pianino
