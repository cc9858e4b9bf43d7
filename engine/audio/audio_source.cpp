/*
 * Turns play requests into mixer voices tagged with the source's id and keeps the shared status
 * the mixer returns for each. Play and PlayOneShot both go through StartVoice; Stop and SetVolume
 * then address the mixer by id, which covers the source's voices together. isPlaying and time read
 * only the statuses and do not ask the mixer.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <atomic>

#include "engine/audio/audio_system.h"
#include "engine/core/main_thread.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

// A copied source draws a new id too, so stopping one leaves the other's voices alone.
SourceId NextSourceId() {
  static SourceId next = 1;  // main thread only, like every source
  return next++;
}

Mixer* RunningMixer() {
  AudioSystem* system = AudioSystem::current();
  if (system != nullptr) return &system->mixer();
  static bool warned = false;
  if (!warned) {
    Log::Warning("AudioSource: no audio system is running, so nothing sounds");
    warned = true;
  }
  return nullptr;
}

}  // namespace

AudioSource::AudioSource() : id_(NextSourceId()) {}

AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip(other.clip), id_(NextSourceId()), volume_(other.volume_) {}

AudioSource::~AudioSource() {
  Stop();
}

void AudioSource::SetVolume(float volume) {
  PIANINO_ASSERT_MAIN_THREAD();
  volume = std::clamp(volume, 0.0f, 1.0f);
  // Compared after clamping: asking for 1.5 at volume 1 ends here.
  if (volume == volume_) return;
  volume_ = volume;
  if (!voices_.empty() && AudioSystem::current() != nullptr) {
    AudioSystem::current()->mixer().SetVolume(id_, volume_);
  }
}

std::shared_ptr<const VoiceStatus> AudioSource::StartVoice(const std::shared_ptr<AudioClip>& played,
                                                           float scale, bool primary) {
  PIANINO_ASSERT_MAIN_THREAD();
  if (played == nullptr) {
    Log::Warning("AudioSource on " + sceneObject().name() + ": there is no clip to play");
    return nullptr;
  }
  Mixer* mixer = RunningMixer();
  if (mixer == nullptr) return nullptr;
  std::shared_ptr<const VoiceStatus> status = mixer->Play({.clip = played->data(),
                                                           .source = id_,
                                                           .volume = volume_,
                                                           .scale = scale,
                                                           .primary = primary});
  // A null status is not kept, so isPlaying can dereference every entry.
  if (status != nullptr) voices_.push_back(status);
  return status;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  StartVoice(oneShot, volumeScale, false);
}

void AudioSource::Play() {
  played_ = StartVoice(clip, 1.0f, true);
  // The rate is stored because `clip` is public and may be replaced while the voice plays.
  played_frequency_ = played_ != nullptr ? clip->frequency() : 0;
}

void AudioSource::Stop() {
  PIANINO_ASSERT_MAIN_THREAD();
  // Leaving early also spares an idle source the call to current(), which would wait for a device
  // still opening.
  if (voices_.empty()) return;
  voices_.clear();
  played_.reset();
  if (AudioSystem::current() != nullptr) AudioSystem::current()->mixer().Stop(id_);
}

bool AudioSource::isPlaying() const {
  std::erase_if(voices_, [](const auto& status) { return status->ended.load(); });
  return !voices_.empty();
}

float AudioSource::time() const {
  if (played_ == nullptr || played_->ended.load()) return 0.0f;
  // Frame 24000 of a 48000 Hz clip gives 0.5 s.
  return static_cast<float>(static_cast<double>(played_->frame.load()) / played_frequency_);
}

}  // namespace engine
