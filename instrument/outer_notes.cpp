/*
 * Decodes single-note clips on demand and keeps them for one effect at a time, so returning to an
 * earlier effect decodes its notes again.
 */
#include "instrument/outer_notes.h"

#include "instrument/core_audio.h"
#include "instrument/sample_bank.h"

namespace pianino {

std::shared_ptr<engine::AudioClip> OuterNotes::Clip(std::string_view effect, int midiNote) {
  if (midiNote < kLowestNote || midiNote > kHighestNote) return nullptr;
  if (effect != effect_) {
    effect_ = effect;
    clips_ = {};
    tried_.reset();
  }
  if (tried_[midiNote]) return clips_[midiNote];
  // Marked before loading, so a note that failed stays null without another try.
  tried_[midiNote] = true;
  clips_[midiNote] = LoadSoundResource(CoreAudio::NoteResourcePath(effect, midiNote), "sample");
  return clips_[midiNote];
}

}  // namespace pianino
