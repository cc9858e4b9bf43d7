/*
 * Builds the window anew at each showing and keeps no state of its own: a canvas found under
 * OBJECT_NAME is what counts as a window being up. Everything hangs from that canvas, so
 * destroying it on acceptance removes the whole window before the callback runs. The two links
 * only carry a TermsButton, which does the opening.
 */
#include "consent/desktop/policy_window.h"

#include "consent/terms_button.h"
#include "engine/core/object.h"
#include "engine/ui/builders.h"
#include "localization/text_for.h"

namespace pianino::GDPRController {

namespace {

// Above the screens and their windows, below the no-connection alert.
constexpr int kDrawOrder = 1500;
constexpr engine::Point kPanelSize{1300.0f, 820.0f};  // canvas units
constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
constexpr engine::Color kPanel{0.96f, 0.95f, 0.92f, 1.0f};
constexpr engine::Color kInk{0.12f, 0.12f, 0.16f, 1.0f};
constexpr engine::Color kLink{0.16f, 0.36f, 0.72f, 1.0f};
constexpr engine::Color kAccept{0.20f, 0.55f, 0.35f, 1.0f};

// Both anchors are the same point, so the size is fixed and does not stretch with the parent.
void Place(engine::UiRect& rect, engine::Point anchor, engine::Point size, engine::Point offset) {
  rect.SetAnchors(anchor, anchor);
  rect.size = size;
  rect.offset = offset;
}

void AddLink(engine::SceneObject& panel, const std::string& name, const std::string& label,
             Terms term, float x) {
  // Alpha 0 hides the button's background, leaving a link that looks like plain text.
  auto link = engine::ui::MakeButton(name, panel, label, engine::Color{1, 1, 1, 0});
  Place(link.rect(), {0.5f, 0.0f}, {600.0f, 84.0f}, {x, 170.0f});
  link.label()->color = kLink;
  link.label()->fontSize = 34;
  link.object().AddComponent<TermsButton>()->term = term;
}

}  // namespace

bool PolicyWindow::IsShown() {
  return engine::SceneObject::Find(std::string(OBJECT_NAME)) != nullptr;
}

void PolicyWindow::Show(const std::string& title, const std::string& text,
                        std::function<void()> onAccept) {
  // The refused call's onAccept is dropped with its texts and never runs.
  if (IsShown()) return;
  engine::SceneObject* canvas = engine::ui::MakeCanvas(std::string(OBJECT_NAME));
  canvas->GetComponent<engine::Canvas>()->drawOrder = kDrawOrder;
  engine::Object::KeepAcrossScenes(canvas);
  // The dimmed screen takes every pointer: nothing behind is played until the policy is
  // accepted.
  engine::ui::MakeImage("dim", *canvas, kDim).rect().Stretch();
  auto panel = engine::ui::MakeImage("panel", *canvas, kPanel);
  panel.rect().size = kPanelSize;

  auto heading = engine::ui::MakeText("title", panel.object(), title, 52, kInk);
  heading.rect().SetAnchors({0, 1}, {1, 1}, {60, -150}, {-60, -30});
  auto body = engine::ui::MakeText("text", panel.object(), text, 34, kInk);
  body->alignment = engine::TextAnchor::TopLeft;
  // Insets from the panel's edges: of its 1300 by 820 units, 1160 by 420 remain for the text. Its
  // top lies 160 down, 10 below the heading's lower edge.
  body.rect().SetAnchors({0, 0}, {1, 1}, {70, 240}, {-70, -160});

  // The links' offsets are 620 apart and each is 600 wide, which leaves a gap of 20 and keeps the
  // pair, 1220 in all, within the panel's 1300.
  AddLink(panel.object(), "PrivacyPolicyLink", TextFor("policy_privacy", "Privacy policy"),
          Terms::PrivacyPolicy, -310.0f);
  AddLink(panel.object(), "TermsOfUseLink", TextFor("policy_terms", "Terms of use"),
          Terms::TermsOfUse, 310.0f);

  auto accept = engine::ui::MakeButton(std::string(ACCEPT_BUTTON_NAME), panel.object(),
                                       TextFor("policy_accept", "Accept"), kAccept);
  Place(accept.rect(), {0.5f, 0.0f}, {420.0f, 100.0f}, {0.0f, 80.0f});
  accept.label()->fontSize = 40;
  accept.label()->color = engine::Color::White();
  // The closure holds a Ref, not the bare pointer, so that it can tell when the window is gone: a
  // further press then returns before onAccept.
  engine::Ref<engine::SceneObject> window = canvas;
  accept->onClick.Add([window, onAccept = std::move(onAccept)] {
    if (!window) return;
    engine::Object::Destroy(window.get());
    onAccept();
  });
}

}  // namespace pianino::GDPRController
