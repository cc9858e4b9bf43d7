#pragma once
// PlayAlong: the training song runs at its own time instead of waiting for the player (see
// CoreMidi::Practice::playAlong), and each group is scored as it goes: pressed within
// kOnTimeSeconds of when it was due is on time, else early or late by its milliseconds, or
// missed. A finished song's share on time is kept per song in the settings store, the best of
// them shown with the practice summary. In force while enabled. Main thread only.

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/event.h"
#include "engine/core/component.h"
#include "instrument/core_midi.h"
#include "practice/training_stage.h"

namespace pianino {

class PlayAlong : public engine::Component {
 public:
  static constexpr float kOnTimeSeconds = 0.15f;
  static constexpr std::string_view BEST_PREFIX = "playAlongBest_";  // + title: percent on time

  struct Score {
    int onTime = 0, early = 0, late = 0, missed = 0;
    float offsetSum = 0;  // seconds, of the groups pressed
    int groups() const { return onTime + early + late + missed; }
    // Percent of the groups on time; 0 for none.
    int ShareOnTime() const;
    // Milliseconds, of the groups pressed.
    int MeanOffsetMs() const;
  };

  // Set in the scene.
  engine::Ref<CoreMidi> coreMidi;

  // The song now playing along, or the last one.
  const Score& score() const { return score_; }
  static std::optional<int> BestShareOnTime(const std::string& title);
  // The score as the summary writes it, with the song's best.
  static std::string Describe(const Score& score, std::optional<int> best);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Count(const CoreMidi::GroupTiming& timing);
  void Finish();

  engine::Ref<CoreMidi> listened_;
  engine::EventToken timed_ = 0;
  TrainingStage stage_ = TrainingStage::kIdle;
  int song_ = -1;
  Score score_;
};

}  // namespace pianino
