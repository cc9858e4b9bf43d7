#pragma once
// AskFirst: makes the button on its object act only on a second click. Its child `ask` covers the
// button and takes the first click, which uncovers it, widened to `confirmWidth` with its
// `question` ("Remove?") shown, for kSeconds; then the cover comes back. Whatever the button is
// bound to never knows. Main thread only.

#include "engine/core/component.h"
#include "engine/ui/button.h"

namespace pianino {

class AskFirst : public engine::Component {
 public:
  static constexpr float kSeconds = 4;  // real time

  engine::Ref<engine::Button> ask;
  engine::Ref<engine::SceneObject> question;  // shown only while uncovered
  float confirmWidth = 0;                     // canvas units; the cover's width is the object's own

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void RemapReferences(const engine::CopyMap& copies) override;

  bool asking() const { return deadline_ > 0; }

 private:
  void Cover(bool covered);

  engine::EventToken click_ = 0;
  float coveredWidth_ = 0;
  double deadline_ = 0;  // while uncovered
};

}  // namespace pianino
