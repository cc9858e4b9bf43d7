#pragma once
// PracticeLoop: repeats a stretch of the training song until the player stops it: `bars` bars
// (the header's fourth number is the beats in a bar, of the quarter notes its tempo counts), or
// as many groups where the header gives no bar, from the bar the player is in when it is set,
// or from the song's first group when a song starts with it set. Zero bars is no loop.
// Main thread only.

#include <utility>

#include "engine/core/component.h"
#include "instrument/core_midi.h"

namespace pianino {

class PracticeLoop : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<CoreMidi> coreMidi;

  int bars() const { return bars_; }
  // Applies at once to a song that trains.
  void SetBars(int bars);

  // The loop of `bars` bars (or groups) from the one holding note `note` of Exg::midi_list, in
  // song seconds: [start, end).
  static std::pair<float, float> RangeFrom(int note, int bars);

  void Update() override;
  void OnDisable() override;

 private:
  void Apply();

  int bars_ = 0;
  int song_ = -1;  // the song the loop was last put on
};

}  // namespace pianino
