/*
 * Runs a component's callback once the localizator is loaded, and undoes the subscription when
 * asked.
 */
#include "localization/internal/when_inited.h"

#include "localization/localizator.h"

namespace pianino::internal {

void WhenInited(std::function<void()> localize, engine::EventToken& subscription,
                bool& subscribed) {
  if (Localizator::IsInited()) {
    localize();
    return;
  }
  // Added before Init, which raises the event before it returns.
  subscription = Localizator::onInitedEvent.Add(std::move(localize));
  subscribed = true;
  Localizator::Init();
}

void Unsubscribe(engine::EventToken& subscription, bool& subscribed) {
  // Makes a repeated call harmless.
  if (!subscribed) return;
  Localizator::onInitedEvent.Remove(subscription);
  subscribed = false;
}

}  // namespace pianino::internal
