/*
 * Keeps a component's enabled state and queues its timed work. Routines and named calls are handed
 * to the current engine's World() rather than stored here, with this component as their owner.
 * Engine::Tick later drains the call list through RunDueDelayedCalls, which drops entries whose
 * owner is gone.
 */
#include "engine/core/component.h"

#include <algorithm>

#include "engine/core/internal/world.h"
#include "engine/core/main_thread.h"
#include "engine/platform/log.h"

namespace engine {

Component::~Component() = default;

Node& Component::node() const {
  return scene_object_->node();
}

const std::string& Component::name() const {
  return scene_object_->name();
}

void Component::SetEnabled(bool enabled) {
  PIANINO_ASSERT_MAIN_THREAD();
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // A detached component only records the flag.
  if (scene_object_ == nullptr) return;
  if (enabled) {
    if (awoken_) World().WakeComponent(*this);
  } else if (enable_called_) {
    // Cleared before the hook runs, so isLive() is already false inside OnDisable.
    enable_called_ = false;
    CallHook(*this, &Component::OnDisable);
  }
}

bool Component::isLive() const {
  return enable_called_ && !destroying_;
}

RoutineHandle Component::StartRoutine(Routine routine) {
  PIANINO_ASSERT_MAIN_THREAD();
  if (scene_object_ == nullptr || !scene_object_->activeInTree() || destroying_) {
    Log::Error("cannot start a routine on " +
               (scene_object_ ? scene_object_->name() : std::string("a detached component")) +
               ": its object is inactive or being destroyed");
    return {};
  }
  return World().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  PIANINO_ASSERT_MAIN_THREAD();
  if (handle) World().Stop(handle);
}

void Component::StopAllRoutines() {
  PIANINO_ASSERT_MAIN_THREAD();
  World().StopAll(*this);
}

void Component::CallLater(std::string name, float delaySeconds, std::function<void()> call) {
  PIANINO_ASSERT_MAIN_THREAD();
  // Due in game time: a 3 second delay asked for at 10.0 falls due at 13.0, and a negative delay
  // counts as 0. A name already queued is not replaced; CancelCallLater removes every match of
  // this owner.
  World().delayed_calls.push_back({this, std::move(name),
                                   Time::timeAsDouble() + std::max(0.0f, delaySeconds),
                                   std::move(call)});
}

void Component::CancelCallLater(const std::string& name) {
  PIANINO_ASSERT_MAIN_THREAD();
  std::erase_if(World().delayed_calls, [&](const Engine::Internals::DelayedCall& call) {
    return call.owner == this && call.name == name;
  });
}

bool Component::IsCallPending(const std::string& name) const {
  const auto& calls = World().delayed_calls;
  return std::any_of(calls.begin(), calls.end(), [&](const Engine::Internals::DelayedCall& call) {
    return call.owner.get() == this && call.name == name;
  });
}

void Engine::Internals::RunDueDelayedCalls(double now) {
  // Calls may schedule or cancel others: take the due ones out first.
  std::vector<DelayedCall> due;
  for (auto it = delayed_calls.begin(); it != delayed_calls.end();) {
    if (!it->owner) {
      it = delayed_calls.erase(it);
    } else if (it->due <= now + kTimeEpsilon) {
      // Due calls run in list order, not by due time. Having left the list, a call can queue
      // itself again under its own name.
      due.push_back(std::move(*it));
      it = delayed_calls.erase(it);
    } else {
      ++it;
    }
  }
  for (DelayedCall& call : due) {
    // An earlier call in this batch may have destroyed this owner, so it is checked again.
    if (!call.owner || call.owner->destroying_) continue;
    try {
      call.call();
    } catch (...) {
      Log::Exception(std::current_exception());
    }
  }
}

}  // namespace engine
