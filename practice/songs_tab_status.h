#pragma once
// SongsTabStatus: tells where the player is while the songs panel is closed. While a song
// trains, the Songs tab reads the song's title; once its last group is done (every key stays
// unclickable until the row is clicked again), the tab and the song's row say so, so that a
// player never meets a silent keyboard without a word. Otherwise the tab reads "Songs".
// Main thread only.

#include <string_view>

#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "instrument/core_midi.h"
#include "practice/training_stage.h"

namespace pianino {

class SongsTabStatus : public engine::Component {
 public:
  static constexpr std::string_view SONGS = "Songs";
  static constexpr std::string_view DONE = "Done: tap to play freely";

  // Set in the scene.
  engine::Ref<CoreMidi> coreMidi;
  engine::Ref<engine::Text> tabLabel;  // the label of the tab that opens the songs panel

  TrainingStage stage() const { return stage_; }

  void Update() override;

 private:
  void Show();

  TrainingStage stage_ = TrainingStage::kIdle;
  int song_ = -1;
};

}  // namespace pianino
