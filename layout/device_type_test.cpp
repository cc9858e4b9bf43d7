// The four shape classes over a table of screens, portrait and landscape, with the strict limits
// of 0.1 about 4:3 and 16:9 and the exact 2:1 that is not longer than 2:1.
#include "layout/device_type.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/ui/screen.h"

namespace pianino {

void PrintTo(DeviceType::Device device, std::ostream* out) {
  constexpr const char* kNames[] = {"Iphone", "IphoneX", "Ipad", "Other"};
  *out << kNames[static_cast<int>(device)];
}

namespace {

using Device = DeviceType::Device;

TEST(DeviceTypeTest, SortsScreensByTheirShape) {
  struct Case {
    int width, height;
    Device device;
  };
  const Case cases[] = {
      {1080, 2340, Device::IphoneX},  // portrait, longer than 2:1
      {1080, 1920, Device::Iphone},   // portrait 9:16
      {768, 1024, Device::Ipad},      // portrait 3:4
      {1280, 800, Device::Other},     // 1.6
      {2340, 1080, Device::IphoneX},  // 2.17
      {2160, 1080, Device::Other},    // exactly 2:1
      {1920, 1200, Device::Other},    // 1.6
      {1024, 768, Device::Ipad},      // 4:3
      {1920, 1080, Device::Iphone},   // 16:9
      {1420, 1000, Device::Ipad},     // 1.42: 0.087 from 4:3
      {1440, 1000, Device::Other},    // 1.44: 0.107 from 4:3, and below 2:1
      {2001, 1000, Device::IphoneX},  // just longer than 2:1
      {1000, 2001, Device::Iphone},   // also, but near 9:16, which is asked first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    engine::Screen::SetSize(c.width, c.height);
    EXPECT_EQ(DeviceType::GetDeviceType(), c.device);
  }
}

TEST(DeviceTypeTest, ApproximatelyIsStrictAndInSinglePrecision) {
  EXPECT_TRUE(DeviceType::Approximately(1.42f, 1.3333334f, 0.1f));
  EXPECT_FALSE(DeviceType::Approximately(1.44f, 1.3333334f, 0.1f));
  EXPECT_TRUE(DeviceType::Approximately(-0.05f, 0.0f, 0.1f)) << "either side";
  // 0.5f - 0.25f is exactly 0.25f: not less than it.
  EXPECT_FALSE(DeviceType::Approximately(0.5f, 0.25f, 0.25f));
}

}  // namespace
}  // namespace pianino
