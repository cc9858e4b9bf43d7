/*
 * Creates scene objects, attaches their components and answers questions about paths, hierarchy
 * and activity. The hierarchy lives in the nodes: parent and child queries go through node(), so
 * Create attaches a Node before it places the object. An object counts as active only if it and
 * its ancestors all have their own flag set, and a change of that flag reaches the world only when
 * it alters this combined state.
 */
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/internal/world.h"
#include "engine/core/main_thread.h"
#include "engine/core/node.h"
#include "engine/platform/log.h"

namespace engine {

namespace {

// Whether the names from `object` upwards end with the names of `path`, and, when it is
// anchored, reach a root there.
bool PathMatches(const SceneObject& object, std::string_view path) {
  const bool anchored = path.starts_with('/');
  if (anchored) path.remove_prefix(1);
  const SceneObject* at = &object;
  while (true) {
    // Names are compared from the last one upwards. For "/menu/ok" the object must be named "ok"
    // and its parent "menu", and that parent must be a root.
    const std::size_t slash = path.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Running out of ancestors while names remain is a mismatch.
    if (at == nullptr || at->name() != last) return false;
    if (slash == std::string_view::npos) return !anchored || at->parentObject() == nullptr;
    path = path.substr(0, slash);
    at = at->parentObject();
  }
}

SceneObject* FindInTree(SceneObject& object, std::string_view path) {
  // Leaving an inactive object skips its whole subtree, so whatever is found is active in the
  // hierarchy without a walk back up.
  if (!object.activeOwn() || object.isDestroying()) return nullptr;
  if (PathMatches(object, path)) return &object;
  for (int i = 0; i < object.childCount(); ++i) {
    if (SceneObject* found = FindInTree(*object.childObject(i), path)) return found;
  }
  return nullptr;
}

}  // namespace

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(std::string name, Node* parent) {
  PIANINO_ASSERT_MAIN_THREAD();
  Engine::Internals& world = World();
  // The constructor is private, so make_unique could not call it.
  SceneObject* object = world.Adopt(std::unique_ptr<SceneObject>(new SceneObject(std::move(name))));
  {
    // The node wakes with the object's other components, not on its own.
    ++world.wake_holds;
    object->AddComponent<Node>();
    --world.wake_holds;
  }
  if (parent != nullptr) {
    object->node().SetParent(parent);
  } else {
    world.roots.push_back(object);
  }
  // Waking comes after placement, when the object's ancestors are known.
  world.Wake(*object);
  return object;
}

SceneObject* SceneObject::Find(std::string_view path) {
  PIANINO_ASSERT_MAIN_THREAD();
  if (path.empty()) return nullptr;
  for (SceneObject* root : Engine::Current().Roots()) {
    if (SceneObject* found = FindInTree(*root, path)) return found;
  }
  return nullptr;
}

bool SceneObject::activeInTree() const {
  for (const SceneObject* at = this; at != nullptr; at = at->parentObject()) {
    if (!at->active_self_) return false;
  }
  return true;
}

void SceneObject::SetActiveOwn(bool active) {
  PIANINO_ASSERT_MAIN_THREAD();
  if (active == active_self_) return;
  const SceneObject* parent = parentObject();
  // Under an inactive parent the flag is only stored, since the object is inactive either way. It
  // takes effect when the ancestors become active.
  const bool parent_active = parent == nullptr || parent->activeInTree();
  active_self_ = active;
  if (!parent_active || destroying_) return;
  if (active) {
    World().Wake(*this);
  } else {
    World().Disable(*this);
  }
}

bool SceneObject::isKeptAcrossScenes() const {
  const SceneObject* root = this;
  while (root->parentObject() != nullptr) root = root->parentObject();
  return root->persistent_;
}

Node& SceneObject::node() const {
  // The cast is unchecked: components_ must not be empty, and its first entry must be a Node.
  return static_cast<Node&>(*components_.front());
}

SceneObject* SceneObject::parentObject() const {
  const Node* parent = node().parent();
  return parent == nullptr ? nullptr : &parent->sceneObject();
}

int SceneObject::childCount() const {
  return node().childCount();
}

SceneObject* SceneObject::childObject(int index) const {
  Node* child = node().GetChild(index);
  return child == nullptr ? nullptr : &child->sceneObject();
}

Component* SceneObject::Attach(std::unique_ptr<Component> component, Copier copier) {
  PIANINO_ASSERT_MAIN_THREAD();
  component->scene_object_ = this;
  // The raw pointer is taken now because the unique_ptr is moved from below.
  Component* attached = component.get();
  // Remembered null answers count too: the new component may be the one an earlier lookup missed.
  ComponentsChanged();
  if (auto* replacement = dynamic_cast<Node*>(attached); replacement && !components_.empty()) {
    // A second node (a UiRect) takes the first one's place and its hierarchy.
    replacement->TakeHierarchyFrom(node());
    // This assignment destroys the old node, so its hierarchy has to be taken over before it.
    components_.front() = std::move(component);
    copiers_.front() = std::move(copier);
  } else {
    components_.push_back(std::move(component));
    // CopyTree reads both vectors with the same index, so every component needs an entry here,
    // even an empty one.
    copiers_.push_back(std::move(copier));
  }
  // By now the component is in the list, so lookups made while it wakes can find it.
  World().WakeComponent(*attached);
  return attached;
}

}  // namespace engine
