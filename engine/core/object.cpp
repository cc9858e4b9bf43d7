/*
 * Destroys, clones and keeps scene objects in the current engine's world. Destroy removes nothing
 * itself: it marks and queues an immediate request, and files a delayed one with its due time.
 * Cloning takes two passes, because a reference may point at a part of the tree that is copied
 * later: CopyTree builds the copies and fills the map, then Clone remaps the copied components
 * with the finished map.
 */
#include "engine/core/object.h"

#include "engine/core/internal/world.h"
#include "engine/core/main_thread.h"
#include "engine/platform/log.h"

namespace engine {

SceneObject* Object::CopyTree(const SceneObject& original, Node* parent, CopyMap& copies,
                              std::vector<Component*>& copied) {
  SceneObject* copy = SceneObject::Create(original.name(), parent);
  copy->SetActiveOwn(original.activeOwn());
  copies.Add(&original, copy);
  const auto& components = original.components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    const Component& component = *components[i];
    const SceneObject::Copier& copier = original.copiers_[i];
    // AddComponent leaves the copier empty for a type that cannot be copied. Such a component is
    // logged and left out, and the rest of the tree is still copied.
    if (!copier) {
      Log::Error("cannot copy a component of " + original.name() +
                 ": its type is not copy-constructible");
      continue;
    }
    // The copied node comes first and replaces the one Create made; later components are appended
    // in their original order.
    Component* made = copy->Attach(copier(component), copier);
    copies.Add(&component, made);
    copied.push_back(made);
  }
  for (int i = 0; i < original.childCount(); ++i) {
    CopyTree(*original.childObject(i), &copy->node(), copies, copied);
  }
  return copy;
}

void Object::Destroy(SceneObject* object, float delaySeconds) {
  PIANINO_ASSERT_MAIN_THREAD();
  if (object == nullptr || object->isDestroying()) return;
  Engine::Internals& world = World();
  if (delaySeconds > 0.0f) {
    // The object is not marked yet, so isDestroying() stays false during the delay. At time 2.0 a
    // delay of 0.5 is filed as due at 2.5.
    world.delayed_destroys.push_back({object, nullptr, Time::timeAsDouble() + delaySeconds});
    return;
  }
  world.MarkDoomed(*object);
  world.doomed_objects.emplace_back(object);
}

void Object::Destroy(Component* component, float delaySeconds) {
  PIANINO_ASSERT_MAIN_THREAD();
  if (component == nullptr || component->destroying_) return;
  // node() casts the first component without a check, so an object must not lose its node.
  if (dynamic_cast<Node*>(component) != nullptr) {
    Log::Error("cannot destroy the node of " + component->name() + ": destroy its object instead");
    return;
  }
  Engine::Internals& world = World();
  if (delaySeconds > 0.0f) {
    world.delayed_destroys.push_back({nullptr, component, Time::timeAsDouble() + delaySeconds});
    return;
  }
  component->destroying_ = true;
  // Remembered lookups may still name this component, although GetComponent skips destroying ones
  // when it searches.
  SceneObject::ComponentsChanged();
  world.doomed_components.emplace_back(component);
}

SceneObject* Object::Clone(const SceneObject& original, Node* parent) {
  PIANINO_ASSERT_MAIN_THREAD();
  Engine::Internals& world = World();
  CopyMap copies;
  std::vector<Component*> copied;
  // Create and Attach would otherwise wake parts of the copy before their references are remapped.
  ++world.wake_holds;
  SceneObject* copy = CopyTree(original, parent, copies, copied);
  --world.wake_holds;
  copy->SetName(original.name() + "(Clone)");
  for (Component* component : copied) component->RemapReferences(copies);
  world.Wake(*copy);
  return copy;
}

void Object::KeepAcrossScenes(SceneObject* object) {
  PIANINO_ASSERT_MAIN_THREAD();
  if (object == nullptr) return;
  SceneObject* root = object;
  while (root->parentObject() != nullptr) root = root->parentObject();
  // isKeptAcrossScenes reads the flag on the root alone, so keeping a child keeps its whole tree.
  root->persistent_ = true;
  World().HierarchyChanged();  // the kept roots walk after the scene's
}

}  // namespace engine
