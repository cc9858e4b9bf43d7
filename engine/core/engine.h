#pragma once
// Engine: the object world and the frame loop that the app, the headless driver and the tests
// share. One engine is current at a time (the last one made); Object, SceneObject, Time and
// Scenes act on it. Main thread only.
//
// A frame (Tick):
//   time → calls posted from other threads (MainThread::Post) → input phase → fixed steps
//   (FixedStep) → Start, Update → delayed calls, routines → end of frame: destruction and scene
//   switches → draw phase → overlay (OnOverlay, overlay phase)

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/core/routine.h"
#include "engine/core/scenes.h"
#include "engine/core/time.h"

namespace engine {

class Component;
class SceneObject;

class Engine {
 public:
  explicit Engine(std::unique_ptr<Clock> clock = std::make_unique<FixedStepClock>());
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Throws std::logic_error when no engine exists: a programming error, not a runtime one.
  static Engine& Current();
  static bool Exists();

  // Runs one frame.
  void Tick();
  // Builds a registered scene at once, before the first frame.
  void SwitchSceneNow(int buildIndex);
  // OnQuit for every component, then every object destroyed. Runs once.
  void Shutdown();

  // Hooks for the layers above the core: pointer input, drawing, the overlay.
  Event<>& inputPhase() { return input_phase_; }
  Event<>& drawPhase() { return draw_phase_; }
  Event<>& overlayPhase() { return overlay_phase_; }

  // Scene roots in scene order: the active scene's, then the persistent ones.
  std::vector<SceneObject*> Roots() const;

  // Tells engines apart over a process's life, where a later engine may reuse an earlier one's
  // address.
  std::uint64_t serial() const { return serial_; }

  struct Internals;

 private:
  friend class Object;
  friend class SceneObject;
  friend class Component;
  friend class Node;
  friend class Scenes;
  friend struct Routine::promise_type;
  friend Internals& World();

  std::unique_ptr<Clock> clock_;
  std::unique_ptr<Internals> internals_;
  Event<> input_phase_;
  Event<> draw_phase_;
  Event<> overlay_phase_;
  bool shut_down_ = false;
  std::uint64_t serial_;
};

}  // namespace engine
