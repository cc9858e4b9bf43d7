#pragma once
// AudioSource: a component that plays clips through the running AudioSystem.
//
// PlayOneShot starts a voice of its own each time, so several overlap; Play starts the source's
// `clip` from the beginning, replacing what an earlier Play started. Stop, disabling and
// destroying the source (or its object) fade out everything it plays within a few milliseconds.
// A volume change reaches the voices in the next block the device renders. With no AudioSystem
// running nothing sounds. Main thread only.

#include <memory>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/audio/internal/voice.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioSource();
  // A copy keeps the clip and the volume and plays nothing.
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  std::shared_ptr<AudioClip> clip;  // what Play plays; none by default

  float volume() const { return volume_; }
  void SetVolume(float volume);  // 0..1 (clamped), default 1

  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
  void Play();
  void Stop();

  // Something this source started is still sounding (not after Stop).
  bool isPlaying() const;
  // Seconds into the clip that Play started, as far as the device has rendered; 0 when Play's
  // voice is not playing.
  float time() const;

  void OnDisable() override { Stop(); }

 private:
  std::shared_ptr<const VoiceStatus> StartVoice(const std::shared_ptr<AudioClip>& played,
                                                float scale, bool primary);

  SourceId id_;
  float volume_ = 1.0f;
  // Voices started and not yet seen to end; pruned when asked about.
  mutable std::vector<std::shared_ptr<const VoiceStatus>> voices_;
  std::shared_ptr<const VoiceStatus> played_;  // Play's voice
  int played_frequency_ = 0;                   // its clip's rate, for time()
};

}  // namespace engine
