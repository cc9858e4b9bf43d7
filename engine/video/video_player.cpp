/*
 * Plays a clip from the main thread as a small state machine that Update steps once per call. Play
 * hands the file to a decoding worker. Update polls that worker until the clip is open, and from
 * then on checks for errors, moves the clock, ends or restarts the lap and shows the picture due.
 * The clock and the lap number together pick the picture, so both must be settled before ShowDue
 * asks for one. Stop is the common way out for errors, the end of the clip and a new Play.
 */
#include "engine/video/video_player.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/frames.h"
#include "engine/core/main_thread.h"
#include "engine/core/time.h"
#include "engine/platform/log.h"
#include "engine/video/internal/decode_worker.h"

namespace engine {
namespace {

// Containers keep times in milliseconds, and the clock adds up single-precision frame times: a
// lap this close to its end is over, so that a loop starts over without a frame of silence.
constexpr double kEndTolerance = 0.001;  // seconds

}  // namespace

VideoPlayer::VideoPlayer() = default;

// source_ is left unset on purpose, so that the copy looks for a source on its own object.
VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : Component(other),
      clip(other.clip),
      targetImage(other.targetImage),
      loops(other.loops),
      muted_(other.muted_) {}

// Defined here because destroying worker_ needs the full DecodeWorker type, which the header only
// declares.
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::RemapReferences(const CopyMap& copies) {
  targetImage = copies.Map(targetImage.get());
}

Image* VideoPlayer::Target() const {
  return targetImage != nullptr ? targetImage.get() : GetComponent<Image>();
}

// Finds or adds the source on first need and remembers it. Callers come here only with a sound or
// a source at hand, so a silent clip adds no source.
AudioSource& VideoPlayer::Sound() {
  if (source_ == nullptr) {
    AudioSource* found = GetComponent<AudioSource>();
    source_ = found != nullptr ? found : sceneObject().AddComponent<AudioSource>();
  }
  return *source_;
}

void VideoPlayer::Play() {
  PIANINO_ASSERT_MAIN_THREAD();
  Stop();
  if (clip == nullptr) {
    Log::Warning("VideoPlayer on " + sceneObject().name() + ": there is no clip to play");
    return;
  }
  if (Target() == nullptr) {
    Log::Warning("VideoPlayer on " + sceneObject().name() +
                 ": no Image to show the pictures in; only the sound plays");
  }
  worker_ = std::make_unique<internal::DecodeWorker>(clip->file, AudioSystem::outputRate(), loops);
  state_ = State::Opening;
  Update();
}

// Does nothing when already stopped, so disabling an idle player leaves the source alone. Clock,
// lap and frame time keep their last values.
void VideoPlayer::Stop() {
  PIANINO_ASSERT_MAIN_THREAD();
  if (state_ == State::Stopped) return;
  state_ = State::Stopped;
  worker_.reset();
  if (source_ != nullptr) source_->Stop();
}

void VideoPlayer::Fail(const std::string& message) {
  Log::Error("VideoPlayer on " + sceneObject().name() + ": cannot play " +
             (clip != nullptr ? clip->name : "its clip") + ": " + message);
  Stop();
}

void VideoPlayer::Update() {
  PIANINO_ASSERT_MAIN_THREAD();
  // The next picture is due within a frame or two, and opening is watched for each frame.
  if (state_ != State::Stopped) Frames::RequestNext();
  if (state_ == State::Opening) {
    std::optional<Result<internal::OpenedClip>> opened = worker_->TakeOpened(Time::steppedClock());
    // No answer yet: the file is still being opened, and the next Update asks again.
    if (!opened) return;
    if (!*opened) return Fail(opened->error().message);
    Begin(std::move(*opened).value());
    ShowDue();
    return;
  }
  if (state_ != State::Playing) return;
  if (std::optional<std::string> error = worker_->TakeError()) return Fail(*error);
  AdvanceClock();
  // With a duration of 1.2 s the lap ends once the clock reaches 1.199. An unknown duration (0)
  // skips this test and leaves the end to ShowDue.
  if (duration_ > 0 && clock_ >= duration_ - kEndTolerance) {
    if (!loops) return Stop();
    ++lap_;
    StartLap();
  }
  ShowDue();
}

void VideoPlayer::Begin(internal::OpenedClip opened) {
  state_ = State::Playing;
  lap_ = 0;
  shown_frames_ = 0;
  const ClipSamples& audio = opened.audio;
  // Must be worked out before the samples are moved away below, since audio refers into opened.
  // 57600 frames at 48000 Hz give 1.2 s.
  const double audioLength = audio.frames > 0 ? double(audio.frames) / audio.frequency : 0.0;
  duration_ = std::max(opened.info.duration, audioLength);
  sound_ = audio.frames > 0 ? AudioClip::FromSamples(clip->name, std::move(opened.audio)) : nullptr;
  StartLap();
}

void VideoPlayer::StartLap() {
  clock_ = 0.0;
  if (sound_ == nullptr) return;
  AudioSource& source = Sound();
  source.clip = sound_;
  // Muting comes before Play, so that a muted lap does not start out audible.
  ApplyMute();
  source.Play();
}

void VideoPlayer::AdvanceClock() {
  if (sound_ != nullptr && source_ != nullptr && source_->isPlaying()) {
    // The maximum keeps the clock from running backwards when the source reports an earlier
    // position than frame time has already reached.
    clock_ = std::max(clock_, static_cast<double>(source_->time()));
  } else {
    clock_ += Time::realDeltaTime();
  }
}

void VideoPlayer::ShowDue() {
  std::optional<internal::LapFrame> due = worker_->TakeDue(lap_, clock_, Time::steppedClock());
  if (!due) {
    // A clip whose length is unknown ends with its last picture.
    if (duration_ <= 0 && worker_->ended()) Stop();
    return;
  }
  frame_time_ = due->frame.time;
  ++shown_frames_;
  if (Image* image = Target()) {
    // release() passes the surface to the sprite. Without an Image the frame is freed with due,
    // yet it still counts as shown.
    image->sprite = std::make_shared<Sprite>(clip != nullptr ? clip->name : "video",
                                             due->frame.pixels.release(), Sprite::Border{});
  }
}

void VideoPlayer::SetTrackMuted(int track, bool mute) {
  PIANINO_ASSERT_MAIN_THREAD();
  if (track != 0) {
    Log::Warning("VideoPlayer on " + sceneObject().name() + ": there is no audio track " +
                 std::to_string(track) + ", only track 0");
    return;
  }
  if (mute == muted_) return;
  muted_ = mute;
  ApplyMute();
}

bool VideoPlayer::GetDirectAudioMute(int track) const {
  return track == 0 && muted_;
}

void VideoPlayer::ApplyMute() {
  if (source_ == nullptr && sound_ == nullptr) return;
  AudioSource& source = Sound();
  // A muted source reads 0 at each new lap, and saving that would lose the real volume. Muted at
  // 0.8, it stores 0.8 once and keeps it until unmuting.
  if (muted_ && source.volume() > 0.0f) unmuted_volume_ = source.volume();
  source.SetVolume(muted_ ? 0.0f : unmuted_volume_);
}

}  // namespace engine
