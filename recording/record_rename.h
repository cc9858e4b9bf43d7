#pragma once
// record_rename: the window over the recordings list in which the player types a recording's new
// name, with OK and Cancel. Its object shows while it is open. The name being typed is shown on
// `nameField` in the screen's own font; the keys themselves reach `typed` through a text field of
// the overlay kept out of sight, which also keeps the typed letters from playing notes. Enter
// confirms and Escape cancels, as OK and Cancel do. Main thread only.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace pianino {

class record_actions;

class record_rename : public engine::Component {
 public:
  static constexpr std::size_t kLongestTyped = 255;  // bytes the field takes

  engine::Ref<engine::Text> nameField;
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
  engine::Ref<record_actions> row_;
  std::vector<std::pair<engine::Ref<engine::Button>, engine::EventToken>> clicks_;
  bool focusField_ = false;
};

}  // namespace pianino
