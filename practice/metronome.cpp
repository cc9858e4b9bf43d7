/*
 * Clicks whenever game time reaches next_beat_, then moves that time on by one beat and the bar
 * position by one. Update also hands the song its count-in and restarts the bar when it sees
 * isPlay turn true.
 */
#include "practice/metronome.h"

#include <algorithm>

#include "engine/core/frames.h"
#include "engine/core/time.h"
#include "instrument/exg.h"
#include "instrument/sample_bank.h"
#include "practice/training_stage.h"

namespace pianino {

bool Metronome::SongSetsTheTime() const {
  // The bpm test also keeps BeatSeconds from dividing by a zero tempo from the song.
  return coreMidi && StageOf(*coreMidi) != TrainingStage::kIdle && Exg::bpm > 0;
}

double Metronome::BeatSeconds() const {
  // At 120 beats a minute and a player's tempo of 0.5 a beat lasts 60 / 60 = 1 second.
  if (SongSetsTheTime()) return 60.0 / (Exg::bpm * static_cast<double>(coreMidi->practice.tempo));
  return 60.0 / std::clamp(freeTempo, kMinTempo, kMaxTempo);
}

int Metronome::BeatsInABar() const {
  return SongSetsTheTime() && Exg::acc > 0 ? Exg::acc : kFreeBeatsInABar;
}

void Metronome::Start() {
  accent_ = LoadSoundResource(ACCENT_CLICK, "metronome click");
  beat_ = LoadSoundResource(BEAT_CLICK, "metronome click");
  speaker_ = sceneObject().AddComponent<engine::AudioSource>();
}

void Metronome::OnEnable() {
  RestartAt(engine::Time::timeAsDouble());
  // A song already running when the metronome is enabled is not taken for one just starting.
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
    // Adding to the due time, not to `now`, keeps late frames from accumulating drift. After a
    // stall the due time is raised to `now`, so missed beats do not pile up.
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
