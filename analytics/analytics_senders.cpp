/*
 * Scene moments, a click or a disable, become a stored word followed by a delayed send through the
 * base class.
 */
#include "analytics/analytics_senders.h"

#include "analytics/analytics_dictionary_extensions.h"
#include "engine/platform/log.h"

namespace pianino {

void MyCustomButtonAnalyticsSender::Start() {
  button = click_.Bind(*this, [this] { Click(); });
  if (!button) {
    engine::Log::Error("MyCustomButtonAnalyticsSender on " + sceneObject().name() +
                       " finds no button on its object, so \"" + eventName +
                       "\" is never sent: add the sender to the button's object");
  }
}

void MyCustomDisableAnalyticsSender::OnDisable() {
  SetThenSend(parameters);
  // Queued after the send: with delay 0.15 and delayReset 0.2 the event reads the old place, but a
  // delay longer than delayReset would read "cycle".
  RunLater(delayReset, "SendWords", [this] { SendWords(); });
}

void MyCustomDisableAnalyticsSender::SendWords() {
  AnalyticsDictionaryExtensions::SetAnalyticsWord(PLACE, CYCLE);
}

}  // namespace pianino
