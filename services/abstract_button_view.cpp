/*
 * Ties a button's click to the view from wake to destruction, using the token kept from binding.
 */
#include "services/abstract_button_view.h"

namespace pianino {

void AbstractButtonView::OnWake() {
  button_ = ButtonToBind();
  if (button_) click_ = button_->onClick.Add([this] { OnButtonClicked(); });
}

void AbstractButtonView::OnDestroy() {
  if (button_) button_->onClick.Remove(click_);
}

}  // namespace pianino
