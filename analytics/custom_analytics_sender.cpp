/*
 * Firing and sending are separate steps: words are stored at once, and the event's data is read
 * from the store only when the put-off Send runs.
 */
#include "analytics/custom_analytics_sender.h"

#include "analytics/analitics_bridge.h"
#include "analytics/analytics_dictionary_extensions.h"
#include "engine/core/scene_object.h"

namespace pianino {

void CustomAnalyticsSender::CustomSend() {
  RunLater(delay, "Send", [this] { Send(); });
}

void CustomAnalyticsSender::Send() {
  if (paramKeys.empty()) {
    AnaliticsBridge::LogEvent(eventName);
    return;
  }
  DataMap data;
  // A list of keys whose words are all blank still takes this path and sends an empty map.
  AnaliticsBridge::LogEventWithData(eventName,
                                    AnalyticsDictionaryExtensions::TryAddWords(data, paramKeys));
}

void CustomAnalyticsSender::RunLater(float seconds, std::string name, std::function<void()> call) {
  if (seconds <= kNoDelay) {
    call();
  } else if (sceneObject().activeInTree() && !sceneObject().isDestroying()) {
    // A routine needs an active object; the default delay of 0.15 normally comes here.
    StartRoutine(WaitRealThen(seconds, std::move(call)));
  } else {
    CallLater(std::move(name), seconds, std::move(call));
  }
}

void CustomAnalyticsSender::SetThenSend(const std::shared_ptr<const Parameters>& parameters) {
  if (parameters) parameters->SetParameters();
  CustomSend();
}

// Both parameters are taken by value so that the coroutine owns them during the wait; references
// would dangle once RunLater returns.
engine::Routine CustomAnalyticsSender::WaitRealThen(float seconds, std::function<void()> call) {
  co_await engine::WaitRealSeconds{seconds};
  call();
}

}  // namespace pianino
