/*
 * Compares the device's region code with USRegion once, at start, and puts the two lists in
 * opposite states.
 */
#include "layout/region_view.h"

#include "engine/core/scene_object.h"
#include "engine/platform/device.h"

namespace pianino {

namespace {

void SetAllActive(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool active) {
  for (const engine::Ref<engine::SceneObject>& object : objects) {
    if (object) object->SetActiveOwn(active);
  }
}

}  // namespace

void RegionView::Start() {
  const bool inRegion = engine::Device::regionCode() == USRegion;
  SetAllActive(USView, inRegion);
  // Runs second, so an object in both lists ends as this call sets it.
  SetAllActive(notUSView, !inRegion);
}

}  // namespace pianino
