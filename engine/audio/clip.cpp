/*
 * Keeps a clip's samples in one shared block and checks each access against it. Creation ends in
 * FromSamples; SetData and GetData first pass InRange, then turn the frame offset into a sample
 * index. Reads go through CopyOut, which hides whether the block holds 16-bit integers or floats.
 * SetData may replace data_, so a pointer taken earlier from data() keeps showing the old samples.
 */
#include "engine/audio/clip.h"

#include <algorithm>

#include "engine/core/main_thread.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

// `count` samples from sample `first` on, as floats.
void CopyOut(const ClipSamples& clip, std::size_t first, std::size_t count, float* to) {
  if (clip.is16Bit()) {
    const auto from = clip.pcm16.begin() + static_cast<std::ptrdiff_t>(first);
    std::transform(from, from + static_cast<std::ptrdiff_t>(count), to, FromPcm16);
  } else {
    const auto from = clip.samples.begin() + static_cast<std::ptrdiff_t>(first);
    std::copy(from, from + static_cast<std::ptrdiff_t>(count), to);
  }
}

ClipSamples AsFloats(const ClipSamples& clip) {
  ClipSamples floats;
  // size() counts whichever form is filled; pcm16 stays empty here, so the result reports itself
  // as float.
  floats.samples.resize(clip.size());
  floats.channels = clip.channels;
  floats.frequency = clip.frequency;
  floats.frames = clip.frames;
  CopyOut(clip, 0, clip.size(), floats.samples.data());
  return floats;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int frames, int channels,
                                             int frequency, bool /*stream*/) {
  // Checked before the cast below, where a negative count would turn into a huge size.
  if (frames <= 0 || channels <= 0 || frequency <= 0) {
    Log::Error("AudioClip.Create: clip \"" + name + "\" needs positive frames (" +
               std::to_string(frames) + "), channels (" + std::to_string(channels) +
               ") and frequency (" + std::to_string(frequency) + ")");
    return nullptr;
  }
  ClipSamples data;
  data.samples.assign(static_cast<std::size_t>(frames) * channels, 0.0f);
  data.channels = channels;
  data.frequency = frequency;
  data.frames = frames;
  return FromSamples(std::move(name), std::move(data));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, ClipSamples samples) {
  return std::shared_ptr<AudioClip>(
      new AudioClip(std::move(name), std::make_shared<ClipSamples>(std::move(samples))));
}

float AudioClip::length() const {
  // Divided as doubles because a float cannot hold every frame count above 2^24; 72000 frames at
  // 48000 give 1.5.
  return static_cast<float>(static_cast<double>(data_->frames) / data_->frequency);
}

// Compares count with the room left, since start + count could wrap. With 100 stereo frames,
// offset 90 starts at sample 180 of 200, so 20 samples fit and 21 do not. An empty span at the
// very end passes.
bool AudioClip::InRange(std::size_t count, int offsetFrames, const char* operation) const {
  const std::size_t total = data_->size();
  const std::size_t start = static_cast<std::size_t>(std::max(offsetFrames, 0)) * data_->channels;
  if (offsetFrames >= 0 && start <= total && count <= total - start) return true;
  Log::Error(std::string("AudioClip.") + operation + ": " + std::to_string(count) +
             " samples from frame " + std::to_string(offsetFrames) + " do not fit clip \"" + name_ +
             "\" of " + std::to_string(data_->frames) + " frames");
  return false;
}

bool AudioClip::SetData(std::span<const float> data, int offsetFrames) {
  PIANINO_ASSERT_MAIN_THREAD();
  if (!InRange(data.size(), offsetFrames, "SetData")) return false;
  // Voices hold the samples they play; only the main thread ever adds a holder, so a count of
  // one means nothing else can be reading.
  if (data_->is16Bit()) {
    data_ = std::make_shared<ClipSamples>(AsFloats(*data_));
  } else if (data_.use_count() > 1) {
    // Copies the whole block, as the write may cover only part of it.
    data_ = std::make_shared<ClipSamples>(*data_);
  }
  std::copy(data.begin(), data.end(),
            data_->samples.begin() + static_cast<std::ptrdiff_t>(offsetFrames) * data_->channels);
  return true;
}

bool AudioClip::GetData(std::span<float> data, int offsetFrames) const {
  if (!InRange(data.size(), offsetFrames, "GetData")) return false;
  CopyOut(*data_, static_cast<std::size_t>(offsetFrames) * data_->channels, data.size(),
          data.data());
  return true;
}

}  // namespace engine
