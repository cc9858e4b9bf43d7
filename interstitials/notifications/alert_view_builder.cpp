/*
 * Builds the alert in code: a canvas with a high draw order, a dark window with a label near the
 * bottom edge, and an AlertView that is given the window to show and hide.
 */
#include "interstitials/notifications/alert_view_builder.h"

#include "engine/ui/builders.h"
#include "interstitials/notifications/alert_view.h"
#include "localization/text_for.h"

namespace pianino {

namespace {

// Over the screens and the windows they open, as a system toast is.
constexpr int kAlertDrawOrder = 2000;
constexpr engine::Point kWindowSize{900.0f, 140.0f};  // canvas units
constexpr float kWindowLift = 160.0f;                 // from the bottom edge, canvas units
constexpr int kFontSize = 44;

}  // namespace

AlertView& BuildAlertView() {
  engine::SceneObject* canvas = engine::ui::MakeCanvas("AlertView");
  canvas->GetComponent<engine::Canvas>()->drawOrder = kAlertDrawOrder;
  auto window = engine::ui::MakeImage("WindowNoConnection", *canvas,
                                      engine::Color{0.12f, 0.12f, 0.16f, 0.92f});
  // Anchor and pivot are both the middle of the bottom edge, so the window spans heights 160 to
  // 160 + 140 = 300 and stays centred at any canvas width.
  window.rect().SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  window.rect().pivot = {0.5f, 0.0f};
  window.rect().size = kWindowSize;
  window.rect().offset = {0.0f, kWindowLift};
  window->takesPointer = false;
  engine::ui::MakeText("label", window.object(), TextFor("no_connection", "No internet connection"),
                       kFontSize);
  window.object().SetActiveOwn(false);

  // Put on the canvas and not on the window, so that hiding the window leaves the view's own
  // object active.
  auto* alert = canvas->AddComponent<AlertView>();
  alert->WindowNoConnection = &window.object();
  return *alert;
}

}  // namespace pianino
