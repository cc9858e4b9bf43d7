/*
 * Drives a FluidSynth synthesizer as an offline note renderer. The constructor loads the SoundFont
 * and selects the piano, Retune changes the tuning of its channel, and Render pulls audio in
 * blocks from note-on until the tail has faded. The tuning stays in force between calls, so a
 * Retune affects the renders that follow it.
 */
#include "tools/banks/piano_renderer.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "tools/banks/render_settings.h"

namespace banks {
namespace {

constexpr int kChannel = 0;
constexpr int kTuningBank = 0;
constexpr int kTuningProgram = 0;
constexpr int kBlockFrames = 480;  // 10 ms: the step at which the tail is checked

void Require(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error("piano renderer: " + what);
}

}  // namespace

PianoRenderer::PianoRenderer(const std::string& soundFontPath) : settings_(new_fluid_settings()) {
  Require(settings_ != nullptr, "out of memory creating the synthesizer settings");
  // The settings come before new_fluid_synth, which takes its sample rate from them.
  fluid_settings_setnum(settings_.get(), "synth.sample-rate", kSampleRate);
  fluid_settings_setint(settings_.get(), "synth.reverb.active", 0);
  fluid_settings_setint(settings_.get(), "synth.chorus.active", 0);
  synth_.reset(new_fluid_synth(settings_.get()));
  Require(synth_ != nullptr, "the synthesizer could not be created");
  int font = fluid_synth_sfload(synth_.get(), soundFontPath.c_str(), 1);
  Require(font != FLUID_FAILED, "cannot load the SoundFont " + soundFontPath +
                                    " (Debian installs it with fluid-soundfont-gm)");
  Require(fluid_synth_program_select(synth_.get(), kChannel, font, 0, kProgram) == FLUID_OK,
          "the SoundFont " + soundFontPath + " has no acoustic grand piano");
  // Equal temperament to start with: key 69 is 6900 cents. The table reaches the synthesizer only
  // on the first Retune.
  for (int key = 0; key < 128; ++key) keyPitches_[key] = 100.0 * key;
}

void PianoRenderer::Retune(int midiNote, double cents) {
  // The offset counts from equal temperament, so a second call replaces the first instead of
  // adding to it. midiNote must be 0 to 127 to index the table.
  keyPitches_[midiNote] = 100.0 * midiNote + cents;
  Require(fluid_synth_activate_key_tuning(synth_.get(), kTuningBank, kTuningProgram, "corrected",
                                          keyPitches_.data(), 1) == FLUID_OK &&
              fluid_synth_activate_tuning(synth_.get(), kChannel, kTuningBank, kTuningProgram, 1) ==
                  FLUID_OK,
          "the synthesizer refused a key tuning");
}

StereoAudio PianoRenderer::Render(int midiNote) {
  // 1.5 s is 150 blocks and 4 s is 400, so the key is released just before block 150 is rendered.
  const auto holdBlocks = static_cast<std::size_t>(kHoldSeconds * kSampleRate) / kBlockFrames;
  const auto maxBlocks = static_cast<std::size_t>(kMaxSeconds * kSampleRate) / kBlockFrames;
  const float tailFloor = static_cast<float>(DecibelsToGain(-kTailFloorDb));

  StereoAudio audio;
  audio.sampleRate = kSampleRate;
  audio.samples.reserve(maxBlocks * kBlockFrames * StereoAudio::kChannels);
  std::vector<float> block(kBlockFrames * StereoAudio::kChannels);
  float notePeak = 0.0f;
  fluid_synth_noteon(synth_.get(), kChannel, midiNote, kVelocity);
  for (std::size_t blockIndex = 0; blockIndex < maxBlocks; ++blockIndex) {
    if (blockIndex == holdBlocks) fluid_synth_noteoff(synth_.get(), kChannel, midiNote);
    // Both channels go to one buffer: left from offset 0, right from offset 1, each with a stride
    // of 2, which interleaves them.
    fluid_synth_write_float(synth_.get(), kBlockFrames, block.data(), 0, 2, block.data(), 1, 2);
    audio.samples.insert(audio.samples.end(), block.begin(), block.end());
    float blockPeak = Peak(block);
    notePeak = std::max(notePeak, blockPeak);
    // Tested only after the release, so a quiet start cannot end the note early. The 60 dB floor
    // is 0.001 of the loudest peak so far.
    if (blockIndex > holdBlocks && blockPeak < notePeak * tailFloor) break;
  }
  // A note cut at the longest length must not ring into the next one.
  fluid_synth_all_sounds_off(synth_.get(), kChannel);
  // The loop stops on a block boundary; this cuts back to the last frame above the floor.
  TrimTail(audio, kTailFloorDb);
  return audio;
}

}  // namespace banks
