#include "services/abstract_button_view.h"

#include "engine/ui/button.h"

namespace pianino {

void AbstractButtonView::OnWake() {
  if (auto* button = GetComponent<engine::Button>()) {
    click_ = button->onClick.Add([this] { OnButtonClicked(); });
  }
}

void AbstractButtonView::OnDestroy() {
  if (auto* button = GetComponent<engine::Button>()) button->onClick.Remove(click_);
}

}  // namespace pianino
