#pragma once
// PracticeSummary: how a training pass went. From the song's click to the last group pressed
// it counts the wrong keys (presses of keys outside the lit group: the training player lets them
// through while this component is enabled, see CoreMidi::wrongKeysPlay), and it times the pass
// from the first group lit. At the end it shows the groups completed, the wrong keys and the
// time against the song's own, keeps the best result per song in the settings store (fewest
// wrong keys, then the shortest time) and writes it on the song's row, in the row's text object
// named BEST_LABEL when it has one.
// Main thread only.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "instrument/core_audio.h"
#include "instrument/core_midi.h"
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

  // The stored best of the song titled `title`, if it was ever finished with feedback on.
  static std::optional<Result> Best(const std::string& title);
  // Fewer wrong keys, or as many in less time.
  static bool Better(const Result& a, const Result& b);
  static std::string Describe(const Result& result, const std::optional<Result>& best);
  static std::string DescribeBest(const Result& best);

  // The pass now counted, or the last finished one.
  const Result& result() const { return result_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Listen();
  void OnKeyDown(int key);
  void Finish();
  void WriteBestOnRows();

  struct Listener {
    engine::Ref<engine::PointerEvents> events;
    engine::EventToken token = 0;
  };
  std::vector<Listener> listeners_;
  TrainingStage stage_ = TrainingStage::kIdle;
  int song_ = -1;
  bool counting_ = false;  // a pass runs: from the song's click to its end
  bool timing_ = false;    // its first group has lit
  float startedAt_ = 0;
  Result result_;
  bool rowsWritten_ = false;
};

}  // namespace pianino
