#pragma once
// Handing one pointer event to the components of an object that take it.

#include <exception>

#include "engine/core/scene_object.h"
#include "engine/platform/log.h"

namespace engine::internal {

// Calls `call(handler)` for each enabled component of `object` that is a Handler; true if any
// was. A handler that throws is logged; the others still run.
template <typename Handler, typename Call>
bool SendTo(SceneObject* object, Call call) {
  if (object == nullptr || !object->activeInTree()) return false;
  bool handled = false;
  for (Component* component : object->GetComponents<Component>()) {
    auto* handler = dynamic_cast<Handler*>(component);
    if (handler == nullptr || !component->isLive()) continue;
    handled = true;
    try {
      call(*handler);
    } catch (...) {
      Log::Exception(std::current_exception());
    }
  }
  return handled;
}

// The first object from `object` up through its parents with an enabled Handler, or null.
template <typename Handler>
SceneObject* HandlerAbove(SceneObject* object) {
  for (SceneObject* at = object; at != nullptr; at = at->parentObject()) {
    for (Component* component : at->GetComponents<Component>()) {
      if (dynamic_cast<Handler*>(component) != nullptr && component->isLive()) return at;
    }
  }
  return nullptr;
}

}  // namespace engine::internal
