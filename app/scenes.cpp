#include "app/scenes.h"

#include <charconv>
#include <functional>

#include "app/gallery_scene.h"
#include "app/instrument_scene/instrument_scene.h"
#include "engine/core/scene_manager.h"

namespace pianino {

namespace {

// Scene 0 starts the app; the plugin host will live on its one object. Until it does, the app
// goes straight on to the instrument screen, as the host will once it is ready.
void BuildCustomCodeScene() {
  engine::SceneManager::LoadScene(kInstrumentSceneIndex);
}

struct SceneEntry {
  int buildIndex;
  std::string_view name;
  void (*build)();
};

// The instrument screen takes build index 1. The gallery is a tool for looking at the toolkit,
// reached only by --scene, so it sits far from the scenes the app moves between.
constexpr SceneEntry kScenes[] = {
    {0, "SceneCustomCode", BuildCustomCodeScene},
    {kInstrumentSceneIndex, kInstrumentSceneName, BuildInstrumentScene},
    {100, "UiGallery", BuildGalleryScene},
};

}  // namespace

void RegisterScenes() {
  for (const SceneEntry& scene : kScenes) {
    engine::SceneManager::RegisterScene(scene.buildIndex, std::string(scene.name), scene.build);
  }
}

std::optional<int> FindScene(std::string_view indexOrName) {
  int index = -1;
  const char* end = indexOrName.data() + indexOrName.size();
  const bool numeric = std::from_chars(indexOrName.data(), end, index).ptr == end;
  for (const SceneEntry& scene : kScenes) {
    if (numeric ? scene.buildIndex == index : scene.name == indexOrName) return scene.buildIndex;
  }
  return std::nullopt;
}

}  // namespace pianino
