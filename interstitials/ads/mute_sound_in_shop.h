#pragma once
// MuteSoundInShop: while the native ad plugin shows a store page inside the app, the whole audio
// output is paused (the global pause); it resumes when the page closes. Place one in a scene.
// Main thread only.

#include "engine/base/event.h"
#include "engine/core/component.h"

namespace pianino::RilManager {

class MuteSoundInShop : public engine::Component {
 public:
  void OnWake() override;
  void OnDestroy() override;

 private:
  static void DisableSound();
  static void EnableSound();

  engine::EventToken disable_ = 0;
  engine::EventToken enable_ = 0;
};

}  // namespace pianino::RilManager
