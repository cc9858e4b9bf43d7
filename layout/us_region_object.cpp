/*
 * Decides once, in Start, whether the view shows, and applies that to both opacity and touches of
 * its FadeGroup.
 */
#include "layout/us_region_object.h"

#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/ui/fade_group.h"

namespace pianino {

void USRegionObject::Start() {
  if (!canvasGroup) canvasGroup = GetComponent<engine::FadeGroup>();
  if (!canvasGroup) {
    engine::Log::Error("USRegionObject on " + sceneObject().name() +
                       " shows and hides nothing: its object needs a FadeGroup");
    return;
  }
  const bool inUS = engine::Device::regionCode() == US_REGION_KEY;
  // The type flips the answer: in the US, true != false shows a USRegionObject and true != true
  // hides an AllRegionsObject.
  const bool shown = inUS != (type == Type::AllRegionsObject);
  canvasGroup->SetAlpha(shown ? 1.0f : 0.0f);
  canvasGroup->blocksPointers = shown;
}

}  // namespace pianino
