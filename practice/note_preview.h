#pragma once
// NotePreview: while a song trains, the keys of the group that lights next wear a faint mark
// of their own, laid over the key, so that the key's picture (and with it what counts as lit)
// stays the training's. With one hand trained, only that hand's keys are marked.
// Main thread only.

#include <array>

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "instrument/core_audio.h"
#include "instrument/core_midi.h"

namespace pianino {

class NotePreview : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<CoreMidi> coreMidi;
  engine::Ref<CoreAudio> coreAudio;
  engine::Color mark = engine::Color::Rgb(240, 178, 60, 90);

  // Whether key `key` wears the mark now.
  bool IsMarked(int key) const;

  void Update() override;
  void OnDisable() override;

 private:
  // The keys of the next group, by the training player's state.
  std::array<bool, CoreAudio::kKeyCount> NextGroup() const;
  void MakeMarks();

  std::array<engine::Ref<engine::Image>, CoreAudio::kKeyCount> marks_{};
  bool made_ = false;
};

}  // namespace pianino
