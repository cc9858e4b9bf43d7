/*
 * Derives one scale for both axes from the view's own size and its parent's, every frame.
 */
#include "layout/scale_to_fit.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/ui/ui_rect.h"

namespace pianino {

void ScaleToFit::Update() {
  auto* view = dynamic_cast<engine::UiRect*>(&node());
  const engine::SceneObject* parent = sceneObject().parentObject();
  auto* room = parent != nullptr ? dynamic_cast<engine::UiRect*>(&parent->node()) : nullptr;
  if (view == nullptr || room == nullptr) {
    engine::Log::Error("ScaleToFit on " + sceneObject().name() +
                       " fits nothing: it and its parent need a UiRect");
    SetEnabled(false);
    return;
  }
  const engine::Point own = view->rect().size();
  const engine::Point space = room->rect().size() - engine::Point{2 * margin, 2 * margin};
  // An empty view keeps its scale, which also avoids dividing by zero.
  if (own.x <= 0 || own.y <= 0) return;
  // A 1360 x 1000 view in 1060 x 1080 with margin 20 gets min(0.75, 1.04) = 0.75; a parent smaller
  // than its margins gives 0.
  const float scale = std::clamp(std::min(space.x / own.x, space.y / own.y), 0.0f, 1.0f);
  if (view->localScale.x != scale || view->localScale.y != scale) {
    view->localScale = {scale, scale, 1};
  }
}

}  // namespace pianino
