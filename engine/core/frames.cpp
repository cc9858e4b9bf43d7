/*
 * Works out how long a sleeping loop may wait: the soonest of requested times, game timers and
 * routine waits, in real seconds counted from the last frame's start.
 */
#include "engine/core/frames.h"

#include <algorithm>

#include "engine/core/internal/world.h"
#include "engine/core/main_thread.h"
#include "engine/core/time.h"

namespace engine {

void Frames::RequestNext() {
  PIANINO_ASSERT_MAIN_THREAD();
  RequestWithin(0);
}

void Frames::RequestWithin(double realSeconds) {
  PIANINO_ASSERT_MAIN_THREAD();
  Engine::Internals& world = World();
  // Only the earliest request counts: at realtime 10, asking for 0.75 and then 2 leaves 10.75.
  world.requested_due = std::min(world.requested_due, Time::state().realtime + realSeconds);
}

double Frames::SecondsUntilDue() {
  const Engine::Internals& world = World();
  if (world.starts_pending || world.pending_scene >= 0 || !world.doomed_objects.empty() ||
      !world.doomed_components.empty()) {
    return 0;
  }
  // A time already past gives 0, and kNever stays infinite.
  double due = std::max(0.0, world.requested_due - Time::state().realtime);
  for (const auto& call : world.delayed_calls) {
    due = std::min(due, RealSecondsUntilGameTime(call.due));
  }
  for (const auto& destroy : world.delayed_destroys) {
    due = std::min(due, RealSecondsUntilGameTime(destroy.due));
  }
  for (const auto& slot : world.routines) {
    if (!slot->finished && slot->owner) {
      due = std::min(due, RealSecondsUntil(slot->handle.promise().wait));
    }
  }
  return due;
}

}  // namespace engine
