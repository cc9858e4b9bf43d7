#pragma once
// LayoutElement: what a row tells the list that arranges it. While disabled the row is arranged
// as if it had none (its own height counts).

#include "engine/core/component.h"

namespace engine {

class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;      // the list leaves the row where it is and skips it
  float preferredHeight = -1.0f;  // canvas units; below 0: the row's own height
};

}  // namespace engine
