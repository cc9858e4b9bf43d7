/*
 * Runs the rename window by passing text from a hidden ImGui field to a label of the scene. Open
 * copies the row's name and sets `row_`, which marks the window as open; OnOverlay then reads the
 * keys into `typed`, FollowField notes the caret and selection, and Update shows them. Buttons and
 * keys end in the same Confirm and Cancel.
 */
#include "recording/record_rename.h"

#include <imgui.h>

#include <algorithm>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/overlay/overlay.h"
#include "recording/record_actions.h"
#include "recording/record_state.h"

namespace pianino {

namespace {

constexpr const char* kCaret = "|";

}  // namespace

void record_rename::Start() {
  const auto bind = [this](engine::Button* button, void (record_rename::*action)()) {
    if (button == nullptr) return;
    // The token is kept for OnDestroy to take the handler off again. The handler reaches the
    // window through a Ref, so a click that finds it gone does nothing.
    clicks_.emplace_back(button, button->onClick.Add([self = engine::Ref(this), action] {
      if (record_rename* window = self.get()) (window->*action)();
    }));
  };
  bind(okButton.get(), &record_rename::Confirm);
  bind(cancelButton.get(), &record_rename::Cancel);
}

void record_rename::OnDestroy() {
  for (auto& [button, token] : clicks_) {
    if (engine::Button* live = button.get()) live->onClick.Remove(token);
  }
  clicks_.clear();
}

void record_rename::Open(record_actions& row) {
  const record_state* state = row.row.get();
  typed = state != nullptr ? state->name : std::string();
  caret_ = typed.size();
  selected_ = !typed.empty();
  row_ = &row;
  focusField_ = true;
  sceneObject().SetActiveOwn(true);
}

void record_rename::Confirm() {
  // Comes before Cancel, which clears `row_`. With the row gone the window just closes.
  if (record_actions* row = row_.get()) row->Rename(typed);
  Cancel();
}

void record_rename::Cancel() {
  row_ = nullptr;
  sceneObject().SetActiveOwn(false);
}

void record_rename::Update() {
  // The row went (deleted when its undo time ran out) while its name was being typed.
  if (!row_) {
    Cancel();
    return;
  }
  // `typed` is public and may have become shorter since the caret was noted, and substr throws
  // when it starts past the end. "take" with the caret at 2 shows as "ta|ke".
  const std::size_t caret = std::min(caret_, typed.size());
  if (engine::Text* field = nameField.get()) {
    field->text = typed.substr(0, caret) + kCaret + typed.substr(caret);
  }
  if (engine::Image* box = fieldBox.get()) {
    box->SetTint(selected_ ? selectedTint : engine::Color::White());
  }
}

int record_rename::FollowField(ImGuiInputTextCallbackData* field) {
  auto* self = static_cast<record_rename*>(field->UserData);
  self->caret_ = static_cast<std::size_t>(field->CursorPos);
  self->selected_ = field->HasSelection();
  return 0;
}

void record_rename::OnOverlay() {
  if (!row_ || !engine::Overlay::Available()) return;
  // Far off the screen: the field only takes the keys, nameField shows them.
  ImGui::SetNextWindowPos(ImVec2(-10000, -10000));
  ImGui::SetNextWindowSize(ImVec2(100, 40));
  ImGui::Begin("##record_name", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings |
                   ImGuiWindowFlags_NoBackground);
  std::vector<char> buffer(kLongestTyped + 1, '\0');
  // copy writes no ending null; the zeros already in the buffer supply it, even after a full 255
  // bytes.
  typed.copy(buffer.data(), kLongestTyped);
  // Must precede InputText, as it focuses the next widget. Focus is also taken back whenever no
  // item is active.
  if (focusField_ || !ImGui::IsAnyItemActive()) ImGui::SetKeyboardFocusHere();
  focusField_ = false;
  const bool entered =
      ImGui::InputText("##typed", buffer.data(), buffer.size(),
                       ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_CallbackAlways,
                       &FollowField, this);
  typed = buffer.data();
  const bool escaped = ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape));
  ImGui::End();
  // Acted on once the ImGui window is ended and `typed` is updated, so Enter hands over this
  // frame's text.
  if (entered) {
    Confirm();
  } else if (escaped) {
    Cancel();
  }
}

}  // namespace pianino
