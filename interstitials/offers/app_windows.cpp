/*
 * Builds the window templates for the interstitial records and registers them with the assets.
 * BuildAppWindow chooses by record id between the video window made here and the general offer
 * window, then adds the banner handling to whichever was built. Both kinds get their button
 * caption through ShowCaption, called directly for the video and passed as a callback for offers.
 * The components keep plain pointers to the record, which must therefore outlive the windows.
 */
#include "interstitials/offers/app_windows.h"

#include "engine/ui/builders.h"
#include "interstitials/banners/bottom_banner_manager.h"
#include "interstitials/config/shipped_interstitials.h"
#include "interstitials/offers/example_ads_window.h"
#include "interstitials/offers/offer_button_text.h"
#include "interstitials/windows/offer_window.h"

namespace pianino {

namespace {

using engine::Color;
using engine::SceneObject;

// A video plays on black; the button stays readable over whatever the network draws.
constexpr Color kScreen{0, 0, 0, 0.92f};
constexpr Color kPlaceholder = Color::Rgb(24, 26, 30);
constexpr Color kButtonFace = Color::Rgb(230, 233, 240);
constexpr Color kButtonInk = Color::Rgb(28, 31, 37);

// The record is set only after AddComponent returns, while OfferButtonText reads it on waking. The
// label must therefore not wake during this call, or it would find no record and stay without its
// caption.
void ShowCaption(engine::Text& label, const InterstitialData& record) {
  label.shrinkToFit = true;
  label.sceneObject().AddComponent<OfferButtonText>()->interstitialData = &record;
}

}  // namespace

void BuildVideoAdWindow(SceneObject& templates, InterstitialAssets& assets,
                        InterstitialData& record) {
  // The same id names the template object and its entry in the assets: a record "video_ad" gives
  // "video_ad_window".
  const std::string id = record.Id() + "_window";
  engine::UiRect* window = engine::ui::MakeRect(id, templates);
  window->Stretch();
  engine::ui::MakeImage("video_screen", window->sceneObject(), kScreen).rect().Stretch();
  const auto placeholder =
      engine::ui::MakeImage("video_placeholder", window->sceneObject(), kPlaceholder);
  placeholder.rect().Place({0.5f, 0.5f}, {1280, 720});

  // The button is made with an empty text because ShowCaption supplies it from the record.
  const engine::ui::MadeButton close =
      engine::ui::MakeButton("video_close", window->sceneObject(), "", Color::White(),
                             engine::Sprite::RoundedBox("video_close", 18, kButtonFace));
  close.rect().Place({1, 0}, {320, 72}, {-48, 48});
  close.label()->color = kButtonInk;
  close.label()->fontSize = 30;
  ShowCaption(*close.label(), record);

  auto* content = window->sceneObject().AddComponent<ExampleAdsWindow>();
  content->interstitialData = &record;
  // Both references point into the template; ExampleAdsWindow::RemapReferences turns them to the
  // matching objects when the window is copied.
  content->closeButton = close;
  content->simulationWindow = &placeholder.object();
  // BuildAppWindow dereferences interstitialWindow as soon as this function returns, so it must be
  // set here.
  record.interstitialWindow = assets.AddWindow(id, window->sceneObject());
}

void BuildAppWindow(SceneObject& templates, InterstitialAssets& assets, InterstitialData& record) {
  if (record.Id() == kVideoAdId) {
    BuildVideoAdWindow(templates, assets, record);
  } else {
    BuildOfferWindow(templates, assets, record, ShowCaption);
  }
  // A full-screen window has no room for the banner; closing it puts back what it found.
  record.interstitialWindow->windowTemplate()->AddComponent<BottomBannerManager>();
}

}  // namespace pianino
