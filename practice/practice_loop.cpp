#include "practice/practice_loop.h"

#include <algorithm>
#include <cmath>

#include "instrument/exg.h"
#include "practice/training_stage.h"

namespace pianino {

std::pair<float, float> PracticeLoop::RangeFrom(int note, int bars) {
  const std::vector<Staff>& notes = Exg::midi_list;
  if (notes.empty() || bars <= 0) return {0, 0};
  note = std::clamp(note, 0, static_cast<int>(notes.size()) - 1);
  const float at = notes[note].start_time;
  if (Exg::acc > 0 && Exg::bpm > 0) {
    const float bar = static_cast<float>(Exg::acc) * 60.0f / static_cast<float>(Exg::bpm);
    const float start = std::floor(at / bar) * bar;
    return {start, start + static_cast<float>(bars) * bar};
  }
  // No bars: `bars` groups from the note's own.
  int groups = 0;
  for (std::size_t i = static_cast<std::size_t>(note) + 1; i < notes.size(); ++i) {
    if (notes[i].start_time != notes[i - 1].start_time && ++groups == bars)
      return {at, notes[i].start_time};
  }
  return {at, notes.back().start_time + 1.0f};  // to the song's end
}

void PracticeLoop::SetBars(int bars) {
  bars_ = bars;
  song_ = -1;
  Apply();
}

void PracticeLoop::Update() {
  // A song that starts gets the loop from its first group on.
  if (coreMidi && coreMidi->currentId != song_) Apply();
}

void PracticeLoop::OnDisable() {
  if (!coreMidi) return;
  coreMidi->practice.loopStart = coreMidi->practice.loopEnd = 0;
  song_ = -1;
}

void PracticeLoop::Apply() {
  if (!coreMidi) return;
  if (bars_ <= 0) {
    coreMidi->practice.loopStart = coreMidi->practice.loopEnd = 0;
    return;
  }
  // Before the parse is over there are no notes to measure: the next frames try again.
  if (StageOf(*coreMidi) != TrainingStage::kTraining || coreMidi->isLoading) return;
  const auto [start, end] = RangeFrom(coreMidi->_curKey, bars_);
  coreMidi->practice.loopStart = start;
  coreMidi->practice.loopEnd = end;
  song_ = coreMidi->currentId;
}

}  // namespace pianino
