#pragma once
// DesktopWakeUp: while it lives, work posted to the main thread from another thread (a native
// plugin's message, a finished web request) cuts the desktop loop's wait for input short, so
// that it is handled in the next frame rather than after the wait.

namespace pianino {

class DesktopWakeUp {
 public:
  DesktopWakeUp();
  ~DesktopWakeUp();
  DesktopWakeUp(const DesktopWakeUp&) = delete;
  DesktopWakeUp& operator=(const DesktopWakeUp&) = delete;
};

}  // namespace pianino
