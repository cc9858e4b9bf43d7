/*
 * Start reads the screen's class once and copies that class's flag into the LayoutElement, so a
 * later resize has no effect on it.
 */
#include "layout/custom_fix_layout.h"

#include "engine/platform/log.h"
#include "engine/ui/layout_element.h"
#include "layout/device_type.h"

namespace pianino {

void CustomFixLayout::Start() {
  auto* element = GetComponent<engine::LayoutElement>();
  if (element == nullptr) {
    engine::Log::Error("CustomFixLayout on " + sceneObject().name() +
                       " switches nothing: its object needs a LayoutElement");
    return;
  }
  switch (DeviceType::GetDeviceType()) {
    case DeviceType::Device::Iphone:
      element->SetEnabled(enabledOnIPhone);
      break;
    case DeviceType::Device::IphoneX:
      element->SetEnabled(enabledOnIPhoneX);
      break;
    case DeviceType::Device::Ipad:
      element->SetEnabled(enabledOnIPad);
      break;
    // There is no flag for this class: at 1280x800 (ratio 1.6) the element is not touched.
    case DeviceType::Device::Other:
      break;
  }
}

}  // namespace pianino
