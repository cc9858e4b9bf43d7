/*
 * GetDeviceType tests one ratio against the 4:3 shapes, then the 16:9 shapes, then for length, and
 * the first match wins.
 */
#include "layout/device_type.h"

#include <cmath>

#include "engine/ui/screen.h"

namespace pianino {

namespace {

constexpr float kIpadRatio = 1.3333334f;  // 4:3
constexpr float kIpadPortraitRatio = 0.75f;
constexpr float kIphoneRatio = 1.7777778f;  // 16:9
constexpr float kIphonePortraitRatio = 0.5625f;
constexpr float kNear = 0.1f;

}  // namespace

DeviceType::Device DeviceType::GetDeviceType() {
  const int width = engine::Screen::width(), height = engine::Screen::height();
  const float ratio = static_cast<float>(width) / static_cast<float>(height);
  // The portrait bands overlap from 0.65 to 0.6625; 656x1000 is Ipad because this is asked first.
  if (Approximately(ratio, kIpadRatio, kNear) || Approximately(ratio, kIpadPortraitRatio, kNear)) {
    return Device::Ipad;
  }
  // The portrait band reaches past 1:2, down to 0.4625, so 1080x2340 (0.4615) just misses it and
  // goes on to IphoneX.
  if (Approximately(ratio, kIphoneRatio, kNear) ||
      Approximately(ratio, kIphonePortraitRatio, kNear)) {
    return Device::Iphone;
  }
  // In whole pixels, so that exactly 2:1 is not longer than it.
  if (2LL * height < width || 2LL * width < height) return Device::IphoneX;
  return Device::Other;
}

bool DeviceType::Approximately(float a, float b, float eps) {
  return std::fabs(a - b) < eps;
}

}  // namespace pianino
