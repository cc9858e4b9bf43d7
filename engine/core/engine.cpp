/*
 * Runs the frame loop and owns the lifetime of the object world. Each Tick advances the shared
 * Time::state(), then walks the components phase by phase through CallHook, so one throwing hook
 * does not stop the rest. Pending destruction and scene switches wait until updates, delayed calls
 * and routines are done, and drawing comes after them.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/frames.h"
#include "engine/core/internal/world.h"
#include "engine/core/main_thread.h"
#include "engine/platform/log.h"

namespace engine {

namespace {
Engine* current = nullptr;
std::uint64_t engines_made = 0;

// A frame that took longer than this (a debugger stop, a slow disk) advances game time by this
// much only, so that timers do not leap.
constexpr double kMaximumDeltaTime = 1.0 / 3.0;
// Fixed steps caught up in one frame at most, so a slow frame cannot snowball.
constexpr int kMaximumFixedStepsPerFrame = 8;
}  // namespace

void CallHook(Component& component, void (Component::*hook)()) {
  try {
    (component.*hook)();
  } catch (...) {
    Log::Exception(std::current_exception());
  }
}

Engine::Internals& World() {
  return *Engine::Current().internals_;
}

Engine::Engine(std::unique_ptr<Clock> clock)
    : clock_(std::move(clock)), internals_(std::make_unique<Internals>()), serial_(++engines_made) {
  Time::state() = Time::State{};
  Time::state().steppedClock = clock_->stepped();
  PIANINO_ASSERT_MAIN_THREAD();
  current = this;
}

Engine::~Engine() {
  PIANINO_ASSERT_MAIN_THREAD();
  // Comes before current is cleared, because hooks reach the world through Engine::Current().
  Shutdown();
  if (current == this) current = nullptr;
}

Engine& Engine::Current() {
  if (current == nullptr) throw std::logic_error("no engine: create an engine::Engine first");
  return *current;
}

bool Engine::Exists() {
  return current != nullptr;
}

std::vector<SceneObject*> Engine::Roots() const {
  std::vector<SceneObject*> ordered;
  ordered.reserve(internals_->roots.size());
  // Two passes keep the relative order within each group: roots a, P, b with P persistent come out
  // as a, b, P.
  for (bool persistent : {false, true}) {
    for (SceneObject* root : internals_->roots) {
      if (root->persistent_ == persistent) ordered.push_back(root);
    }
  }
  return ordered;
}

void Engine::SwitchSceneNow(int buildIndex) {
  PIANINO_ASSERT_MAIN_THREAD();
  internals_->SwitchScene(buildIndex);
}

void Engine::Tick() {
  PIANINO_ASSERT_MAIN_THREAD();
  Internals& world = *internals_;
  Time::State& time = Time::state();

  const double now = clock_->NextFrameTime();
  time.realDeltaTime = std::max(0.0, now - time.realtime);
  time.realtime = now;
  // A 1 s frame at game speed 0.5 adds 1/3 * 0.5, about 0.167 s, of game time; realDeltaTime keeps
  // the full second.
  time.deltaTime = std::min(time.realDeltaTime, kMaximumDeltaTime) * time.gameSpeed;
  time.time += time.deltaTime;
  ++time.frameCount;
  // Reset before the frame's work, so a request lasts one frame and a busy component must ask
  // again.
  world.requested_due = Frames::kNever;

  MainThread::RunPosted();
  input_phase_.Invoke();

  // With a 0.02 s step and 0.3 s owed, 8 steps add 0.16 s; the line after the loop then leaves one
  // step owing.
  for (int step = 0; step < kMaximumFixedStepsPerFrame &&
                     time.fixedTime + time.fixedDeltaTime <= time.time + kTimeEpsilon;
       ++step) {
    time.fixedTime += time.fixedDeltaTime;
    world.ForEachComponent([](Component& c) { CallHook(c, &Component::FixedStep); });
  }
  // Whatever the cap left behind is dropped rather than owed.
  time.fixedTime = std::max(time.fixedTime, time.time - time.fixedDeltaTime);

  world.starts_pending = false;
  world.ForEachComponent([](Component& c) {
    if (!c.started_) {
      // Set before the hook, so a Start that throws is not run again next frame.
      c.started_ = true;
      CallHook(c, &Component::Start);
    }
  });
  world.ForEachComponent([](Component& c) {
    if (c.started_) CallHook(c, &Component::Update);
  });

  world.RunDueDelayedCalls(time.time);
  world.ResumeDue();

  world.FinishFrameDestruction(time.time);
  // The request is cleared before the switch runs, so one made during it is kept for the next
  // frame.
  if (world.pending_scene >= 0) world.SwitchScene(std::exchange(world.pending_scene, -1));

  draw_phase_.Invoke();
  world.ForEachComponent([](Component& c) { CallHook(c, &Component::OnOverlay); });
  overlay_phase_.Invoke();
}

void Engine::Shutdown() {
  if (shut_down_) return;
  shut_down_ = true;
  Internals& world = *internals_;
  world.ForEachComponent([](Component& c) { CallHook(c, &Component::OnQuit); });
  for (SceneObject* root : Roots()) world.DestroyNow(*root);
  auto ended = std::move(world.routines);
}

}  // namespace engine
