#pragma once
// ButtonInternetCheck: a button add-on that, pressed while the platform reports no network,
// shows the no-connection notification; with the network there it does nothing. Main thread
// only.

#include "services/abstract_button_view.h"

namespace pianino::RilNetworkReachability {

class ButtonInternetCheck : public AbstractButtonView {
 protected:
  void OnButtonClicked() override;
};

}  // namespace pianino::RilNetworkReachability
