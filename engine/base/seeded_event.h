#pragma once
// SeededEvent<Args...>: an Event that starts with one empty callback, as most of the framework's
// static events do, so that raising it needs no look at its subscribers.

#include "engine/base/event.h"

namespace engine {

template <typename... Args>
class SeededEvent : public Event<Args...> {
 public:
  SeededEvent() {
    this->Add([](Args...) {});
  }
};

}  // namespace engine
