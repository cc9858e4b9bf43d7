#pragma once
// Transform: an object's place in the hierarchy, its parent and its ordered children. Every
// SceneObject has exactly one, as its first component; adding a UiRect replaces it.

#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class Transform : public Component {
 public:
  Transform() = default;
  Transform(const Transform& other) : Component(other) {}
  ~Transform() override = default;

  Transform* parent() const { return parent_; }
  // Moves this object under `parent` (null: to the scene root), as its last child.
  void SetParent(Transform* parent);
  Transform* root();

  int childCount() const { return static_cast<int>(children_.size()); }
  // The child at `index`, or null when there is none.
  Transform* GetChild(int index) const;
  // A descendant by name, or by a slash path of names below this one; inactive ones included.
  Transform* Find(std::string_view path) const;

  int order() const;
  // Clamped to the sibling range; later siblings draw over earlier ones.
  void SetOrder(int index);
  void MoveFirst() { SetOrder(0); }
  void MoveLast();

  const std::vector<Transform*>& children() const { return children_; }

 private:
  friend class SceneObject;
  friend class Engine;
  // Takes over the parent and children of the transform this one replaces.
  void TakeHierarchyFrom(Transform& old);
  void DetachFromParent();

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
