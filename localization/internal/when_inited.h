#pragma once
// The text components' wait for the localizator: at once when it is loaded, otherwise from its
// onInitedEvent, which the Init called here raises.

#include <functional>

#include "engine/base/event.h"

namespace pianino::internal {

void WhenInited(std::function<void()> localize, engine::EventToken& subscription, bool& subscribed);
void Unsubscribe(engine::EventToken& subscription, bool& subscribed);

}  // namespace pianino::internal
