/*
 * Keeps the registered scenes and carries out the change from one to another. Switch only checks
 * the request and records it, so a second request made before the change replaces the first.
 * SwitchScene then does the work in a fixed order: destroy, build, wake, announce.
 */
#include "engine/core/scenes.h"

#include "engine/core/internal/world.h"
#include "engine/core/main_thread.h"
#include "engine/platform/log.h"

namespace engine {

void Scenes::Register(int buildIndex, std::string name, Builder builder) {
  PIANINO_ASSERT_MAIN_THREAD();
  World().scenes[buildIndex] = {std::move(name), std::move(builder)};
}

void Scenes::Switch(int buildIndex) {
  PIANINO_ASSERT_MAIN_THREAD();
  Engine::Internals& world = World();
  if (!world.scenes.contains(buildIndex)) {
    Log::Error("cannot load scene " + std::to_string(buildIndex) +
               ": no scene is registered with that build index");
    return;
  }
  world.pending_scene = buildIndex;
}

void Scenes::Switch(std::string_view name) {
  PIANINO_ASSERT_MAIN_THREAD();
  for (const auto& [index, scene] : World().scenes) {
    if (scene.name == name) return Switch(index);
  }
  Log::Error("cannot load scene \"" + std::string(name) + "\": no scene has that name");
}

Scene Scenes::current() {
  return World().active_scene;
}

int Scenes::count() {
  return static_cast<int>(World().scenes.size());
}

Event<const Scene&>& Scenes::onSwitched() {
  return World().scene_loaded;
}

void Engine::Internals::SwitchScene(int buildIndex) {
  auto it = scenes.find(buildIndex);
  if (it == scenes.end()) {
    Log::Error("cannot load scene " + std::to_string(buildIndex) +
               ": no scene is registered with that build index");
    return;
  }
  // The loop walks a copy, so changes to roots during destruction cannot disturb it.
  const std::vector<SceneObject*> old_roots = roots;
  for (SceneObject* root : old_roots) {
    if (!root->isKeptAcrossScenes()) DestroyNow(*root);
  }
  FinishFrameDestruction(Time::timeAsDouble());

  // Set before the build, so a builder that asks for the current scene gets the new one.
  active_scene = {buildIndex, it->second.name};
  // Create appends to roots, so with two kept roots the new ones start at index 2.
  const std::size_t first_new = roots.size();
  ++wake_holds;
  try {
    it->second.build();
  } catch (...) {
    // A failed builder does not stop the switch: the objects it made before throwing still wake,
    // and the event is still raised.
    Log::Exception(std::current_exception());
  }
  --wake_holds;
  const std::vector<SceneObject*> new_roots(roots.begin() + static_cast<long>(first_new),
                                            roots.end());
  // Waking may create further roots, which would invalidate iterators into roots itself; hence the
  // separate list.
  for (SceneObject* root : new_roots) Wake(*root);
  scene_loaded.Invoke(active_scene);
}

}  // namespace engine
