#pragma once
// PianoEffectHandler: tells analytics which effect the player actually plays with. The keyboard
// names the effect on every key press and asks for the report after it; the event goes out once
// per change of effect (and on the app's first press), never on repeated presses. One shared
// object for the whole process. Main thread only.

#include <string>

namespace pianino {

class PianoEffectHandler {
 public:
  static constexpr const char* eventName = "choose.effect";
  static constexpr const char* eventKey = "name";

  // The object the keyboard reports to; lives as long as the process.
  static PianoEffectHandler& Shared();

  void SetEffectName(const std::string& name);
  void SendAnalytics();

  std::string prevEffectName;
  std::string effectName;
  bool canSendAnalytics = true;
};

}  // namespace pianino
