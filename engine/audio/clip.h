#pragma once
// AudioClip: a named block of interleaved samples at its own sample rate.
//
// The samples live in an immutable ClipSamples that voices share; SetData writes into a fresh
// copy whenever a voice still plays the old one, so the mixer never sees samples change under
// it. Made on any thread (clips are decoded on workers), then main thread only.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A 16-bit sample as a float: what libsndfile gives for it, exactly (n / 32768 needs no
// rounding).
inline constexpr float kPcm16Scale = 1.0f / 32768.0f;
inline float FromPcm16(std::int16_t value) {
  return static_cast<float>(value) * kPcm16Scale;
}

// What a voice plays. Never changes once a clip has handed it out.
//
// The samples (interleaved, frames * channels) are held in one of two forms: clips decoded from
// 16-bit files keep the file's integers in `pcm16`, half the memory of floats and so half the
// reading for the mixer; all others hold floats in `samples`. One of the two is empty.
struct ClipSamples {
  std::vector<float> samples;
  std::vector<std::int16_t> pcm16;
  int channels = 1;
  int frequency = 48000;  // frames per second
  int frames = 0;

  bool is16Bit() const { return !pcm16.empty(); }
  std::size_t size() const { return samples.size() + pcm16.size(); }
  float At(std::size_t i) const { return is16Bit() ? FromPcm16(pcm16[i]) : samples[i]; }
};

class AudioClip {
 public:
  // A silent clip of `frames` frames. `stream` is accepted for callers that distinguish
  // streamed clips; every clip is held in memory whole. Gives null and logs an error when a
  // count is not positive.
  static std::shared_ptr<AudioClip> Create(std::string name, int frames, int channels,
                                           int frequency, bool stream);
  // Takes ownership of decoded samples (samples.size() must be frames * channels).
  static std::shared_ptr<AudioClip> FromSamples(std::string name, ClipSamples samples);

  const std::string& name() const { return name_; }
  int channels() const { return data_->channels; }
  int frequency() const { return data_->frequency; }
  int samples() const { return data_->frames; }  // frames, as clip lengths are counted
  float length() const;                          // seconds

  // Copies interleaved samples in or out, starting at frame `offsetFrames`. A range that does
  // not lie inside the clip copies nothing, logs an error and gives false. SetData turns a
  // 16-bit clip into floats first, since the new samples need not be 16-bit values.
  bool SetData(std::span<const float> data, int offsetFrames);
  bool GetData(std::span<float> data, int offsetFrames) const;

  std::shared_ptr<const ClipSamples> data() const { return data_; }

 private:
  AudioClip(std::string name, std::shared_ptr<ClipSamples> data)
      : name_(std::move(name)), data_(std::move(data)) {}
  bool InRange(std::size_t count, int offsetFrames, const char* operation) const;

  std::string name_;
  std::shared_ptr<ClipSamples> data_;  // never null
};

}  // namespace engine
