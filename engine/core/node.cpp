/*
 * Keeps both sides of the hierarchy's links in step: a node's parent_, and the list that holds it,
 * which is its parent's children_ or the world's roots. Changes are reported through
 * HierarchyChanged, so that the next walk remakes its list of components. Moving to a new parent
 * also wakes or disables the tree when the move changes whether it is active.
 */
#include "engine/core/node.h"

#include <algorithm>

#include "engine/core/internal/world.h"
#include "engine/core/main_thread.h"

namespace engine {

namespace {
// The list this node sits in: its parent's children or the scene roots.
template <typename List>
int IndexIn(const List& list, const void* item) {
  auto it = std::find(list.begin(), list.end(), item);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// Erases first, so the index counts positions among the other items. In a, b, c, moving a to 3
// clamps to 2 and gives b, c, a. The item must be in the list.
template <typename List, typename Item>
void MoveWithin(List& list, Item item, int index) {
  list.erase(std::find(list.begin(), list.end(), item));
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, item);
}
}  // namespace

void Node::DetachFromParent() {
  World().HierarchyChanged();
  if (parent_ != nullptr) {
    std::erase(parent_->children_, this);
    parent_ = nullptr;
  } else {
    std::erase(World().roots, &sceneObject());
  }
}

void Node::SetParent(Node* parent) {
  PIANINO_ASSERT_MAIN_THREAD();
  if (parent == parent_) return;
  for (Node* at = parent; at != nullptr; at = at->parent_) {
    if (at == this) return;  // would make a cycle
  }
  SceneObject& object = sceneObject();
  // Compared with the state after the move, so that a move between two active parents runs no
  // hooks. The hooks come last and see the finished links.
  const bool was_active = object.activeInTree();
  DetachFromParent();
  parent_ = parent;
  if (parent != nullptr) {
    parent->children_.push_back(this);
  } else {
    World().roots.push_back(&object);
  }
  World().HierarchyChanged();
  const bool is_active = object.activeInTree();
  if (was_active && !is_active) World().Disable(object);
  if (!was_active && is_active) World().Wake(object);
}

Node* Node::root() {
  Node* at = this;
  while (at->parent_ != nullptr) at = at->parent_;
  return at;
}

Node* Node::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[index];
}

// A path part matches direct children only. When the rest of the path fails under one child, later
// siblings of the same name are still tried.
Node* Node::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (Node* child : children_) {
    if (child->sceneObject().name() != first) continue;
    if (slash == std::string_view::npos) return child;
    if (Node* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

int Node::order() const {
  return parent_ != nullptr ? IndexIn(parent_->children_, this)
                            : IndexIn(World().roots, &sceneObject());
}

void Node::SetOrder(int index) {
  PIANINO_ASSERT_MAIN_THREAD();
  World().HierarchyChanged();
  if (parent_ != nullptr) {
    MoveWithin(parent_->children_, this, index);
  } else {
    MoveWithin(World().roots, &sceneObject(), index);
  }
}

void Node::MoveLast() {
  PIANINO_ASSERT_MAIN_THREAD();
  SetOrder(parent_ != nullptr ? parent_->childCount() : static_cast<int>(World().roots.size()));
}

void Node::TakeHierarchyFrom(Node& old) {
  World().HierarchyChanged();
  parent_ = old.parent_;
  children_ = std::move(old.children_);
  for (Node* child : children_) child->parent_ = this;
  // Takes the old node's slot, which keeps the sibling order. A root needs no such step, since
  // roots holds scene objects, not nodes.
  if (parent_ != nullptr)
    std::replace(parent_->children_.begin(), parent_->children_.end(), &old, this);
  old.parent_ = nullptr;
}

}  // namespace engine
