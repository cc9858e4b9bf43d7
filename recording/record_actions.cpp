/*
 * Carries out what a recordings row's buttons ask for. Start binds the buttons and shows the
 * normal state. Delete only sets a deadline in deleteAt_: Update calls Finish once it has passed,
 * Undo clears it, and OnDestroy carries out a delete that is still waiting. ShowPending switches
 * the buttons and the label between the two states, so it has to follow each change of deleteAt_
 * while the row lives on. The recording's stored data changes through DeleteRecording and
 * RenameRecording, and the row follows their results.
 */
#include "recording/record_actions.h"

#include <filesystem>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/platform/log.h"
#include "instrument/core_panel.h"
#include "instrument/player_songs.h"
#include "localization/text_for.h"
#include "recording/core_record.h"
#include "recording/record_rename.h"
#include "recording/record_state.h"
#include "recording/recordings_index.h"
#include "recording/take_file_shown.h"

namespace pianino {

namespace {

// What the row shows while its undo is offered, rather than its play and edit buttons.
constexpr const char* kWhilePending[] = {record_actions::UNDO_BUTTON};
// The practise button is not in this list because ShowPending also makes it depend on the take's
// music.
constexpr const char* kUnlessPending[] = {record_state::PLAY_BUTTON, record_actions::DELETE_BUTTON,
                                          record_actions::RENAME_BUTTON,
                                          record_actions::FOLDER_BUTTON};

}  // namespace

void record_actions::Start() {
  Bind(DELETE_BUTTON, [](record_actions& self) { self.Delete(); });
  Bind(UNDO_BUTTON, [](record_actions& self) { self.Undo(); });
  Bind(RENAME_BUTTON, [](record_actions& self) {
    core_record* owner = self.list.get();
    record_rename* window = owner != nullptr ? owner->renameWindow.get() : nullptr;
    if (window != nullptr) window->Open(self);
  });
  Bind(FOLDER_BUTTON, [](record_actions& self) { self.OpenFolder(); });
  Bind(PRACTISE_BUTTON, [](record_actions& self) { self.Practise(); });
  ShowPending(false);
}

void record_actions::Bind(const char* child, void (*action)(record_actions&)) {
  engine::Node* found = node().Find(child);
  engine::Button* button =
      found != nullptr ? found->sceneObject().GetComponent<engine::Button>() : nullptr;
  if (button == nullptr) return;
  // The Ref covers a click that comes after this component has gone; the token is kept so that
  // OnDestroy can take the handler off a button that is still there.
  const engine::EventToken token =
      button->onClick.Add([self = engine::Ref<record_actions>(this), action] {
        if (record_actions* actions = self.get()) action(*actions);
      });
  clicks_.emplace_back(button, token);
}

void record_actions::Update() {
  if (deleteAt_ && engine::Time::realTimeAsDouble() >= *deleteAt_) Finish();
}

void record_actions::OnDestroy() {
  for (auto& [button, token] : clicks_) {
    if (engine::Button* live = button.get()) live->onClick.Remove(token);
  }
  clicks_.clear();
  // The player asked for the delete and did not take it back.
  if (deleteAt_) {
    deleteAt_.reset();
    DeleteRecording(number);
  }
}

void record_actions::Delete() {
  if (deleteAt_) return;
  if (record_state* state = row.get()) {
    engine::AudioSource* player = state->aSource.get();
    // The rows share one player, so it is stopped only while it holds this row's clip. The check
    // for a null clip keeps a row without one from matching a player without one.
    if (player != nullptr && state->clip && player->clip == state->clip) player->Stop();
  }
  // A delete at 100.0 s is finished by the first Update at or after 105.0 s.
  deleteAt_ = engine::Time::realTimeAsDouble() + kUndoSeconds;
  ShowPending(true);
}

void record_actions::Undo() {
  if (!deleteAt_) return;
  deleteAt_.reset();
  ShowPending(false);
}

void record_actions::Finish() {
  // Cleared before the row is destroyed, or OnDestroy would find it set and delete the recording a
  // second time.
  deleteAt_.reset();
  // When the delete fails, the row stays and gets its buttons and name back.
  if (!DeleteRecording(number)) {
    ShowPending(false);
    return;
  }
  engine::Object::Destroy(&sceneObject());
  if (core_record* owner = list.get()) owner->RefreshNotice();
}

void record_actions::Rename(const std::string& typed) {
  // Without a result the row's name and label stay as they were; otherwise both take the returned
  // name, which can differ from the typed one.
  const std::optional<std::string> name = RenameRecording(number, typed);
  if (!name) return;
  if (record_state* state = row.get()) state->name = *name;
  if (engine::Text* label = nameLabel.get()) label->text = *name;
}

bool record_actions::OpenFolder() const {
  const record_state* state = row.get();
  if (state == nullptr) return false;
  return ShowTakeFile(state->path);
}

std::optional<std::string> record_actions::Practise() {
  const record_state* state = row.get();
  if (state == nullptr) return std::nullopt;
  // The panels are switched only after the import has worked; without panels the title is still
  // returned.
  const auto title = PlayerSongs::Import(RecordingMusicPath(state->path));
  if (!title) return std::nullopt;
  core_record* owner = list.get();
  if (core_panel* panels = owner != nullptr ? owner->panels.get() : nullptr) {
    panels->_openCloseRecords(false);
    panels->_openCloseMidies(true);
  }
  return *title;
}

bool record_actions::HasMusic() const {
  const record_state* state = row.get();
  // With an error_code the lookup reports a failure as false rather than throwing.
  std::error_code failed;
  return state != nullptr &&
         std::filesystem::is_regular_file(RecordingMusicPath(state->path), failed);
}

void record_actions::ShowPending(bool pending) {
  for (const char* child : kWhilePending) {
    if (engine::Node* part = node().Find(child)) part->sceneObject().SetActiveOwn(pending);
  }
  for (const char* child : kUnlessPending) {
    if (engine::Node* part = node().Find(child)) part->sceneObject().SetActiveOwn(!pending);
  }
  if (engine::Node* practise = node().Find(PRACTISE_BUTTON)) {
    practise->sceneObject().SetActiveOwn(!pending && HasMusic());
  }
  const record_state* state = row.get();
  engine::Text* label = nameLabel.get();
  if (label == nullptr || state == nullptr) return;
  label->text = pending ? TextFor("record_deleted", "Deleted: {0}", {state->name}) : state->name;
}

}  // namespace pianino
