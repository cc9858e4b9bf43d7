#pragma once
// DeviceType: sorts the screen into one of four shape classes by its width-to-height ratio, in
// single precision, afresh at every call, so the class follows the current orientation:
//   Ipad     within 0.1 of 4:3 or 3:4
//   Iphone   within 0.1 of 16:9 or 9:16
//   IphoneX  longer than 2:1 either way
//   Other    anything else (16:10, exactly 2:1, ...)
// The names are screen shapes, not devices: any screen of that shape gets the class. The screen
// is never empty while this is asked. Main thread only.

namespace pianino {

class DeviceType {
 public:
  enum class Device { Iphone = 0, IphoneX = 1, Ipad = 2, Other = 3 };

  static Device GetDeviceType();
  // |a - b| < eps, strictly.
  static bool Approximately(float a, float b, float eps);
};

}  // namespace pianino
