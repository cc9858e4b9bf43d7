// Routine waits and the scheduler that resumes them once a frame.

#include "engine/core/routine.h"

#include <algorithm>

#include "engine/core/frames.h"
#include "engine/core/internal/world.h"
#include "engine/platform/log.h"

namespace engine {

coro::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wait = FrameWait{Time::frameCount()};
  return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitGameSeconds request) {
  wait = GameTimeWait{Time::timeAsDouble() + request.seconds};
  return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitRealSeconds request) {
  wait = RealTimeWait{Time::realTimeAsDouble() + request.seconds};
  return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitUntil request) {
  wait = ConditionWait{std::move(request.condition)};
  return {};
}

coro::suspend_always Routine::promise_type::await_transform(Routine child) {
  const RoutineHandle started = startChild(std::move(child));
  wait = ConditionWait{[started] { return !World().IsRunning(started); }};
  return {};
}

double RealSecondsUntilGameTime(double due) {
  const Time::State& time = Time::state();
  if (time.time + kTimeEpsilon >= due) return 0;
  return time.gameSpeed > 0 ? (due - time.time) / time.gameSpeed : Frames::kNever;
}

double RealSecondsUntil(const Routine::Wait& wait) {
  const Time::State& time = Time::state();
  return std::visit(
      [&](const auto& w) -> double {
        using W = std::decay_t<decltype(w)>;
        if constexpr (std::is_same_v<W, Routine::GameTimeWait>) {
          return RealSecondsUntilGameTime(w.until);
        }
        if constexpr (std::is_same_v<W, Routine::RealTimeWait>) {
          return time.realtime + kTimeEpsilon >= w.until ? 0 : w.until - time.realtime;
        }
        if constexpr (std::is_same_v<W, Routine::ConditionWait>) {
          return w.ready() ? 0 : Frames::kNever;
        }
        return 0;  // the next frame, or not waiting at all
      },
      wait);
}

namespace {

bool IsDue(const Routine::Wait& wait) {
  if (const auto* frame = std::get_if<Routine::FrameWait>(&wait)) {
    return Time::frameCount() > frame->afterFrame;
  }
  return RealSecondsUntil(wait) == 0;
}

}  // namespace

RoutineHandle Engine::Internals::Start(Component& owner, Routine routine) {
  auto slot = std::make_unique<RoutineSlot>();
  slot->id = next_routine_id++;
  slot->owner = &owner;
  slot->handle = routine.Release();
  if (!slot->handle) return {};
  slot->handle.promise().startChild = [owner = Ref<Component>(&owner)](Routine child) {
    return owner ? owner->StartRoutine(std::move(child)) : RoutineHandle{};
  };
  RoutineSlot& started = *slot;
  routines.push_back(std::move(slot));
  const RoutineHandle handle{started.id};
  Resume(started);
  return handle;
}

void Engine::Internals::Resume(RoutineSlot& slot) {
  slot.running = true;
  slot.handle.resume();
  slot.running = false;
  if (slot.handle.promise().failure) {
    Log::Exception(slot.handle.promise().failure);
    slot.finished = true;
  }
  if (slot.handle.done()) slot.finished = true;
}

void Engine::Internals::Stop(RoutineHandle handle) {
  for (auto& slot : routines) {
    if (slot->id == handle.id) slot->finished = true;
  }
}

void Engine::Internals::StopAll(const Component& owner) {
  for (auto& slot : routines) {
    if (slot->owner.get() == &owner) slot->finished = true;
  }
}

bool Engine::Internals::IsRunning(RoutineHandle handle) const {
  return std::any_of(routines.begin(), routines.end(),
                     [&](const auto& slot) { return slot->id == handle.id && !slot->finished; });
}

void Engine::Internals::ResumeDue() {
  // Routines started while this pass runs wait for the next frame; the slots are stable because
  // they are held by pointer.
  const std::size_t count = routines.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineSlot& slot = *routines[i];
    if (slot.finished || !slot.owner) continue;
    if (!IsDue(slot.handle.promise().wait)) continue;
    slot.handle.promise().wait = std::monostate{};
    Resume(slot);
  }
  // A slot that stopped while running is destroyed only now that its frame has left the stack.
  // Destroying a frame runs its locals' destructors, which may start or stop routines: take the
  // ended slots out of the list before they go.
  std::vector<std::unique_ptr<RoutineSlot>> ended;
  for (auto& slot : routines) {
    if (!slot->running && (slot->finished || !slot->owner)) ended.push_back(std::move(slot));
  }
  std::erase(routines, nullptr);
}

}  // namespace engine
