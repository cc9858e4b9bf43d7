#pragma once
// USRegionObject: a view meant for one side of the United States line. When it starts it asks the
// device's region: a USRegionObject shows only in the US, an AllRegionsObject only outside it.
// Shown is its FadeGroup at opacity 1 taking touches; hidden, opacity 0 letting them through to
// what lies behind. The object itself stays active. Main thread only.

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class FadeGroup;
}

namespace pianino {

class USRegionObject : public engine::Component {
 public:
  static constexpr const char* US_REGION_KEY = "US";
  enum class Type { USRegionObject = 0, AllRegionsObject = 1 };

  Type type = Type::USRegionObject;            // set in the scene
  engine::Ref<engine::FadeGroup> canvasGroup;  // the group on the same object, found when it starts

  void Start() override;
};

}  // namespace pianino
