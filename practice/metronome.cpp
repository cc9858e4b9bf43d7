#include "practice/metronome.h"

#include <algorithm>

#include "engine/audio/clip_loading.h"
#include "engine/core/frames.h"
#include "engine/core/time.h"
#include "engine/platform/log.h"
#include "engine/storage/resources.h"
#include "instrument/exg.h"
#include "practice/training_stage.h"

namespace pianino {
namespace {

std::shared_ptr<engine::AudioClip> LoadClick(const char* resource) {
  const std::optional<std::filesystem::path> file = engine::Resources::Locate(resource);
  if (!file) {
    engine::Log::Error(std::string("the metronome has no click ") + resource + ": it stays silent");
    return nullptr;
  }
  engine::ClipResult clip = engine::LoadAudioClip(*file);
  if (!clip) {
    engine::Log::Error(clip.error().message);
    return nullptr;
  }
  return *clip;
}

}  // namespace

bool Metronome::SongSetsTheTime() const {
  return coreMidi && StageOf(*coreMidi) != TrainingStage::kIdle && Exg::bpm > 0;
}

double Metronome::BeatSeconds() const {
  if (SongSetsTheTime()) return 60.0 / (Exg::bpm * static_cast<double>(coreMidi->practice.tempo));
  return 60.0 / std::clamp(freeTempo, kMinTempo, kMaxTempo);
}

int Metronome::BeatsInABar() const {
  return SongSetsTheTime() && Exg::acc > 0 ? Exg::acc : kFreeBeatsInABar;
}

void Metronome::Start() {
  accent_ = LoadClick(ACCENT_CLICK);
  beat_ = LoadClick(BEAT_CLICK);
  speaker_ = sceneObject().AddComponent<engine::AudioSource>();
}

void Metronome::OnEnable() {
  RestartAt(engine::Time::timeAsDouble());
  song_playing_ = coreMidi && coreMidi->isPlay;
}

void Metronome::Update() {
  const double now = engine::Time::timeAsDouble();
  if (coreMidi) {
    // A song about to start waits a bar for the count-in; one that starts is counted from its
    // start, so that its first group lights on the next bar's first beat.
    coreMidi->practice.countIn =
        SongSetsTheTime() ? static_cast<float>(BeatSeconds() * BeatsInABar()) : 0;
    const bool playing = coreMidi->isPlay;
    if (playing && !song_playing_) RestartAt(coreMidi->_timeNow);
    song_playing_ = playing;
  }
  if (now >= next_beat_) {
    Click();
    beat_in_bar_ = (beat_in_bar_ + 1) % BeatsInABar();
    next_beat_ = std::max(next_beat_ + BeatSeconds(), now);
  }
  engine::Frames::RequestWithin(next_beat_ - now);
}

void Metronome::OnDisable() {
  if (coreMidi) coreMidi->practice.countIn = 0;
}

void Metronome::RestartAt(double time) {
  next_beat_ = time;
  beat_in_bar_ = 0;
}

void Metronome::Click() {
  const std::shared_ptr<engine::AudioClip>& click = beat_in_bar_ == 0 ? accent_ : beat_;
  if (click && speaker_) speaker_->PlayOneShot(click);
}

}  // namespace pianino
