/*
 * The caller's pull drives everything: Render mixes one block into a buffer kept between calls,
 * lets the mixer free ended voices, then appends the block to the WAV file if one is open. A null
 * file handle means no writing, whether no path was given, opening failed, a write failed or the
 * file is finished. The failure flag is never cleared, so Finish can still report an early error.
 */
#include "engine/audio/offline_device.h"

#include <algorithm>

#include "engine/platform/log.h"

namespace engine {

OfflineAudioDevice::OfflineAudioDevice(int sampleRate, const std::filesystem::path& wavPath)
    : sample_rate_(sampleRate), wav_path_(wavPath) {
  if (wavPath.empty()) return;
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = Mixer::kChannels;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  wav_.reset(sf_open(wavPath.c_str(), SFM_WRITE, &info));
  if (wav_ == nullptr) {
    Log::Error("cannot write the audio output to " + wavPath.string() + ": " +
               sf_strerror(nullptr));
    file_failed_ = true;
  }
}

OfflineAudioDevice::~OfflineAudioDevice() {
  Finish();
}

std::span<const float> OfflineAudioDevice::Render(int frames) {
  block_.resize(static_cast<std::size_t>(std::max(frames, 0)) * Mixer::kChannels);
  if (mixer_ == nullptr) {
    std::fill(block_.begin(), block_.end(), 0.0f);
  } else {
    mixer_->Render(block_.data(), frames);
    mixer_->Collect();
  }
  frames_rendered_ += frames;
  // sf_writef_float counts frames, not samples, so 800 stereo frames must return 800 although 1600
  // floats go out.
  if (wav_ != nullptr && sf_writef_float(wav_.get(), block_.data(), frames) != frames) {
    Log::Error("writing the audio output to " + wav_path_.string() +
               " failed: " + sf_strerror(wav_.get()) + "; the rest is not written");
    file_failed_ = true;
    // Closing here makes later calls skip the write, so the error is logged once.
    wav_.reset();
  }
  return block_;
}

bool OfflineAudioDevice::Finish() {
  if (wav_ != nullptr) {
    // sf_close writes the final chunk sizes into the header.
    if (sf_close(wav_.release()) != 0) {
      Log::Error("completing the audio output file " + wav_path_.string() + " failed");
      file_failed_ = true;
    }
  }
  return !file_failed_;
}

}  // namespace engine
