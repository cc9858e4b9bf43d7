/*
 * Hands a line to calls_ for each request. The three address getters read Policy's stored value
 * and pass it through Address, which returns it unchanged.
 */
#include "consent/uwp_bridge.h"

#include "consent/policy.h"

namespace pianino::GDPRController {

// The logger is looked up again for each line, not once at construction.
UWPBridge::UWPBridge()
    : calls_("UWP", [](const std::string& line) { Policy::rilLogger().Log(line); }) {}

void UWPBridge::NotSupported() const {
  calls_.WriteLine("Not Supported");
}

void UWPBridge::Activate(const std::string& objectName, const std::string& handlerName) {
  calls_.WriteLine("Activate: " + objectName + "; Handler Method Name: " + handlerName);
}

// `line` is a prefix and ends in ": ", so the address follows it directly.
std::string UWPBridge::Address(const std::string& address, const char* line) const {
  calls_.WriteLine(line + address);
  return address;
}

std::string UWPBridge::GetPrivacyUrl() {
  return Address(Policy::privacy_url(), "Request for Privacy url: ");
}
std::string UWPBridge::GetEulaUrl() {
  return Address(Policy::eula_url(), "Request for Eula url: ");
}
std::string UWPBridge::GetTosUrl() {
  return Address(Policy::tos_url(), "Request for Tos url: ");
}

}  // namespace pianino::GDPRController
