/*
 * Builds the explanation window with its texts and close button, then links it to the info button
 * through OpenAIInfo. The window is a child of the chords panel and starts transparent. Its view
 * is shared: the close button closes it, and OpenAIInfo receives it as infoAI.
 */
#include "app/instrument_scene/chain_explanation.h"

#include <string>

#include "app/instrument_scene/localized_label.h"
#include "app/instrument_scene/palette.h"
#include "engine/ui/builders.h"
#include "instrument/open_ai_info.h"
#include "layout/abstract_renderer_view.h"

namespace pianino {

namespace {

using namespace palette;

using engine::Color;
using engine::SceneObject;

// `bottom` and `top` are fractions of the window's height; the text keeps 40 units clear at either
// side.
void WindowText(SceneObject& window, const std::string& name, const std::string& text, int size,
                float bottom, float top) {
  const auto label = engine::ui::MakeText(name, window, text, size, kLightInk);
  label.rect().SetAnchors({0, bottom}, {1, top}, {40, 0}, {-40, 0});
  LocalizeLabel(*label);
}

}  // namespace

void BuildChainExplanation(SceneObject& chordsPanel, engine::Button& infoButton) {
  const auto window =
      engine::ui::MakeImage("ai_info", chordsPanel, Color::White(),
                            engine::Sprite::RoundedBox("ai_info", 24, kWindowFace, kRing, 2));
  window.rect().SetAnchors({0.2f, 0.06f}, {0.8f, 0.94f});
  SceneObject& box = window.object();
  WindowText(box, "title", "[ai_info_title]", 36, 0.72f, 0.95f);
  WindowText(box, "text", "[ai_info_text]", 28, 0.3f, 0.74f);
  auto* view = box.AddComponent<AbstractRendererView>();
  const engine::ui::MadeButton close =
      engine::ui::MakeButton("ai_info_close", box, "[ai_info_close]", Color::White(),
                             engine::Sprite::RoundedBox("ai_info_close", 18, kAccent));
  close.rect().Place({0.5f, 0}, {220, 64}, {0, 24});
  close.label()->color = kInk;
  LocalizeLabel(*close.label());
  // The click handler holds a Ref and tests it, so a click after the view is gone does nothing.
  const engine::Ref<AbstractRendererView> shown = view;
  close->onClick.Add([shown] {
    if (shown) shown->CloseView();
  });
  view->SetRenderer();  // the scene wakes its objects only once it is built
  view->fadeGroup->SetAlpha(AbstractRendererView::INACTIVE);
  // Transparency alone would not let presses through to the chords underneath.
  view->fadeGroup->blocksPointers = false;
  infoButton.sceneObject().AddComponent<OpenAIInfo>()->infoAI = view;
}

}  // namespace pianino
