#pragma once
// SceneObject: a named node of a scene with components. The engine owns every object; code holds
// plain pointers within a frame (destruction waits for the frame's end) and Ref<SceneObject> across
// frames. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class Node;

class SceneObject final : public Object {
 public:
  // A new active object at the root of the active scene, or the last child of `parent`.
  static SceneObject* Create(std::string name, Node* parent = nullptr);

  // The first object active in the hierarchy, in scene order, named `path`; a path with slashes
  // ("panel/row_0/major") names an object by its last names, and a leading slash anchors it at a
  // scene root. Null when none.
  static SceneObject* Find(std::string_view path);

  ~SceneObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool activeOwn() const { return active_self_; }
  bool activeInTree() const;
  void SetActiveOwn(bool active);

  // True from Destroy until the object is gone at the end of the frame.
  bool isDestroying() const { return destroying_; }
  // Whether the object survives scene loads.
  bool isKeptAcrossScenes() const;

  Node& node() const;

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args);
  template <typename T>
  T* GetComponent() const;
  template <typename T>
  std::vector<T*> GetComponents() const;
  // On this object or the nearest ancestor that has one.
  template <typename T>
  T* FindInParents() const;
  // On this object or the first descendant, depth first, that has one.
  template <typename T>
  T* FindInChildren() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  SceneObject* parentObject() const;
  int childCount() const;
  SceneObject* childObject(int index) const;

 private:
  friend class Engine;
  friend class Object;
  friend class Node;
  using Copier = std::function<std::unique_ptr<Component>(const Component&)>;

  explicit SceneObject(std::string name);
  Component* Attach(std::unique_ptr<Component> component, Copier copier);
  // Some object's components came, went or started being destroyed: every object's remembered
  // lookups are forgotten.
  static void ComponentsChanged() { ++components_changed_; }

  // GetComponent's answers by type (null ones too), valid while components_changed_ is as it was
  // when they were found: the frame's walks ask each object for the same types again and again.
  struct FoundComponent {
    const std::type_info* type;
    void* component;  // the T* found, or null
  };
  static inline std::uint64_t components_changed_ = 0;
  mutable std::vector<FoundComponent> found_;
  mutable std::uint64_t found_while_ = 0;

  std::string name_;
  bool active_self_ = true;
  bool destroying_ = false;
  bool persistent_ = false;                             // meaningful on roots
  std::vector<std::unique_ptr<Component>> components_;  // [0] is the node
  std::vector<Copier> copiers_;                         // parallel to components_
};

template <typename T, typename... Args>
T* SceneObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent takes components");
  Copier copier;
  if constexpr (std::is_copy_constructible_v<T>) {
    copier = [](const Component& original) -> std::unique_ptr<Component> {
      return std::make_unique<T>(static_cast<const T&>(original));
    };
  }
  return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...), copier));
}

template <typename T>
T* SceneObject::GetComponent() const {
  if (found_while_ != components_changed_) {
    found_.clear();
    found_while_ = components_changed_;
  }
  for (const FoundComponent& found : found_) {
    if (found.type == &typeid(T)) return static_cast<T*>(found.component);
  }
  T* match = nullptr;
  for (const auto& component : components_) {
    match = dynamic_cast<T*>(component.get());
    if (match != nullptr && !component->destroying_) break;
    match = nullptr;
  }
  found_.push_back({&typeid(T), match});
  return match;
}

template <typename T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& component : components_) {
    if (auto* match = dynamic_cast<T*>(component.get()); match && !component->destroying_) {
      found.push_back(match);
    }
  }
  return found;
}

template <typename T>
T* SceneObject::FindInParents() const {
  for (const SceneObject* at = this; at != nullptr; at = at->parentObject()) {
    if (T* found = at->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <typename T>
T* SceneObject::FindInChildren() const {
  if (T* found = GetComponent<T>()) return found;
  for (int i = 0; i < childCount(); ++i) {
    if (T* found = childObject(i)->FindInChildren<T>()) return found;
  }
  return nullptr;
}

}  // namespace engine

namespace engine {
template <typename T>
T* Component::GetComponent() const {
  return scene_object_->GetComponent<T>();
}
template <typename T>
T* Component::FindInParents() const {
  return scene_object_->FindInParents<T>();
}
}  // namespace engine

#include "engine/core/node.h"
