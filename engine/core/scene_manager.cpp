/*
 * Keeps the table of registered scenes and replaces the running scene with another. A load request
 * only checks the scene and stores its index as pending; SwitchScene does the actual work when the
 * engine calls it. It destroys the old roots, runs the builder with waking held back, wakes what
 * was built and then raises the loaded event. All state lives in the engine's world, so an engine
 * must exist before these functions are used.
 */
#include "engine/core/scene_manager.h"

#include "engine/core/internal/world.h"
#include "engine/platform/debug.h"

namespace engine {

void SceneManager::RegisterScene(int buildIndex, std::string name, Builder builder) {
  // Registering an index again replaces its earlier name and builder.
  World().scenes[buildIndex] = {std::move(name), std::move(builder)};
}

void SceneManager::LoadScene(int buildIndex) {
  Engine::Internals& world = World();
  if (!world.scenes.contains(buildIndex)) {
    Debug::LogError("cannot load scene " + std::to_string(buildIndex) +
                    ": no scene is registered with that build index");
    return;
  }
  // Only one request is kept, so a later load in the same frame overrides an earlier one.
  world.pending_scene = buildIndex;
}

void SceneManager::LoadScene(std::string_view name) {
  for (const auto& [index, scene] : World().scenes) {
    // The first scene found with the name wins if several share it.
    if (scene.name == name) return LoadScene(index);
  }
  Debug::LogError("cannot load scene \"" + std::string(name) + "\": no scene has that name");
}

Scene SceneManager::GetActiveScene() {
  return World().active_scene;
}

int SceneManager::sceneCountInBuildSettings() {
  return static_cast<int>(World().scenes.size());
}

Event<const Scene&>& SceneManager::sceneLoaded() {
  return World().scene_loaded;
}

void Engine::Internals::SwitchScene(int buildIndex) {
  auto it = scenes.find(buildIndex);
  if (it == scenes.end()) {
    Debug::LogError("cannot load scene " + std::to_string(buildIndex) +
                    ": no scene is registered with that build index");
    return;
  }
  // Iterates over a copy, because destroying a root changes the list of roots.
  const std::vector<GameObject*> old_roots = roots;
  for (GameObject* root : old_roots) {
    if (!root->isPersistent()) DestroyNow(*root);
  }
  FinishFrameDestruction(Time::timeAsDouble());

  active_scene = {buildIndex, it->second.name};
  // Persistent roots are still in the list. With one left over, this is 1, and the builder's own
  // roots follow from index 1.
  const std::size_t first_new = roots.size();
  ++wake_holds;
  try {
    it->second.build();
  } catch (...) {
    // The exception ends here so that the hold below is always released. Objects built before the
    // throw stay and are woken, and the loaded event is still raised.
    Debug::LogException(std::current_exception());
  }
  --wake_holds;
  const std::vector<GameObject*> new_roots(roots.begin() + static_cast<long>(first_new),
                                           roots.end());
  for (GameObject* root : new_roots) Wake(*root);
  scene_loaded.Invoke(active_scene);
}

}  // namespace engine
