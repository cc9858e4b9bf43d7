/*
 * Answers the consent bridge's calls within the app: Register defines one closure per method name
 * on a NativeClass and puts it on the native channel. Activation stores the caller's handler in a
 * slot shared by the whole file, and Send posts messages to whatever handler is there. An
 * acceptance from the window's button and one from an accept call both end in Accept, which stores
 * it and then reports it. Before activation, settings and windows work but messages are dropped.
 */
#include "consent/desktop/desktop_consent_plugin.h"

#include <memory>
#include <mutex>

#include "consent/android_bridge.h"
#include "consent/consent_native_methods.h"
#include "consent/desktop/policy_window.h"
#include "engine/core/main_thread.h"
#include "engine/storage/settings_store.h"
#include "localization/text_for.h"
#include "startup/ril_app_params_inside.h"

namespace pianino::GDPRController {

namespace {

using Plugin = DesktopConsentPlugin;
using Methods = ConsentNativeMethods;
using Messages = ConsentMessages;
using engine::NativeArguments;
using engine::NativeResult;

// A policy's window: its title and text in the player's language; the text is the build
// setting's, translated where the tables translate that very text.
struct PolicyTexts {
  std::string_view titleKey;
  std::string_view builtInTitle;
  std::string_view textKey;
  std::string_view settingKey;
};
constexpr PolicyTexts kBasePolicy{"policy_privacy", "Privacy policy", "policy_text_base",
                                  Plugin::BASE_TEXT_KEY};
constexpr PolicyTexts kRegisterPolicy{"policy_registration", "Registration policy",
                                      "policy_text_registration", Plugin::REGISTER_TEXT_KEY};

// The handler the controller handed over last; messages are posted to the main thread, so that
// none arrives inside the call that caused it.
std::shared_ptr<engine::NativeProxy>& delegate() {
  // A local static is built on first use, so nothing depends on the order in which the program's
  // globals are initialised.
  static std::shared_ptr<engine::NativeProxy> handler;
  return handler;
}

void Send(std::string_view name, std::string data = "") {
  // The posted work holds its own share of the handler: a message goes to the handler in force
  // when it was sent, even if another activation or Register changes the slot before it runs.
  std::shared_ptr<engine::NativeProxy> handler = delegate();
  if (!handler) return;
  engine::MainThread::Post([handler, name = std::string(name), data = std::move(data)] {
    handler->onMessage(name, data);
  });
}

bool IsAccepted(std::string_view key) {
  // The default 0 makes a key that was never written count as not accepted.
  return engine::SettingsStore::GetInt(std::string(key), 0) != 0;
}

// The setting is written before the message is posted, so a receiver that asks for the acceptance
// finds it stored. A repeated acceptance is not filtered out: it writes 1 again and sends another
// message.
void Accept(std::string_view key, std::string_view data) {
  engine::SettingsStore::SetInt(std::string(key), 1);
  Send(Messages::POLICY_ACCEPTED, std::string(data));
}

void ShowPolicy(const PolicyTexts& texts, std::string_view acceptedKey, std::string_view data) {
  // PolicyWindow::Show would also refuse a second window, but silently; without this check
  // "policyShown" would be sent for a window that never opened. The test is for any window, so a
  // request for the other policy is dropped too.
  if (PolicyWindow::IsShown()) return;
  // The accept closure keeps acceptedKey and data as views until the button is pressed, long after
  // this call has returned. Pass only text of static lifetime, such as the plugin's constants.
  PolicyWindow::Show(
      TextFor(texts.titleKey, texts.builtInTitle),
      TranslationOf(texts.textKey, RilAppParamsInside::buildSetting(texts.settingKey)),
      [acceptedKey, data] { Accept(acceptedKey, data); });
  Send(Messages::POLICY_SHOWN);
}

void ShowBasePolicy() {
  ShowPolicy(kBasePolicy, Plugin::BASE_ACCEPTED_KEY, Plugin::BASE);
}

template <typename Body>
void Define(engine::NativeClass& plugin, std::string_view method, Body body) {
  plugin.Define(std::string(method), [body](const NativeArguments& arguments) -> NativeResult {
    return body(arguments);
  });
}

void DefineSetting(engine::NativeClass& plugin, std::string_view method, std::string_view key) {
  Define(plugin, method, [key](const NativeArguments&) -> NativeResult {
    // Looked up at each call, not at registration, so the answer follows the setting as it stands
    // then.
    return RilAppParamsInside::buildSetting(key);
  });
}

void DefineAnswer(engine::NativeClass& plugin, std::string_view method, bool answer) {
  Define(plugin, method, [answer](const NativeArguments&) -> NativeResult { return answer; });
}

}  // namespace

void DesktopConsentPlugin::Register() {
  // Drops the handler of an earlier registration: the new plugin sends nothing until it is itself
  // activated.
  delegate().reset();
  auto plugin =
      std::make_shared<engine::NativeClass>(std::string(AndroidBridge::PLUGIN_CLASS_NAME));
  Define(*plugin, Methods::ACTIVATE, [](const NativeArguments& arguments) -> NativeResult {
    // Stored first, because Send reads the slot and would drop "policyReady" otherwise. The first
    // argument must be the handler that DebugLineBridge::Activate passes; std::get throws on any
    // other type.
    delegate() = std::get<std::shared_ptr<engine::NativeProxy>>(arguments.at(0));
    Send(Messages::POLICY_READY);
    if (!IsAccepted(BASE_ACCEPTED_KEY)) ShowBasePolicy();
    return {};
  });
  Define(*plugin, Methods::SHOW_POLICY_CONTENT, [](const NativeArguments&) -> NativeResult {
    // Stored acceptance is not consulted here, unlike at activation: an explicit request shows the
    // policy again.
    ShowBasePolicy();
    return {};
  });
  Define(*plugin, Methods::SHOW_REGISTER_POLICY_CONTENT,
         [](const NativeArguments&) -> NativeResult {
           ShowPolicy(kRegisterPolicy, REGISTER_ACCEPTED_KEY, REGISTER);
           return {};
         });
  Define(*plugin, Methods::ACCEPT_BASE_POLICY, [](const NativeArguments&) -> NativeResult {
    Accept(BASE_ACCEPTED_KEY, BASE);
    return {};
  });
  Define(*plugin, Methods::ACCEPT_REGISTER_POLICY, [](const NativeArguments&) -> NativeResult {
    Accept(REGISTER_ACCEPTED_KEY, REGISTER);
    return {};
  });
  DefineSetting(*plugin, Methods::GET_PRIVACY_URL, PRIVACY_URL_KEY);
  DefineSetting(*plugin, Methods::GET_EULA_URL, EULA_URL_KEY);
  DefineSetting(*plugin, Methods::GET_TOS_URL, TOS_URL_KEY);
  DefineSetting(*plugin, Methods::GET_BASE_TEXT, BASE_TEXT_KEY);
  DefineSetting(*plugin, Methods::GET_REGISTER_TEXT, REGISTER_TEXT_KEY);
  // These three answers are fixed. The base policy stays required even after its acceptance, so a
  // caller must ask IS_BASE_POLICY_ACCEPTED as well to learn whether consent is still due.
  DefineAnswer(*plugin, Methods::IS_POLICY_READY, true);
  DefineAnswer(*plugin, Methods::IS_BASE_POLICY_REQUIRED, true);
  DefineAnswer(*plugin, Methods::IS_REGISTER_POLICY_REQUIRED, false);
  Define(*plugin, Methods::IS_BASE_POLICY_ACCEPTED,
         [](const NativeArguments&) -> NativeResult { return IsAccepted(BASE_ACCEPTED_KEY); });
  Define(*plugin, Methods::IS_REGISTER_POLICY_ACCEPTED,
         [](const NativeArguments&) -> NativeResult { return IsAccepted(REGISTER_ACCEPTED_KEY); });
  engine::NativeChannel::Register(std::move(plugin));
}

}  // namespace pianino::GDPRController
