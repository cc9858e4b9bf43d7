#pragma once
// The window's buttons that act on its components. A template's click callbacks do not survive
// copying, so each binds its button when the copy wakes: CrossPromoDownloadButton opens the
// banner's link (CrossPromoWindow among its parents), CrossPromoSoundButton switches the sound of
// the CrossPromoSoundSettings on its own object. Main thread only.

#include "services/abstract_button_view.h"

namespace pianino {

class CrossPromoDownloadButton : public AbstractButton {
 protected:
  void OnButtonClicked() override;
};

class CrossPromoSoundButton : public AbstractButton {
 protected:
  void OnButtonClicked() override;
};

}  // namespace pianino
