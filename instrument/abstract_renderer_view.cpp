/*
 * Fades a view in or out by stepping its CanvasGroup's alpha in a routine, starting from whatever
 * alpha the group has, so a reversed fade carries on without a jump.
 */
#include "instrument/abstract_renderer_view.h"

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
  fadeGroup = GetComponent<engine::CanvasGroup>();
  if (!fadeGroup) fadeGroup = gameObject().AddComponent<engine::CanvasGroup>();
}

void AbstractRendererView::Fade(bool state) {
  SetRenderer();
  // Two fades running at once would push alpha in opposite directions.
  if (fading_) StopRoutine(fading_);
  fading_ = StartRoutine(SetState(state));
}

engine::Routine AbstractRendererView::SetState(bool state) {
  const engine::Ref<engine::CanvasGroup> group = fadeGroup;
  if (state) {
    while (group && group->alpha() < ACTIVE) {
      group->SetAlpha(group->alpha() + SPEED);
      co_await engine::WaitForSecondsRealtime{DELAY};
    }
  } else {
    while (group && group->alpha() > INACTIVE) {
      group->SetAlpha(group->alpha() - SPEED);
      co_await engine::WaitForSecondsRealtime{DELAY};
    }
  }
  // Reached only when a fade runs to its end; one stopped midway leaves the flag as it was.
  if (group) group->blocksRaycasts = state;
}

}  // namespace pianino
