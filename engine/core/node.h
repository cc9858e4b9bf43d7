#pragma once
// Node: an object's place in the hierarchy, its parent and its ordered children. Every
// SceneObject has exactly one, as its first component; adding a UiRect replaces it.

#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class Node : public Component {
 public:
  Node() = default;
  Node(const Node& other) : Component(other) {}
  ~Node() override = default;

  Node* parent() const { return parent_; }
  // Moves this object under `parent` (null: to the scene root), as its last child.
  void SetParent(Node* parent);
  Node* root();

  int childCount() const { return static_cast<int>(children_.size()); }
  // The child at `index`, or null when there is none.
  Node* GetChild(int index) const;
  // A descendant by name, or by a slash path of names below this one; inactive ones included.
  Node* Find(std::string_view path) const;

  int order() const;
  // Clamped to the sibling range; later siblings draw over earlier ones.
  void SetOrder(int index);
  void MoveFirst() { SetOrder(0); }
  void MoveLast();

  const std::vector<Node*>& children() const { return children_; }

 private:
  friend class SceneObject;
  friend class Engine;
  // Takes over the parent and children of the node this one replaces.
  void TakeHierarchyFrom(Node& old);
  void DetachFromParent();

  Node* parent_ = nullptr;
  std::vector<Node*> children_;
};

}  // namespace engine
