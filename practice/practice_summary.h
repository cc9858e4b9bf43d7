#pragma once
// PracticeSummary: how a training pass went. From the song's click to the last group pressed
// it counts the wrong keys (presses of keys outside the lit group: the training player lets them
// through while this component is enabled, see CoreMidi::Practice), and it times the pass
// from the first group lit. At the end it shows the groups completed, the wrong keys and the
// time against the song's own, keeps the best result per song in the settings store (fewest
// wrong keys, then the shortest time) and writes it on the song's row, in the row's text object
// named BEST_LABEL when it has one. At each turn of a loop it shows the pass against the loop's
// own time for a few seconds, and keeps no best.
// Main thread only.

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/event.h"
#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "instrument/core_audio.h"
#include "instrument/core_midi.h"
#include "practice/play_along.h"
#include "practice/training_stage.h"

namespace pianino {

class PracticeSummary : public engine::Component {
 public:
  static constexpr std::string_view BEST_PREFIX = "practiceBest_";  // + title: "wrong seconds"
  static constexpr std::string_view BEST_LABEL = "best_result";

  struct Result {
    int groups = 0;
    int wrongKeys = 0;
    float seconds = 0;      // from the first group lit to the last pressed
    float songSeconds = 0;  // the song's own, first note to the end of the last
  };

  // Set in the scene.
  engine::Ref<CoreMidi> coreMidi;
  engine::Ref<CoreAudio> coreAudio;
  engine::Ref<engine::SceneObject> box;  // shown while a finished song's summary stands
  engine::Ref<engine::Text> text;
  engine::Ref<PlayAlong> playAlong;  // its score joins a finished song's summary while enabled

  // The stored best of the song titled `title`, if it was ever finished with feedback on.
  static std::optional<Result> Best(const std::string& title);
  // Fewer wrong keys, or as many in less time.
  static bool Better(const Result& a, const Result& b);
  static std::string Describe(const Result& result, const std::optional<Result>& best);
  static std::string DescribeBest(const Result& best);

  static constexpr float kPassSummarySeconds = 3.0f;  // a loop pass's summary, then the view

  // The pass now counted, or the song's when it is finished.
  const Result& result() const { return result_; }
  // The last loop pass's, once a loop has turned.
  const Result& lastPass() const { return lastPass_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Listen();
  void OnKeyPressed(int key, const CoreAudio::Touch& touch);
  void Finish();
  // A loop's turn: its pass summed up, shown for a while, not kept as the song's best.
  void FinishPass();
  void WriteBestOnRows();

  engine::Ref<CoreAudio> listened_;  // whose presses count
  engine::EventToken pressed_ = 0;
  TrainingStage stage_ = TrainingStage::kIdle;
  int song_ = -1;
  bool counting_ = false;  // a pass runs: from the song's click to its end
  bool timing_ = false;    // its first group has lit
  float startedAt_ = 0;
  Result result_;
  Result lastPass_;
  int passes_ = 0;     // the loop's turns seen
  float hideAt_ = -1;  // game time to hide a pass's summary; -1 for none
  bool rowsWritten_ = false;
};

}  // namespace pianino
