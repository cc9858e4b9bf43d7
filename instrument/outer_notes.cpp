#include "instrument/outer_notes.h"

#include "engine/audio/clip_loading.h"
#include "engine/platform/log.h"
#include "engine/storage/resources.h"
#include "instrument/core_audio.h"

namespace pianino {

std::shared_ptr<engine::AudioClip> OuterNotes::Clip(std::string_view effect, int midiNote) {
  if (midiNote < kLowestNote || midiNote > kHighestNote) return nullptr;
  if (effect != effect_) {
    effect_ = effect;
    clips_ = {};
    tried_.reset();
  }
  if (tried_[midiNote]) return clips_[midiNote];
  tried_[midiNote] = true;
  const std::string resource = CoreAudio::NoteResourcePath(effect, midiNote);
  if (const std::optional<std::filesystem::path> file = engine::Resources::Locate(resource)) {
    if (engine::ClipResult clip = engine::LoadAudioClip(*file)) {
      clips_[midiNote] = *clip;
    } else {
      engine::Log::Error(clip.error().message);
    }
  } else {
    engine::Log::Error("no sample " + resource + ": the note stays silent");
  }
  return clips_[midiNote];
}

}  // namespace pianino
