// The world's lifecycle: adopting objects, waking and disabling trees, and destruction at the
// end of the frame.

#include <algorithm>

#include "engine/core/internal/world.h"
#include "engine/platform/log.h"

namespace engine {

namespace {

// Visits a parent before its children, so a parent's hooks run ahead of its descendants'.
// childCount is read again at each step, so a child that a hook appends is visited in the same
// walk.
template <typename Visit>
void ForEachInTree(SceneObject& object, const Visit& visit) {
  visit(object);
  // Indexing instead of iterating: a hook may add children.
  for (int i = 0; i < object.childCount(); ++i) ForEachInTree(*object.childObject(i), visit);
}

}  // namespace

SceneObject* Engine::Internals::Adopt(std::unique_ptr<SceneObject> object) {
  objects.push_back(std::move(object));
  return objects.back().get();
}

// Brings one component up as far as its state allows, and may be called repeatedly. awoken_ is not
// cleared on disabling, so OnWake does not run again, while enable_called_ is cleared, so OnEnable
// can.
void Engine::Internals::WakeComponent(Component& component) {
  SceneObject& object = component.sceneObject();
  if (wake_holds > 0 || component.destroying_ || object.isDestroying() || !object.activeInTree())
    return;
  if (!component.awoken_) {
    // Set before the hook, so that a call back into this method from OnWake does not run it a
    // second time.
    component.awoken_ = true;
    CallHook(component, &Component::OnWake);
  }
  // The conditions are read again because OnWake may have disabled, destroyed or deactivated what
  // it runs on; a component that destroys its object while waking gets no OnEnable.
  if (component.enabled_ && !component.enable_called_ && !component.destroying_ &&
      !object.isDestroying() && object.activeInTree()) {
    component.enable_called_ = true;
    SceneObject::ComponentsChanged();
    starts_pending = true;
    CallHook(component, &Component::OnEnable);
  }
}

void Engine::Internals::Wake(SceneObject& object) {
  if (wake_holds > 0 || object.isDestroying() || !object.activeInTree()) return;
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    WakeComponent(*object.components_[i]);
  }
  for (int i = 0; i < object.childCount(); ++i) {
    SceneObject& child = *object.childObject(i);
    if (child.activeOwn()) Wake(child);
  }
}

// Routines stop even on components that were not enabled. awoken_ is left alone, so a later Wake
// brings OnEnable without a second OnWake.
void Engine::Internals::Disable(SceneObject& object) {
  ForEachInTree(object, [this](SceneObject& each) {
    for (std::size_t i = 0; i < each.components_.size(); ++i) {
      Component& component = *each.components_[i];
      StopAll(component);
      if (component.enable_called_) {
        // The walk list need not be remade for this, because ForEachComponent checks the flag at
        // each visit.
        component.enable_called_ = false;
        CallHook(component, &Component::OnDisable);
      }
    }
  });
}

// Checking activeOwn is enough because the recursion starts at the roots and stops at an inactive
// object, so the ancestors have already passed.
void Engine::Internals::CollectLive(SceneObject& object, std::vector<Component*>& live) {
  if (!object.activeOwn() || object.isDestroying()) return;
  for (const auto& component : object.components_) {
    if (component->enable_called_ && !component->destroying_) live.push_back(component.get());
  }
  for (int i = 0; i < object.childCount(); ++i) CollectLive(*object.childObject(i), live);
}

void Engine::Internals::ForEachComponent(const std::function<void(Component&)>& visit) {
  // The list is made again when it may be out of date, before anything it holds may have been
  // freed: a component is marked for destruction (a change) before it goes.
  if (walk_list == nullptr || walk_list_components != SceneObject::components_changed_ ||
      walk_list_hierarchy != hierarchy_changes) {
    // A fresh vector, not the old one refilled: a pass still running further up the stack may be
    // walking the old one.
    auto live = std::make_shared<std::vector<Component*>>();
    live->reserve(walk_list != nullptr ? walk_list->size() : 0);
    for (SceneObject* root : Engine::Current().Roots()) CollectLive(*root, *live);
    walk_list = std::move(live);
    walk_list_components = SceneObject::components_changed_;
    walk_list_hierarchy = hierarchy_changes;
  }
  // This pass keeps its own list, so that what the hooks create or destroy does not disturb
  // it; objects outlive the frame, so the pointers stay valid until its end.
  const std::shared_ptr<const std::vector<Component*>> live = walk_list;
  for (Component* component : *live) {
    if (component->enable_called_ && !component->destroying_ &&
        !component->sceneObject().isDestroying()) {
      visit(*component);
    }
  }
}

void Engine::Internals::MarkDoomed(SceneObject& object) {
  ForEachInTree(object, [](SceneObject& each) {
    each.destroying_ = true;
    for (const auto& component : each.components_) component->destroying_ = true;
    SceneObject::ComponentsChanged();
  });
}

// Works in full passes over the tree: mark, then OnDisable, then OnDestroy, then free. A parent
// with one child gives parent.OnDisable, child.OnDisable, parent.OnDestroy, child.OnDestroy.
void Engine::Internals::DestroyNow(SceneObject& object) {
  Ref<SceneObject> alive(&object);
  MarkDoomed(object);
  ForEachInTree(object, [this](SceneObject& each) {
    for (std::size_t i = 0; i < each.components_.size(); ++i) {
      Component& component = *each.components_[i];
      StopAll(component);
      std::erase_if(delayed_calls,
                    [&](const DelayedCall& call) { return call.owner == &component; });
      if (component.enable_called_) {
        component.enable_called_ = false;
        CallHook(component, &Component::OnDisable);
      }
    }
  });
  ForEachInTree(object, [](SceneObject& each) {
    for (std::size_t i = 0; i < each.components_.size(); ++i) {
      Component& component = *each.components_[i];
      if (component.awoken_) CallHook(component, &Component::OnDestroy);
    }
  });
  // A hook may have led to the object being freed already, and then nothing below may touch it.
  if (!alive) return;
  object.node().DetachFromParent();
  std::vector<const SceneObject*> tree;
  ForEachInTree(object, [&](SceneObject& each) { tree.push_back(&each); });
  // Children first, so that no object outlives its parent even for a moment.
  std::reverse(tree.begin(), tree.end());
  for (const SceneObject* each : tree) {
    auto it = std::find_if(objects.begin(), objects.end(),
                           [&](const auto& owned) { return owned.get() == each; });
    if (it != objects.end()) {
      // Moved out before the erase, so that the destructor runs at the end of this block, when
      // objects no longer holds the slot.
      std::unique_ptr<SceneObject> doomed = std::move(*it);
      objects.erase(it);
    }
  }
}

void Engine::Internals::DestroyNow(Component& component) {
  StopAll(component);
  std::erase_if(delayed_calls, [&](const DelayedCall& call) { return call.owner == &component; });
  if (component.enable_called_) {
    component.enable_called_ = false;
    CallHook(component, &Component::OnDisable);
  }
  if (component.awoken_) CallHook(component, &Component::OnDestroy);
  auto& owned = component.sceneObject().components_;
  for (std::size_t i = 0; i < owned.size(); ++i) {
    if (owned[i].get() == &component) {
      // copiers_ runs parallel to components_, so both lose index i. This one goes first because
      // erasing from owned frees the component, and component.sceneObject() could not be called
      // after that.
      component.sceneObject().copiers_.erase(component.sceneObject().copiers_.begin() + i);
      owned.erase(owned.begin() + i);
      SceneObject::ComponentsChanged();
      return;
    }
  }
}

void Engine::Internals::FinishFrameDestruction(double now) {
  for (auto it = delayed_destroys.begin(); it != delayed_destroys.end();) {
    if (it->due <= now + kTimeEpsilon) {
      if (it->object) Object::Destroy(it->object.get());
      if (it->component) Object::Destroy(it->component.get());
      it = delayed_destroys.erase(it);
    } else {
      ++it;
    }
  }
  // Destroying may run hooks that destroy more; keep going until nothing is left.
  while (!doomed_components.empty() || !doomed_objects.empty()) {
    // Swapped out first, so that hooks can add to the member lists while this batch is walked;
    // what they add waits for the next round.
    auto components = std::exchange(doomed_components, {});
    for (const Ref<Component>& component : components) {
      if (component) DestroyNow(*component);
    }
    auto objects_to_destroy = std::exchange(doomed_objects, {});
    for (const Ref<SceneObject>& object : objects_to_destroy) {
      // The Ref is empty when an earlier entry took this object along, as when a parent and then
      // its child were doomed.
      if (object) DestroyNow(*object);
    }
  }
}

}  // namespace engine
