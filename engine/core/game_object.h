#pragma once
// GameObject: a named node of a scene with components. The engine owns every object; code holds
// plain pointers within a frame (destruction waits for the frame's end) and Ref<GameObject> across
// frames. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class Transform;

class GameObject final : public Object {
 public:
  // A new active object at the root of the active scene, or the last child of `parent`.
  static GameObject* Create(std::string name, Transform* parent = nullptr);

  // The first object active in the hierarchy, in scene order, named `path`; a path with slashes
  // ("panel/row_0/major") names an object by its last names, and a leading slash anchors it at a
  // scene root. Null when none.
  static GameObject* Find(std::string_view path);

  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool activeSelf() const { return active_self_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  // True from Destroy until the object is gone at the end of the frame.
  bool isDestroying() const { return destroying_; }
  // Whether the object survives scene loads.
  bool isPersistent() const;

  Transform& transform() const;

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args);
  template <typename T>
  T* GetComponent() const;
  template <typename T>
  std::vector<T*> GetComponents() const;
  // On this object or the nearest ancestor that has one.
  template <typename T>
  T* GetComponentInParent() const;
  // On this object or the first descendant, depth first, that has one.
  template <typename T>
  T* GetComponentInChildren() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  GameObject* parentObject() const;
  int childCount() const;
  GameObject* childObject(int index) const;

 private:
  friend class Engine;
  friend class Object;
  friend class Transform;
  using Copier = std::function<std::unique_ptr<Component>(const Component&)>;

  explicit GameObject(std::string name);
  Component* Attach(std::unique_ptr<Component> component, Copier copier);

  std::string name_;
  bool active_self_ = true;
  bool destroying_ = false;
  bool persistent_ = false;                             // meaningful on roots
  std::vector<std::unique_ptr<Component>> components_;  // [0] is the transform
  std::vector<Copier> copiers_;                         // parallel to components_
};

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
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
T* GameObject::GetComponent() const {
  for (const auto& component : components_) {
    if (auto* match = dynamic_cast<T*>(component.get()); match && !component->destroying_) {
      return match;
    }
  }
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& component : components_) {
    if (auto* match = dynamic_cast<T*>(component.get()); match && !component->destroying_) {
      found.push_back(match);
    }
  }
  return found;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* at = this; at != nullptr; at = at->parentObject()) {
    if (T* found = at->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <typename T>
T* GameObject::GetComponentInChildren() const {
  if (T* found = GetComponent<T>()) return found;
  for (int i = 0; i < childCount(); ++i) {
    if (T* found = childObject(i)->GetComponentInChildren<T>()) return found;
  }
  return nullptr;
}

}  // namespace engine

namespace engine {
template <typename T>
T* Component::GetComponent() const {
  return game_object_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInParent() const {
  return game_object_->GetComponentInParent<T>();
}
}  // namespace engine

#include "engine/core/transform.h"
