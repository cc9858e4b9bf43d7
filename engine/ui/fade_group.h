#pragma once
// FadeGroup: fades and gates a whole subtree. Its alpha multiplies the opacity of everything
// below; with blocksPointers off pointers pass through the subtree to what lies behind; with
// interactable off the buttons below ignore presses. Groups nest (values combine down the tree)
// unless ignoreParentGroups starts afresh.

#include <algorithm>

#include "engine/core/component.h"

namespace engine {

class FadeGroup : public Component {
 public:
  bool blocksPointers = true;
  bool interactable = true;
  bool ignoreParentGroups = false;

  float alpha() const { return alpha_; }
  // Kept within 0..1, so a fade that steps past either end stops there.
  void SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

 private:
  float alpha_ = 1.0f;
};

}  // namespace engine
