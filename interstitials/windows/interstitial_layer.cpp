/*
 * Assembles the whole interstitial layer in one call and hands back its canvas, window controller
 * and registry. Sibling order under the canvas matters: the blocker is made first and the
 * controller after it, so windows opened later lie above the overlay. Each record gets its
 * template and window first, and then the registry receives the list.
 */
#include "interstitials/windows/interstitial_layer.h"

#include "engine/ui/builders.h"
#include "interstitials/windows/block_manager.h"
#include "interstitials/windows/interstitial_analytics.h"
#include "interstitials/windows/interstitial_assets.h"
#include "interstitials/windows/offer_window.h"

namespace pianino {

namespace {

// Over the instrument screen's canvas and the start screen's.
constexpr int kDrawOrder = 100;

void BuildBlocker(engine::SceneObject& canvas) {
  engine::UiRect* holder = engine::ui::MakeRect("BlockView", canvas);
  holder->Stretch();
  holder->sceneObject().AddComponent<BlockManager>();
  // Faint, so that the player sees why a touch does nothing; it takes every pointer.
  const auto overlay =
      engine::ui::MakeImage("block_overlay", holder->sceneObject(), engine::Color{0, 0, 0, 0.25f});
  overlay.rect().Stretch();
  // Only the overlay is hidden; its holder stays active, so BlockManager and BlockView can work
  // while nothing shows.
  overlay.object().SetActiveOwn(false);
  holder->sceneObject().AddComponent<BlockView>()->view = &overlay.object();
}

}  // namespace

InterstitialLayer BuildInterstitialLayer(const std::vector<InterstitialData*>& records,
                                         const WindowBuilder& buildWindow) {
  InterstitialLayer layer;
  layer.canvas = engine::ui::MakeCanvas("Interstitials");
  layer.canvas->GetComponent<engine::Canvas>()->drawOrder = kDrawOrder;
  engine::Object::KeepAcrossScenes(layer.canvas);
  auto* assets = layer.canvas->AddComponent<InterstitialAssets>();

  BuildBlocker(*layer.canvas);
  engine::UiRect* windows = engine::ui::MakeRect("InterstitialWindowController", *layer.canvas);
  windows->Stretch();
  layer.controller = windows->sceneObject().AddComponent<InterstitialWindowController>();
  // Events sent while a window shows carry its id.
  layer.canvas->AddComponent<OfferAnalytics>();

  engine::UiRect* templates = engine::ui::MakeRect("window_templates", *layer.canvas);
  templates->Stretch();
  // Switched off before any template is built, so that components added below it do not wake in
  // the template itself.
  templates->sceneObject().SetActiveOwn(false);
  for (InterstitialData* record : records) {
    // A builder passed in serves every record; there is no fallback to the offer window for single
    // records.
    if (buildWindow) {
      buildWindow(templates->sceneObject(), *assets, *record);
    } else {
      BuildOfferWindow(templates->sceneObject(), *assets, *record);
    }
  }

  layer.container = layer.canvas->AddComponent<InterstitialContainer>();
  // Copies the pointers in the caller's order, which decides the record found if two share an id.
  layer.container->interstitialDatas = records;
  return layer;
}

}  // namespace pianino
