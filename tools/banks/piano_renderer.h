#pragma once
// PianoRenderer: plays single notes of a SoundFont piano offline, without an audio driver.
//
// One renderer per thread: a synthesizer is not shared.

#include <array>
#include <memory>
#include <string>

#include <fluidsynth.h>

#include "tools/banks/stereo_audio.h"

namespace banks {

class PianoRenderer {
 public:
  // Throws std::runtime_error when the SoundFont cannot be loaded.
  explicit PianoRenderer(const std::string& soundFontPath);

  // Plays `midiNote` as render_settings.h says: velocity, hold, release until the tail has died
  // away or the longest length is reached. Dry: the synthesizer's reverb and chorus are off.
  StereoAudio Render(int midiNote);

  // Moves one key's pitch by `cents` from equal temperament, for samples the SoundFont has
  // tuned wrong. Keys keep their samples; only the playback pitch changes.
  void Retune(int midiNote, double cents);

 private:
  struct SettingsDeleter {
    void operator()(fluid_settings_t* settings) const { delete_fluid_settings(settings); }
  };
  struct SynthDeleter {
    void operator()(fluid_synth_t* synth) const { delete_fluid_synth(synth); }
  };

  std::unique_ptr<fluid_settings_t, SettingsDeleter> settings_;
  std::unique_ptr<fluid_synth_t, SynthDeleter> synth_;
  std::array<double, 128> keyPitches_;  // cents, 100 per equal-tempered semitone
};

}  // namespace banks
