#include "app/instrument_scene/chain_explanation.h"

#include <string>

#include "app/instrument_scene/palette.h"
#include "engine/ui/builders.h"
#include "instrument/abstract_renderer_view.h"
#include "instrument/open_ai_info.h"

namespace pianino {

namespace {

using namespace palette;

using engine::Color;
using engine::SceneObject;

void WindowText(SceneObject& window, const std::string& name, const std::string& text, int size,
                float bottom, float top) {
  engine::ui::MakeText(name, window, text, size, kLightInk)
      .rect()
      .SetAnchors({0, bottom}, {1, top}, {40, 0}, {-40, 0});
}

}  // namespace

void BuildChainExplanation(SceneObject& chordsPanel, engine::Button& infoButton) {
  const auto window =
      engine::ui::MakeImage("ai_info", chordsPanel, Color::White(),
                            engine::Sprite::RoundedBox("ai_info", 24, kWindowFace, kRing, 2));
  window.rect().SetAnchors({0.2f, 0.06f}, {0.8f, 0.94f});
  SceneObject& box = window.object();
  WindowText(box, "title", "Chord chains", 36, 0.72f, 0.95f);
  WindowText(box, "text",
             "With AI on, choosing a chord numbers the chords that may follow it: 1 is yours, "
             "then play 2, 3, 4 ... in turn. Clear takes the numbers away.",
             28, 0.3f, 0.74f);
  auto* view = box.AddComponent<AbstractRendererView>();
  const engine::ui::MadeButton close =
      engine::ui::MakeButton("ai_info_close", box, "Got it", Color::White(),
                             engine::Sprite::RoundedBox("ai_info_close", 18, kAccent));
  close.rect().Place({0.5f, 0}, {220, 64}, {0, 24});
  close.label()->color = kInk;
  const engine::Ref<AbstractRendererView> shown = view;
  close->onClick.Add([shown] {
    if (shown) shown->CloseView();
  });
  view->SetRenderer();  // the scene wakes its objects only once it is built
  view->fadeGroup->SetAlpha(AbstractRendererView::INACTIVE);
  view->fadeGroup->blocksPointers = false;
  infoButton.sceneObject().AddComponent<OpenAIInfo>()->infoAI = view;
}

}  // namespace pianino
