/*
 * Enabling the component reads the screen's class once and routes it through a setter to Fix,
 * which writes one group's offsets over the scene's base values. That path never takes the view's
 * current offset or size as input, so repeated runs give the same layout. Without a UiRect an
 * error is logged and currentDeviceType keeps its old value.
 */
#include "layout/advanced_fix_ui_element_new.h"

#include "engine/platform/log.h"
#include "engine/ui/ui_rect.h"

namespace pianino {

namespace {

engine::Vector3 FlatScale(engine::Point scale) {
  return {scale.x, scale.y, 1};
}

}  // namespace

void DeviceGroup::Apply(engine::UiRect& rect, engine::Point basePosition,
                        engine::Point baseSize) const {
  rect.offset = basePosition + _additivePosition;
  rect.size = baseSize + _additiveSize;
  rect.localScale = FlatScale(_newScale);
}

// Takes the current values as the base, so calls add up: offset {10, 20} with {1, 2} becomes {11,
// 22}, then {12, 24}.
void DeviceGroup::Apply(engine::UiRect& rect) const {
  Apply(rect, rect.offset, rect.size);
}

void AdvancedFixUIElementNew::OnEnable() {
  SelectAndSet();
}

engine::UiRect* AdvancedFixUIElementNew::View() {
  auto* rect = dynamic_cast<engine::UiRect*>(&node());
  if (rect == nullptr) {
    engine::Log::Error("AdvancedFixUIElementNew on " + sceneObject().name() +
                       " fixes nothing: its object needs a UiRect");
  }
  return rect;
}

void AdvancedFixUIElementNew::SelectAndSet() {
  switch (DeviceType::GetDeviceType()) {
    case Device::Ipad:
      SetToIPad();
      break;
    case Device::IphoneX:
      SetToIphoneX();
      break;
    // Both end as Iphone in currentDeviceType, so a 1280x800 screen is recorded as Iphone, not
    // Other.
    case Device::Iphone:
    case Device::Other:
      SetToIPhone();
      break;
  }
}

void AdvancedFixUIElementNew::SetToIPad() {
  Fix(iPad, Device::Ipad);
}

void AdvancedFixUIElementNew::SetToIphoneX() {
  Fix(iPhoneX, Device::IphoneX);
}

// A group that changes nothing: the base values at scale 1.
void AdvancedFixUIElementNew::SetToIPhone() {
  Fix(DeviceGroup{}, Device::Iphone);
}

void AdvancedFixUIElementNew::Fix(const DeviceGroup& group, Device device) {
  engine::UiRect* view = View();
  if (view == nullptr) return;
  group.Apply(*view, baseAnchoredPosition, baseSizeDelta);
  currentDeviceType = device;
}

}  // namespace pianino
