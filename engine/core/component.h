#pragma once
// Component: behaviour attached to a SceneObject. The engine calls its hooks:
//   OnWake     once, when its object is first active in the tree (or when added to one)
//   OnEnable   after OnWake, and whenever the component or its object becomes enabled again
//   Start      once, before its first Update
//   FixedStep  every fixed step; Update every frame; OnOverlay when the overlay draws
//   OnDisable  when the component or its object is disabled, or before it is destroyed
//   OnDestroy  when it is destroyed (only if it woke)
//   OnQuit     when the application quits, before everything is destroyed
// A component whose object is being destroyed gets no hook but OnDisable and OnDestroy. What a
// hook throws is logged and goes no further. Main thread only.

#include <functional>
#include <string>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

// Maps the objects of an original to those of its copy, for components that point inside their
// own template and must point inside the copy instead.
class CopyMap {
 public:
  void Add(const Object* original, Object* copy) { copies_[original] = copy; }
  template <typename T>
  T* Map(T* original) const {
    auto it = copies_.find(original);
    return it == copies_.end() ? original : static_cast<T*>(it->second);
  }

 private:
  std::unordered_map<const Object*, Object*> copies_;
};

class Component : public Object {
 public:
  Component() = default;
  // A copy keeps the fields of a component but none of its attachment or lifecycle state.
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override;

  SceneObject& sceneObject() const { return *scene_object_; }
  Node& node() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isLive() const;

  template <typename T>
  T* GetComponent() const;
  template <typename T>
  T* FindInParents() const;

  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Calls `call` after `delaySeconds` of game time, also while the object is inactive; `name`
  // identifies the call for CancelCallLater and IsCallPending.
  void CallLater(std::string name, float delaySeconds, std::function<void()> call);
  void CancelCallLater(const std::string& name);
  bool IsCallPending(const std::string& name) const;

  virtual void OnWake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedStep() {}
  virtual void Update() {}
  virtual void OnOverlay() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnQuit() {}

  // After Clone copied this component, points references into the original's tree at the
  // copy's.
  virtual void RemapReferences(const CopyMap&) {}

 private:
  friend class SceneObject;
  friend class Engine;
  friend class Object;

  SceneObject* scene_object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enable_called_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroying_ = false;
};

}  // namespace engine

// Completes the templates above.
#include "engine/core/scene_object.h"
