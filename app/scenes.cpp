#include "app/scenes.h"

#include <charconv>
#include <functional>

#include "app/gallery_scene.h"
#include "app/instrument_scene/instrument_scene.h"
#include "app/instrument_scene/palette.h"
#include "engine/core/scene_object.h"
#include "engine/core/scenes.h"
#include "engine/platform/start_timeline.h"
#include "interstitials/config/shipped_interstitials.h"
#include "interstitials/cross_promo/cross_promo_window_template.h"
#include "interstitials/notifications/alert_view_builder.h"
#include "interstitials/offers/app_windows.h"
#include "interstitials/scheduler/interstitial_scheduler.h"
#include "interstitials/windows/interstitial_layer.h"
#include "services/date_time_utc_request_manager.h"
#include "startup/oru_resources_manager.h"
#include "startup/scene_custom_code.h"

namespace pianino {

namespace {

// The plugin host's scene, with the start screen in the instrument screen's colours (so that one
// gives way to the other calmly), the server time, the interstitials' configuration and
// scheduler, their windows over every screen with the cross-promotion's, and the no-connection
// alert: they stay for the app's life.
void BuildFirstScene() {
  BuildSceneCustomCode({"Pianino", palette::kPanelFace, palette::kLightInk, palette::kAccent,
                        palette::kControlFace});
  engine::SceneObject::Create("DateTimeUTCRequestManager")
      ->AddComponent<DateTimeUTCRequestManager>()
      ->requestThroughAsync = true;
  AddInterstitialScheduler();
  AddCrossPromotion(
      BuildInterstitialLayer(ShippedInterstitials(), WithCrossPromoWindow(BuildAppWindow)));
  BuildAlertView();
}

struct SceneEntry {
  int buildIndex;
  std::string_view name;
  void (*build)();
  std::string_view timedAs;  // the phase of the start that building it is
};

// The instrument screen takes build index 1. The gallery is a tool for looking at the toolkit,
// reached only by --scene, so it sits far from the scenes the app moves between.
constexpr SceneEntry kScenes[] = {
    // The plugin host lives here and moves on to the instrument screen once the remote
    // configuration is ready.
    {0, OruResourcesManager::CUSTOM_CODE_SCENE_NAME, BuildFirstScene, "first scene building"},
    {kInstrumentSceneIndex, kInstrumentSceneName, BuildInstrumentScene,
     "instrument scene building"},
    {100, "UiGallery", BuildGalleryScene, "gallery scene building"},
};

}  // namespace

void RegisterScenes() {
  static_assert(OruResourcesManager::kInstrumentSceneBuildIndex == kInstrumentSceneIndex);
  for (const SceneEntry& scene : kScenes) {
    engine::Scenes::Register(scene.buildIndex, std::string(scene.name), [&scene] {
      const engine::StartPhase phase(scene.timedAs);
      scene.build();
    });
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

std::string DescribeScenes() {
  std::string list;
  for (const SceneEntry& scene : kScenes) {
    if (!list.empty()) list += ", ";
    list += std::to_string(scene.buildIndex) + " " + std::string(scene.name);
  }
  return list;
}

}  // namespace pianino
