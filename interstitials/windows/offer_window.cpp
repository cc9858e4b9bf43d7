/*
 * Builds one record's offer window as a template and ties the record to it. The shade is made
 * before the box, so the box lies over it, and the texts and the close button are children of the
 * box. Two components share that button's click: one asks for the window to close, the other
 * starts the cooldown.
 */
#include "interstitials/windows/offer_window.h"

#include "engine/ui/builders.h"
#include "interstitials/windows/interstitial_button.h"
#include "interstitials/windows/place_buttons.h"
#include "localization/custom_localize_view.h"

namespace pianino {

namespace {

using engine::Color;
using engine::SceneObject;

// The instrument screen's window colours, so that the offer reads as part of it.
constexpr Color kShade{0, 0, 0, 0.6f};
constexpr Color kFace = Color::Rgb(48, 54, 66);
constexpr Color kRing = Color::Rgb(200, 204, 212);
constexpr Color kLightInk = Color::Rgb(230, 233, 240);
constexpr Color kAccent = Color::Rgb(240, 178, 60);
// Dark, because it is drawn on the bright kAccent of the close button, while kLightInk goes on the
// dark kFace.
constexpr Color kInk = Color::Rgb(28, 31, 37);

// A label showing its bracketed key localized, made smaller where a language needs more room.
void Localize(engine::Text& label) {
  label.shrinkToFit = true;
  label.sceneObject().AddComponent<CustomLocalizeView>();
}

// `bottom` and `top` are fractions of the box's height, with a margin of 48 at either side. In the
// box of 960 by 460 the title's 0.74 to 0.94 gives a band 864 wide and 92 high.
void BoxText(SceneObject& box, const std::string& name, const std::string& key, int size,
             float bottom, float top, engine::TextAnchor alignment) {
  const auto label = engine::ui::MakeText(name, box, key, size, kLightInk);
  label.rect().SetAnchors({0, bottom}, {1, top}, {48, 0}, {-48, 0});
  label->alignment = alignment;
  Localize(*label);
}

}  // namespace

void BuildOfferWindow(SceneObject& templates, InterstitialAssets& assets, InterstitialData& record,
                      const CloseCaption& closeCaption) {
  const std::string id = record.Id() + "_window";
  engine::UiRect* window = engine::ui::MakeRect(id, templates);
  window->Stretch();
  engine::ui::MakeImage("offer_shade", window->sceneObject(), kShade).rect().Stretch();
  const auto box =
      engine::ui::MakeImage("offer_box", window->sceneObject(), Color::White(),
                            engine::Sprite::RoundedBox("offer_box", 24, kFace, kRing, 2));
  box.rect().Place({0.5f, 0.5f}, {960, 460});
  // The text hangs under the title however many lines a language takes.
  BoxText(box.object(), "offer_title", "[offer_title]", 48, 0.74f, 0.94f,
          engine::TextAnchor::MiddleCenter);
  BoxText(box.object(), "offer_text", "[offer_text]", 30, 0.3f, 0.7f,
          engine::TextAnchor::TopCenter);

  InterstitialWindow* shown = assets.AddWindow(id, window->sceneObject());
  // Set before the caption runs, so a CloseCaption can already reach the window through the
  // record.
  record.interstitialWindow = shown;
  const engine::ui::MadeButton close =
      engine::ui::MakeButton("offer_close", box.object(), "[offer_close]", Color::White(),
                             engine::Sprite::RoundedBox("offer_close", 18, kAccent));
  close.rect().Place({0.5f, 0}, {280, 72}, {0, 40});
  close.label()->color = kInk;
  close.label()->fontSize = 30;
  // A given caption runs once, at build time, on the template's label. It replaces Localize
  // altogether, so translation and shrinking to fit are then up to the caption.
  if (closeCaption) {
    closeCaption(*close.label(), record);
  } else {
    Localize(*close.label());
  }
  auto* closing = close.object().AddComponent<InterstitialButton>();
  closing->interstitialWindow = shown;
  closing->interstitialAction = InterstitialAction::Close;
  // Keeps the record's address, not its interval, so an interval changed after the build still
  // counts at the click. The record must outlive the button.
  close.object().AddComponent<TimeButton>()->interstitialData = &record;
}

}  // namespace pianino
