#pragma once
// PolicyWindow: the desktop consent plugin's window: a policy's title and text over a dimmed
// screen, links to the privacy policy and the terms of use, and an accept button. It lies above
// every screen and survives scene switches until it is accepted. Main thread only.

#include <functional>
#include <string>
#include <string_view>

namespace pianino::GDPRController {

class PolicyWindow {
 public:
  static constexpr std::string_view OBJECT_NAME = "PolicyWindow";
  static constexpr std::string_view ACCEPT_BUTTON_NAME = "AcceptButton";

  // Does nothing while a window is up. `onAccept` runs once, after the window is gone.
  static void Show(const std::string& title, const std::string& text,
                   std::function<void()> onAccept);
  static bool IsShown();
};

}  // namespace pianino::GDPRController
