#include "engine/core/component.h"

#include <algorithm>

#include "engine/core/internal/world.h"
#include "engine/platform/debug.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
  return game_object_->transform();
}

const std::string& Component::name() const {
  return game_object_->name();
}

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (game_object_ == nullptr) return;
  if (enabled) {
    if (awoken_) World().WakeComponent(*this);
  } else if (enable_called_) {
    enable_called_ = false;
    CallHook(*this, &Component::OnDisable);
  }
}

bool Component::isActiveAndEnabled() const {
  return enable_called_ && !destroying_;
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (game_object_ == nullptr || !game_object_->activeInHierarchy() || destroying_) {
    Debug::LogError("cannot start a routine on " +
                    (game_object_ ? game_object_->name() : std::string("a detached component")) +
                    ": its object is inactive or being destroyed");
    return {};
  }
  return World().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  if (handle) World().Stop(handle);
}

void Component::StopAllRoutines() {
  World().StopAll(*this);
}

void Component::Invoke(std::string name, float delaySeconds, std::function<void()> call) {
  World().delayed_calls.push_back({this, std::move(name),
                                   Time::timeAsDouble() + std::max(0.0f, delaySeconds),
                                   std::move(call)});
}

void Component::CancelInvoke(const std::string& name) {
  std::erase_if(World().delayed_calls, [&](const Engine::Internals::DelayedCall& call) {
    return call.owner == this && call.name == name;
  });
}

bool Component::IsInvoking(const std::string& name) const {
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
      due.push_back(std::move(*it));
      it = delayed_calls.erase(it);
    } else {
      ++it;
    }
  }
  for (DelayedCall& call : due) {
    if (!call.owner || call.owner->destroying_) continue;
    try {
      call.call();
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
  }
}

}  // namespace engine
