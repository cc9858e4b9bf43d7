#pragma once
// AudioClip: a named block of interleaved float samples at its own sample rate.
//
// The samples live in an immutable ClipSamples that voices share; SetData writes into a fresh
// copy whenever a voice still plays the old one, so the mixer never sees samples change under
// it. Main thread only.

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// What a voice plays. Never changes once a clip has handed it out.
struct ClipSamples {
  std::vector<float> samples;  // interleaved, frames * channels
  int channels = 1;
  int frequency = 48000;  // frames per second
  int frames = 0;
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
  // not lie inside the clip copies nothing, logs an error and gives false.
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
