#pragma once
// VideoPlayer: plays a VideoClip into an Image, with the clip's audio track through the mixer.
//
// Play starts a decoding thread (internal/decode_worker.h); once the file is open the audio
// starts on an AudioSource of the player's object (added when there is none) and each Update
// shows the latest picture whose time has come on the audio clock: the position the mixer has
// played, or, where there is no sound to follow (no audio track, no audio system, the track
// over), the frame time. Muting track 0 turns the source down, so the clock runs on. Under a
// stepped frame clock (the headless driver, tests) Update waits for the thread instead of showing
// a picture late, so that offline runs show every picture at its time.
//
// A missing or broken file is logged as an error naming the file and the fault; the player then
// stops. Main thread only.

#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/video/video_clip.h"

namespace engine {

namespace internal {
class DecodeWorker;
struct OpenedClip;
}  // namespace internal

class VideoPlayer : public Component {
 public:
  VideoPlayer();
  // A copy keeps the settings and plays nothing.
  VideoPlayer(const VideoPlayer& other);
  ~VideoPlayer() override;

  std::shared_ptr<VideoClip> clip;
  Ref<Image> targetImage;  // where the pictures go; by default the Image on the player's object
  bool loops = false;

  void Play();  // from the start, replacing what plays
  void Stop();  // the last picture stays in the image
  // Opening or playing (a clip that does not loop stops after its end).
  bool isPlaying() const { return state_ != State::Stopped; }
  bool isPrepared() const { return state_ == State::Playing; }

  // The clip has one audio track, track 0.
  void SetTrackMuted(int track, bool mute);
  bool GetDirectAudioMute(int track) const;

  // Seconds into the current lap on the clip's clock.
  double time() const { return clock_; }
  // The time in the clip of the picture shown, and how many times the clip has started over.
  double frameTime() const { return frame_time_; }
  int lap() const { return lap_; }
  // Pictures shown since Play.
  long shownFrames() const { return shown_frames_; }

  void Update() override;
  void OnDisable() override { Stop(); }
  void RemapReferences(const CopyMap& copies) override;

 private:
  enum class State { Stopped, Opening, Playing };

  void Begin(internal::OpenedClip opened);
  void StartLap();
  void AdvanceClock();
  void ShowDue();
  void Fail(const std::string& message);
  AudioSource& Sound();
  Image* Target() const;
  void ApplyMute();

  State state_ = State::Stopped;
  std::unique_ptr<internal::DecodeWorker> worker_;
  std::shared_ptr<AudioClip> sound_;  // the clip's audio track, null without one
  Ref<AudioSource> source_;           // on its object, added for the first sound
  double duration_ = 0.0;             // seconds of one lap
  double clock_ = 0.0;
  double frame_time_ = 0.0;
  int lap_ = 0;
  long shown_frames_ = 0;
  bool muted_ = false;
  float unmuted_volume_ = 1.0f;  // the source's volume before muting
};

}  // namespace engine
