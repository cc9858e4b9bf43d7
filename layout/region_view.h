#pragma once
// RegionView: two lists of objects, one for the region USRegion (the US unless the scene says
// otherwise) and one for everywhere else. When it starts, the list for the device's region is
// activated and the other deactivated. Main thread only.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace pianino {

class RegionView : public engine::Component {
 public:
  // Set in the scene.
  std::vector<engine::Ref<engine::SceneObject>> USView;
  std::vector<engine::Ref<engine::SceneObject>> notUSView;
  std::string USRegion = "US";  // a two-letter region code

  void Start() override;
};

}  // namespace pianino
