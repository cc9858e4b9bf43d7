/*
 * Switches between covered and asking, with deadline_ as the state: 0 while covered, otherwise the
 * real time at which Cover(true) is due.
 */
#include "app/instrument_scene/ask_first.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/ui_rect.h"

namespace pianino {

void AskFirst::Start() {
  // Read before any Cover call, which overwrites the width; a width set after Start is lost at the
  // next covering.
  if (auto* rect = dynamic_cast<engine::UiRect*>(&node())) coveredWidth_ = rect->size.x;
  if (engine::SceneObject* shown = question.get()) shown->SetActiveOwn(false);
  if (engine::Button* cover = ask.get()) {
    click_ = cover->onClick.Add([self = engine::Ref<AskFirst>(this)] {
      if (AskFirst* asker = self.get()) asker->Cover(false);
    });
  }
}

void AskFirst::Update() {
  // Without asking(), a deadline of 0 would count as passed and cover again on every update.
  if (asking() && engine::Time::realTimeAsDouble() >= deadline_) Cover(true);
}

void AskFirst::OnDestroy() {
  if (engine::Button* cover = ask.get()) cover->onClick.Remove(click_);
}

void AskFirst::RemapReferences(const engine::CopyMap& copies) {
  ask = copies.Map(ask.get());
  question = copies.Map(question.get());
}

void AskFirst::Cover(bool covered) {
  // Uncovered at 10.0, the question lasts until 14.0.
  deadline_ = covered ? 0 : engine::Time::realTimeAsDouble() + kSeconds;
  if (engine::Button* cover = ask.get()) cover->sceneObject().SetActiveOwn(covered);
  if (engine::SceneObject* shown = question.get()) shown->SetActiveOwn(!covered);
  if (auto* rect = dynamic_cast<engine::UiRect*>(&node())) {
    rect->size.x = covered ? coveredWidth_ : confirmWidth;
  }
}

}  // namespace pianino
