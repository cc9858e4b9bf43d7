#pragma once
// CustomAnalyticsSender: the base of the scene's analytics senders. CustomSend sends the event
// `eventName` after `delay` seconds; Send sends it now, with the words of `paramKeys` as its data
// as they read when it runs, so that words another view sets within the delay are the ones that
// go out. Main thread only.
//
// How a send is put off: with no delay it is made at once; while the object is active, by a
// routine waiting real time (so a paused game still sends); otherwise the object is going
// inactive and no routine can run on it, so the engine's delayed call, which waits game time,
// makes it. A send put off while the object is being destroyed goes with it.

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "analytics/parameters.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace pianino {

class CustomAnalyticsSender : public engine::Component {
 public:
  // Delays up to this are no delay: the smallest positive single-precision value.
  static constexpr float kNoDelay = std::numeric_limits<float>::denorm_min();

  // Set in the scene.
  std::string eventName;
  std::vector<std::string> paramKeys;  // word keys sent as the event's data; none sends no data
  float delay = 0.15f;                 // seconds

  void CustomSend();
  void Send();

 protected:
  // Runs `call` after `seconds` the way CustomSend puts off Send; `name` names the delayed call.
  void RunLater(float seconds, std::string name, std::function<void()> call);
  // What every sender does when it fires: its words into the store, if it has any, then
  // CustomSend.
  void SetThenSend(const std::shared_ptr<const Parameters>& parameters);

 private:
  engine::Routine WaitRealThen(float seconds, std::function<void()> call);
};

}  // namespace pianino
