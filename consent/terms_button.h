#pragma once
// TermsButton: a link of the consent screens. Pressed once the plugin host has started, it opens
// the privacy policy or the terms of use (as the consent plugin gives them) in the system
// browser; before that, or when the plugin gives a blank address, it shows the no-connection
// notification instead. It brings a ButtonInternetCheck to its object when none is there, so
// that a press while the network is unreachable says so as well. Main thread only.

#include <functional>
#include <string>

#include "services/abstract_button_view.h"

namespace pianino::GDPRController {

enum class Terms {
  PrivacyPolicy = 0,
  TermsOfUse = 1,
};

class TermsButton : public AbstractButtonView {
 public:
  Terms term = Terms::PrivacyPolicy;

  // How an address reaches the system browser: the platform's link opener, or what a test puts
  // in its place (null restores the platform's).
  using UrlOpener = std::function<bool(const std::string& url)>;
  static void SetUrlOpener(UrlOpener opener);

  void OnWake() override;

 protected:
  void OnButtonClicked() override;

 private:
  std::string Address() const;
};

}  // namespace pianino::GDPRController
