/*
 * Consent messages go from the native side to the events, and consent queries go from the static
 * calls to NativeBridge. Start leads to LoadPlugin, which claims the single instance and activates
 * the bridge under the object's name; messages then arrive in onPolicyHandler. GetRequest stands
 * apart from that path: it fills static addresses that UWPBridge reads back, so with that bridge
 * GetPrivacyUrl and its siblings give empty text until a request has stored something.
 */
#include "consent/policy.h"

#include <nlohmann/json.hpp>

#include "consent/consent_native_methods.h"
#include "consent/native_bridge.h"
#include "engine/net/web_request.h"
#include "engine/platform/log.h"
#include "engine/storage/settings_store.h"
#include "startup/gcc_configs_handler.h"
#include "startup/oru_resources_manager.h"
#include "startup/plugin_factories.h"
#include "startup/plugin_instance.h"
#include "startup/ril_app_params_inside.h"

namespace pianino::GDPRController {

namespace {

// The type is checked before get, which throws on a value that is no string. With {"eula_url": 3}
// the member is found but reads as empty, just like a missing one.
std::string StringMember(const nlohmann::json& document, const char* name) {
  const auto found = document.find(name);
  return found != document.end() && found->is_string() ? found->get<std::string>() : "";
}

}  // namespace

const pianino::RilLogger& Policy::rilLogger() {
  static const pianino::RilLogger logger = pianino::RilLogger::GetInstance("GDPRController: ");
  return logger;
}

void Policy::LoadPlugin() {
  // A controller that fails to claim the instance leaves here, before it can rename its object or
  // activate the bridge a second time.
  if (!ClaimPluginInstance(Instance_, *this)) return;
  GCCconfigsHandler::isInitPlugin(&Policy::EnableDebugMode);
  sceneObject().SetName(std::string(GDPRCONTROLLER));
  // Read back after the renaming, so the bridge is given the name the object really carries.
  currentObjectName_ = sceneObject().name();
  NativeBridge::Activate(currentObjectName_, std::string(HANDLER_NAME));
}

void Policy::EnableDebugMode() {
  // Without a stored configuration the switch keeps its earlier value, false at first, and the
  // bridge is still told.
  if (engine::SettingsStore::HasKey(std::string(DEFAULT_STORAGE_CONFIG))) {
    DebugMode_ = GCCconfigsHandler::ReadSwitch({PROVIDER, CONFIG, DEBUG_MODE, GDPRCONTROLLER});
  }
  NativeBridge::SetDebugMode(DebugMode_);
}

void Policy::onPolicyHandler(const std::string& eventName, const std::string& messageData) {
  using M = ConsentMessages;
  // Read once per message, so a switch changed meanwhile on the main thread cannot affect a
  // message halfway through.
  const bool debug = DebugMode_;
  const auto line = [debug](const std::string& text) {
    if (debug) rilLogger().Log(text);
  };
  if (eventName == M::POLICY_READY) {
    line("Policy ready event handled");
    Ready.Invoke();
  } else if (eventName == M::POLICY_SHOWN) {
    line("Policy shown event handled");
    Shown.Invoke();
  } else if (eventName == M::POLICY_ERROR) {
    line("Policy error event handled: " + messageData);
    Error.Invoke(messageData);
  } else if (eventName == M::POLICY_ACCEPTED) {
    line("Policy accepted event handled: " + messageData);
    Accepted.Invoke(messageData);
  } else if (eventName == M::POLICY_REVOKED) {
    line("Policy revoked event handled: " + messageData);
    Revoked.Invoke(messageData);
  }
}

std::string Policy::main_privacy_domain() {
  return RilAppParamsInside::buildSetting(MAIN_PRIVACY_DOMAIN_KEY);
}

// The address is taken by value because the routine outlives the call that created it.
engine::Routine Policy::GetRequest(std::string url) {
  auto request = engine::WebRequest::Get(std::move(url));
  request->Send();
  co_await *request;
  // Only a failed connection ends here. An HTTP error such as 500 still brings a body and goes on.
  if (request->result() == engine::WebRequest::Result::ConnectionError) {
    engine::Log::Info(request->error());
    co_return;
  }
  jsonString_ = request->text();
  // The last argument turns parse exceptions off: malformed text gives a discarded value, which
  // fails the object check below.
  const nlohmann::json document = nlohmann::json::parse(jsonString_, nullptr, false);
  // A body that is not an object leaves the addresses as they were.
  if (!document.is_object()) co_return;
  // All three are replaced together, so an object holding only "privacy_url" empties the other
  // two.
  privacy_url_ = StringMember(document, "privacy_url");
  eula_url_ = StringMember(document, "eula_url");
  tos_url_ = StringMember(document, "tos_url");
}

void Policy::ShowPolicyContent() {
  NativeBridge::ShowPolicyContent();
}
void Policy::ShowRegisterPolicyContent() {
  NativeBridge::ShowRegisterPolicyContent();
}
void Policy::AcceptBasePolicy() {
  NativeBridge::AcceptBasePolicy();
}
void Policy::AcceptRegisterPolicy() {
  NativeBridge::AcceptRegisterPolicy();
}
std::string Policy::GetPrivacyUrl() {
  return NativeBridge::GetPrivacyUrl();
}
std::string Policy::GetEulaUrl() {
  return NativeBridge::GetEulaUrl();
}
std::string Policy::GetTosUrl() {
  return NativeBridge::GetTosUrl();
}
std::string Policy::GetBaseText() {
  return NativeBridge::GetBaseText();
}
std::string Policy::GetRegisterText() {
  return NativeBridge::GetRegisterText();
}
bool Policy::IsReady() {
  return NativeBridge::IsPolicyReady();
}
bool Policy::IsBasePolicyAccepted() {
  return NativeBridge::IsBasePolicyAccepted();
}
bool Policy::IsRegisterPolicyAccepted() {
  return NativeBridge::IsRegisterPolicyAccepted();
}
bool Policy::IsBasePolicyRequired() {
  return NativeBridge::IsBasePolicyRequired();
}
bool Policy::IsRegisterPolicyRequired() {
  return NativeBridge::IsRegisterPolicyRequired();
}

void RegisterPolicyPlugin() {
  PluginFactories::Register<Policy>(std::string(OruResourcesManager::POLICY_KEY));
}

}  // namespace pianino::GDPRController
