/*
 * A click passes two checks, a started host and an address that is not blank, before the opener
 * shared by all buttons is called; failing either one leads to the notification. The address is
 * asked for at each click, so a changed one is picked up.
 */
#include "consent/terms_button.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "consent/policy.h"
#include "engine/platform/platform.h"
#include "interstitials/notifications/notification.h"
#include "reachability/button_internet_check.h"
#include "startup/oru_resources_manager.h"

namespace pianino::GDPRController {

namespace {

TermsButton::UrlOpener& urlOpener() {
  static TermsButton::UrlOpener opener = &engine::Platform::OpenLink;
  return opener;
}

bool IsBlank(const std::string& text) {
  // Empty text counts as blank, since all_of holds for an empty range. The unsigned char matters:
  // isspace is undefined for negative values.
  return std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

void TermsButton::SetUrlOpener(UrlOpener opener) {
  urlOpener() = opener ? std::move(opener) : UrlOpener(&engine::Platform::OpenLink);
}

void TermsButton::OnWake() {
  AbstractButtonView::OnWake();
  using RilNetworkReachability::ButtonInternetCheck;
  if (GetComponent<ButtonInternetCheck>() == nullptr) {
    sceneObject().AddComponent<ButtonInternetCheck>();
  }
}

std::string TermsButton::Address() const {
  switch (term) {
    case Terms::PrivacyPolicy:
      return Policy::GetPrivacyUrl();
    case Terms::TermsOfUse:
      return Policy::GetTosUrl();
  }
  // Reached only by a value outside the enum; the empty text then leads to the notification.
  return {};
}

void TermsButton::OnButtonClicked() {
  // Checked first, so the plugin is not queried before the host has started.
  if (OruResourcesManager::isInit()) {
    const std::string address = Address();
    if (!IsBlank(address)) {
      urlOpener()(address);
      return;
    }
  }
  Notification::ShowNotification.Invoke(NotificationType::NoInternet);
}

}  // namespace pianino::GDPRController
