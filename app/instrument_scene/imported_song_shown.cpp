/*
 * Titles come in from the import event or from the static `opened` and wait in pending_ until the
 * next Update, which has Show tint the row and scroll the list to it. There is one slot, so of
 * several imports between two frames the last is shown. A title without a row is dropped, not
 * retried.
 */
#include "app/instrument_scene/imported_song_shown.h"

#include "engine/ui/image.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/ui_rect.h"
#include "instrument/player_songs.h"

namespace pianino {

void ImportedSongShown::Start() {
  open_panel_ = !opened.empty();
  pending_ = open_panel_ ? opened : PlayerSongs::lastImported;
  opened.clear();
  imported_ = PlayerSongs::onImported.Add([this](const std::string& title) { pending_ = title; });
}

void ImportedSongShown::OnDestroy() {
  PlayerSongs::onImported.Remove(imported_);
}

void ImportedSongShown::Update() {
  if (pending_.empty()) return;
  Show(pending_);
  pending_.clear();
  if (open_panel_ && openTab != nullptr) openTab->onClick.Invoke();
  open_panel_ = false;
}

void ImportedSongShown::Show(const std::string& title) {
  engine::SceneObject* content = rows.get();
  engine::Node* found = content != nullptr ? content->node().Find(title) : nullptr;
  if (found == nullptr) return;
  // The old mark is cleared before the new one is set, so importing the chosen song again leaves
  // its row tinted.
  if (engine::SceneObject* before = chosen_.get()) {
    if (auto* face = before->GetComponent<engine::Image>()) face->color = engine::Color::White();
  }
  chosen_ = &found->sceneObject();
  if (auto* face = chosen_->GetComponent<engine::Image>()) face->color = chosenTint;

  engine::Node* viewport = content->node().parent();
  auto* scroll =
      viewport != nullptr ? viewport->sceneObject().GetComponent<engine::ScrollList>() : nullptr;
  auto* view = dynamic_cast<engine::UiRect*>(viewport);
  auto* row = dynamic_cast<engine::UiRect*>(found);
  if (scroll == nullptr || view == nullptr || row == nullptr) return;
  scroll->maxScroll();  // lays the rows out, the new one too
  // A row's offset is the distance of its top below the content's top, negated.
  const float middle = -row->offset.y + row->size.y / 2;
  // ScrollBy takes a difference, not a position. A 60 high row at offset -300 has its middle at
  // 330; in a 400 high view already scrolled by 50 the list moves by 330 - 200 - 50 = 80.
  scroll->ScrollBy(middle - view->rect().height / 2 - scroll->scrollOffset());
}

}  // namespace pianino
