#pragma once
// VerticalLayoutGroup: stacks the active children of its object from the top, each stretched to
// the width (less the padding) at its preferred height, and can size its object to fit them so
// that a ScrollList knows how far its content reaches. Arranged whenever layout is computed.

#include "engine/core/component.h"

namespace engine {

class VerticalLayoutGroup : public Component {
 public:
  float spacing = 0.0f;  // canvas units between rows
  float paddingTop = 0.0f;
  float paddingBottom = 0.0f;
  float paddingLeft = 0.0f;
  float paddingRight = 0.0f;
  bool fitHeight = true;  // the object's height becomes the rows' total

  void Arrange();
};

}  // namespace engine
