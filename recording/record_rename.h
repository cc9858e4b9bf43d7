#pragma once
// record_rename: the window over the recordings list in which the player types a recording's new
// name, with OK and Cancel. Its object shows while it is open. The name being typed is shown on
// `nameField` in the screen's own font, with the caret where the keys go; the keys themselves
// reach `typed` through a text field of the overlay kept out of sight, which also keeps the
// typed letters from playing notes. The old name starts out selected, `fieldBox` tinted
// `selectedTint` while it is, so that typing replaces it and an arrow key keeps it to edit.
// Enter confirms and Escape cancels, as OK and Cancel do. Main thread only.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

struct ImGuiInputTextCallbackData;

namespace pianino {

class record_actions;

class record_rename : public engine::Component {
 public:
  static constexpr std::size_t kLongestTyped = 255;  // bytes the field takes

  engine::Ref<engine::Text> nameField;
  engine::Ref<engine::Image> fieldBox;
  engine::Color selectedTint = engine::Color::White();
  engine::Ref<engine::Button> okButton;
  engine::Ref<engine::Button> cancelButton;

  // The name as typed so far; it starts as the row's name.
  std::string typed;

  void Start() override;
  void OnDestroy() override;
  void Update() override;
  void OnOverlay() override;

  // Opens the window for `row`, its name to edit.
  void Open(record_actions& row);
  // Gives the row the typed name, then closes.
  void Confirm();
  void Cancel();
  bool isOpen() const { return static_cast<bool>(row_); }

 private:
  static int FollowField(ImGuiInputTextCallbackData* field);

  engine::Ref<record_actions> row_;
  std::size_t caret_ = 0;  // bytes into `typed`
  bool selected_ = false;
  std::vector<std::pair<engine::Ref<engine::Button>, engine::EventToken>> clicks_;
  bool focusField_ = false;
};

}  // namespace pianino
