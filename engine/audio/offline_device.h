#pragma once
// OfflineAudioDevice: the device of the headless driver and the tests. Nothing renders until the
// caller pulls, on the caller's thread, which then is the audio thread; in step with a frame
// clock of 1/60 s that is 800 frames per frame at 48 kHz. Everything it rendered can go to a WAV
// file (32-bit float, so the file holds exactly what was mixed).
//
// What the headless driver does:
//   OfflineAudioDevice& audio = AudioSystem::StartOffline(wavPath);  // wavPath may be empty
//   every frame, after engine.Tick():  audio.RenderFrame();
//   at exit:  AudioSystem::Shutdown();  // finishes the file

#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include <sndfile.h>

#include "engine/audio/device.h"

namespace engine {

class OfflineAudioDevice final : public AudioDevice {
 public:
  static constexpr int kFramesPerSecond = 60;  // the frame clock it keeps step with

  // An empty `wavPath` writes no file. A file that cannot be created is logged and the device
  // renders without it.
  explicit OfflineAudioDevice(int sampleRate = 48000, const std::filesystem::path& wavPath = {});
  ~OfflineAudioDevice() override;

  const char* name() const override { return "offline"; }
  int sampleRate() const override { return sample_rate_; }
  int bufferFrames() const override { return sample_rate_ / kFramesPerSecond; }
  void Start(Mixer& mixer) override { mixer_ = &mixer; }
  void Stop() override { mixer_ = nullptr; }

  // Renders `frames` frames (silence when not started), appends them to the file, frees the
  // voices that ended and gives the block, valid until the next call.
  std::span<const float> Render(int frames);
  // One frame's worth: bufferFrames() frames.
  std::span<const float> RenderFrame() { return Render(bufferFrames()); }

  // Frames rendered since the device was made.
  long long framesRendered() const { return frames_rendered_; }

  // Completes and closes the WAV file; false (logged) if it could not be created or any of it
  // could not be written. Later blocks are rendered but not written.
  bool Finish();

 private:
  struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
  };

  const int sample_rate_;
  const std::filesystem::path wav_path_;
  std::unique_ptr<SNDFILE, SndfileCloser> wav_;
  bool file_failed_ = false;
  Mixer* mixer_ = nullptr;
  std::vector<float> block_;
  long long frames_rendered_ = 0;
};

}  // namespace engine
