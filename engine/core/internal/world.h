#pragma once
// The engine's private state, shared by the core's translation units.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/frames.h"
#include "engine/core/scene_object.h"

namespace engine {

// Runs a hook, logging what it throws.
void CallHook(Component& component, void (Component::*hook)());

struct Engine::Internals {
  // Every object; roots in scene order.
  std::vector<std::unique_ptr<SceneObject>> objects;
  std::vector<SceneObject*> roots;

  // Waking is held back while a scene or a copy is being built.
  int wake_holds = 0;

  // What the next frame is due for (Frames): components enabled since the Start pass, which
  // start in the next one, and the earliest real time a component asked for during this frame.
  bool starts_pending = false;
  double requested_due = Frames::kNever;  // seconds of real time

  struct PendingDestroy {
    Ref<SceneObject> object;
    Ref<Component> component;
    double due;  // game time
  };
  std::vector<PendingDestroy> delayed_destroys;
  std::vector<Ref<SceneObject>> doomed_objects;
  std::vector<Ref<Component>> doomed_components;

  struct DelayedCall {
    Ref<Component> owner;
    std::string name;
    double due;  // game time
    std::function<void()> call;
  };
  std::vector<DelayedCall> delayed_calls;

  struct RoutineSlot {
    std::uint64_t id;
    Ref<Component> owner;
    Routine::Handle handle;
    bool running = false;
    bool finished = false;
    ~RoutineSlot() {
      if (handle) handle.destroy();
    }
  };
  std::vector<std::unique_ptr<RoutineSlot>> routines;
  std::uint64_t next_routine_id = 1;

  struct RegisteredScene {
    std::string name;
    Scenes::Builder build;
  };
  std::map<int, RegisteredScene> scenes;
  Scene active_scene;
  int pending_scene = -1;
  Event<const Scene&> scene_loaded;

  // World
  SceneObject* Adopt(std::unique_ptr<SceneObject> object);
  void Wake(SceneObject& object);
  void WakeComponent(Component& component);
  void Disable(SceneObject& object);
  void ForEachComponent(const std::function<void(Component&)>& visit);
  static void CollectLive(SceneObject& object, std::vector<Component*>& live);
  // The walks' list of enabled components in hierarchy order, made again only after a change
  // it depends on: a component added, enabled or marked for destruction (the components'
  // change count), an object moved in the hierarchy (HierarchyChanged).
  void HierarchyChanged() { ++hierarchy_changes; }
  std::shared_ptr<const std::vector<Component*>> walk_list;
  std::uint64_t walk_list_components = 0, walk_list_hierarchy = 0;
  std::uint64_t hierarchy_changes = 0;

  // Destruction
  void MarkDoomed(SceneObject& object);
  void DestroyNow(SceneObject& object);
  void DestroyNow(Component& component);
  void FinishFrameDestruction(double now);

  // Routines
  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Component& owner);
  bool IsRunning(RoutineHandle handle) const;
  void ResumeDue();
  void Resume(RoutineSlot& slot);

  void RunDueDelayedCalls(double now);
  void SwitchScene(int buildIndex);
};

Engine::Internals& World();

// Real seconds until a wait or a game-time deadline is due (0 once it is, Frames::kNever when
// game time stands still or a condition is false); a frame wait is due in the next frame.
double RealSecondsUntil(const Routine::Wait& wait);
double RealSecondsUntilGameTime(double due);

}  // namespace engine
