#include "app/instrument_scene/instrument_scene.h"

#include <string>

#include "app/instrument_scene/palette.h"
#include "engine/ui/builders.h"
#include "engine/ui/clip_area.h"
#include "interstitials/ads/desktop/desktop_ads_plugin.h"
#include "interstitials/banners/banner_space.h"
#include "interstitials/banners/bottom_banner_manager.h"

namespace pianino {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::UiRect;

constexpr float kKeyboardShare = 0.54f;  // of the screen's height, from the bottom
constexpr float kTopBarShare = 0.11f;

UiRect* Band(const std::string& name, SceneObject& canvas, float bottom, float top, Color color) {
  const engine::ui::Made<engine::Image> band = engine::ui::MakeImage(name, canvas, color);
  band.rect().SetAnchors({0, bottom}, {1, top});
  // Only what lies on a band takes pointers.
  band->takesPointer = false;
  return &band.rect();
}

}  // namespace

void BuildInstrumentScene() {
  // Texts follow the screen's height (its width on 4:3 screens); the keys stretch with its width.
  SceneObject* canvas = engine::ui::MakeCanvas("Canvas", {1920, 1080}, 1.0f);
  InstrumentScreen screen;
  screen.canvas = canvas;
  // Shows round the bands where the screen's tuning or a notch narrows them.
  Band("backdrop", *canvas, 0, 1, palette::kBackdrop);
  screen.safeArea = engine::ui::MakeRect("safe_area", *canvas);
  screen.safeArea->Stretch();
  screen.keyboardArea = Band("keyboard_area", *canvas, 0, kKeyboardShare, palette::kBackdrop);
  // Narrowed keys keep their top edge at the panel area's bottom.
  screen.keyboardArea->pivot = {0.5f, 1};
  screen.panelArea =
      Band("panel_area", *canvas, kKeyboardShare, 1 - kTopBarShare, palette::kAreaFace);
  // Closed panels wait above the area, out of sight and out of reach.
  screen.panelArea->sceneObject().AddComponent<engine::ClipArea>();
  screen.topBar = Band("top_bar", *canvas, 1 - kTopBarShare, 1, palette::kPanelFace);
  // The standard banner shows along the top edge: the bar moves down under it and the panel
  // area gives up the room, so that the keys keep their place and size.
  canvas->AddComponent<BottomBannerManager>()->bottomBannerOnEnable = BottomBannerOnEnable::Show;
  auto* bannerSpace = canvas->AddComponent<BannerSpace>();
  bannerSpace->bannerShare = RilManager::DesktopAdsPlugin::kBannerShare;
  bannerSpace->moved = {screen.topBar};
  bannerSpace->shortened = screen.panelArea;

  const KeyboardView keyboard = BuildKeyboardView(screen);
  const RecorderView recorder = BuildRecorderView(screen);
  const SongsView songs = BuildSongsView(screen, keyboard);
  const RecordsView records = BuildRecordsView(screen);
  const ChordsView chords = BuildChordsView(screen, keyboard, songs);
  const PanelsView panels = BuildPanelsView(screen, songs, records, chords);
  PlaceInterstitialMarks(recorder, songs, panels);
  const BarControl midi = BuildMidiView(screen);
  BuildPracticeView(screen, keyboard, songs, panels);
  BuildAnalyticsView(songs, panels);
  const BarControl help = BuildHelpView(screen, keyboard);  // last, so that it shows over all
  BuildScreenFit(screen, keyboard, recorder, panels, midi, help);
}

}  // namespace pianino
