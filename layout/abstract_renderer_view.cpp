/*
 * Showing and closing share one routine slot: a new fade first stops the one in it, then steps on
 * from the group's present opacity. Pointer blocking changes only after the loop has ended, so a
 * fade that is stopped midway leaves it as it was.
 */
#include "layout/abstract_renderer_view.h"

namespace pianino {

void AbstractRendererView::ShowView() {
  Fade(true);
}

void AbstractRendererView::CloseView() {
  Fade(false);
}

void AbstractRendererView::SetVisible(bool visible) {
  if (visible) {
    ShowView();
  } else {
    CloseView();
  }
}

void AbstractRendererView::SetRenderer() {
  if (fadeGroup) return;
  fadeGroup = GetComponent<engine::FadeGroup>();
  if (!fadeGroup) fadeGroup = sceneObject().AddComponent<engine::FadeGroup>();
}

void AbstractRendererView::Fade(bool state) {
  SetRenderer();
  if (fading_) StopRoutine(fading_);
  fading_ = StartRoutine(SetState(state));
}

engine::Routine AbstractRendererView::SetState(bool state) {
  // Tested again after each wait, so the routine ends without touching the group if that is
  // destroyed during a fade.
  const engine::Ref<engine::FadeGroup> group = fadeGroup;
  if (state) {
    while (group && group->alpha() < ACTIVE) {
      group->SetAlpha(group->alpha() + SPEED);
      co_await engine::WaitRealSeconds{DELAY};
    }
  } else {
    while (group && group->alpha() > INACTIVE) {
      group->SetAlpha(group->alpha() - SPEED);
      co_await engine::WaitRealSeconds{DELAY};
    }
  }
  if (group) group->blocksPointers = state;
}

}  // namespace pianino
