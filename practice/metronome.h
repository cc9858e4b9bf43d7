#pragma once
// Metronome: a click on every beat, the first beat of a bar accented. While a song is chosen it
// beats the song's own time (the header's tempo and beats in a bar, at the player's tempo) and
// counts one bar in before the song's first group lights; with no song it beats `freeTempo` in
// fours. It sounds only while enabled, which the player's switch decides. Main thread only.

#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip.h"
#include "engine/core/component.h"
#include "instrument/core_midi.h"

namespace pianino {

class Metronome : public engine::Component {
 public:
  static constexpr int kMinTempo = 40;  // beats a minute
  static constexpr int kMaxTempo = 208;
  static constexpr int kFreeBeatsInABar = 4;
  // Where the clicks are among the resources.
  static constexpr const char* ACCENT_CLICK = "Metronome/accent";
  static constexpr const char* BEAT_CLICK = "Metronome/beat";

  // Set in the scene.
  engine::Ref<CoreMidi> coreMidi;
  int freeTempo = 100;  // beats a minute with no song; clamped to kMinTempo..kMaxTempo

  // Seconds of a beat and beats in a bar, as the metronome counts them now.
  double BeatSeconds() const;
  int BeatsInABar() const;

  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  bool SongSetsTheTime() const;
  // Beats again from the first of a bar at `time` (game seconds).
  void RestartAt(double time);
  void Click();

  std::shared_ptr<engine::AudioClip> accent_, beat_;
  engine::AudioSource* speaker_ = nullptr;
  double next_beat_ = 0;  // game seconds
  int beat_in_bar_ = 0;
  bool song_playing_ = false;  // the song had started as last seen
};

}  // namespace pianino
