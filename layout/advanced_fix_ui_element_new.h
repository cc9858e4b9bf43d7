#pragma once
// AdvancedFixUIElementNew: moves, resizes and scales its view for the screen's class each time it
// is enabled. The scene gives the view's layout for 16:9 screens (the base position and size);
// an Ipad or IphoneX screen adds its group's offsets to those base values and sets its scale, and
// any other screen gets the base values back at scale 1. Applied to the base values, never to the
// current ones, so enabling the view again never adds the offsets twice. Main thread only.

#include "engine/core/component.h"
#include "engine/ui/geometry.h"
#include "layout/device_type.h"

namespace engine {
class UiRect;
}

namespace pianino {

// What one class of screen changes in a view, in canvas units.
class DeviceGroup {
 public:
  engine::Point _additivePosition;
  engine::Point _additiveSize;
  engine::Point _newScale{1, 1};

  engine::Point AdditivePosition() const { return _additivePosition; }
  engine::Point AdditiveSize() const { return _additiveSize; }
  engine::Point NewScale() const { return _newScale; }

  // The offsets added to the given base values, and the scale.
  void Apply(engine::UiRect& rect, engine::Point basePosition, engine::Point baseSize) const;
  // The offsets added to the view's current position and size, and the scale.
  void Apply(engine::UiRect& rect) const;
};

class AdvancedFixUIElementNew : public engine::Component {
 public:
  using Device = DeviceType::Device;

  // Set in the scene.
  DeviceGroup iPhoneX;
  DeviceGroup iPad;
  engine::Point baseAnchoredPosition;  // the view's offset on a 16:9 screen
  engine::Point baseSizeDelta;         // and its size

  Device currentDeviceType = Device::Other;  // the class applied last

  void OnEnable() override;
  // Applies the current screen's class; the owner calls it again to follow a resize.
  void SelectAndSet();
  void SetToIPad();
  void SetToIphoneX();
  void SetToIPhone();

 private:
  void Fix(const DeviceGroup& group, Device device);
  engine::UiRect* View();
};

}  // namespace pianino
