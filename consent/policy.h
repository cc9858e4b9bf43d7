#pragma once
// Policy: the consent plugin, in front of the native consent plugin, which owns the consent flow
// (whether the policies are required and accepted, their windows, texts and addresses). The
// plugin host puts it on an object that it renames "GDPRController". Its static operations
// forward to the consent bridge in force and return the bridge's answers unchanged; it keeps no
// consent state of its own. The plugin's five messages come back through onPolicyHandler and are
// raised as the events below on the thread that delivered them: a subscriber that touches the
// user interface passes the work to the main thread itself (engine::MainThread::Post).
//
// Everything but onPolicyHandler and the events is main thread only.

#include <atomic>
#include <string>
#include <string_view>

#include "engine/base/seeded_event.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "services/ril_logger.h"

namespace pianino::GDPRController {

class Policy : public engine::Component {
 public:
  // Where the debug switch sits in the remote configuration, and the names handed to the bridge.
  static constexpr std::string_view DEFAULT_STORAGE_CONFIG = "default_storage_config";
  static constexpr std::string_view PROVIDER = "kelvo_behaviour";
  static constexpr std::string_view CONFIG = "config";
  static constexpr std::string_view DEBUG_MODE = "debug_mode";
  static constexpr std::string_view GDPRCONTROLLER = "GDPRController";
  static constexpr std::string_view HANDLER_NAME = "onPolicyHandler";
  // The build setting holding the address that GetRequest asks for the policy addresses.
  static constexpr std::string_view MAIN_PRIVACY_DOMAIN_KEY = "main_privacy_domain";

  // The query parts of the policy-addresses request; the key's value is the deployment's.
  std::string text;
  std::string valueKey = "?key=";
  std::string valueLanguage = "&language=EN";

  static void ShowPolicyContent();
  static void ShowRegisterPolicyContent();
  static void AcceptBasePolicy();
  static void AcceptRegisterPolicy();
  static std::string GetPrivacyUrl();  // empty when the plugin gives none
  static std::string GetEulaUrl();
  static std::string GetTosUrl();
  static std::string GetBaseText();
  static std::string GetRegisterText();
  static bool IsReady();  // the policy window is ready to show
  static bool IsBasePolicyAccepted();
  static bool IsRegisterPolicyAccepted();
  static bool IsBasePolicyRequired();
  static bool IsRegisterPolicyRequired();

  // Any thread: every native message enters here and is handled on the calling thread: the
  // debug line first (in debug mode), then its event; names are matched exactly and any other
  // is ignored.
  static void onPolicyHandler(const std::string& eventName, const std::string& messageData);

  // Reads the debug switch from the remote configuration and passes it to the bridge.
  static void EnableDebugMode();

  // A routine: asks `url` for the policy addresses, for the Windows-store bridge. A network
  // error is logged and changes nothing; any body received replaces jsonString and, when it is a
  // JSON object, the three addresses (a missing member reads empty). Nothing starts it here.
  engine::Routine GetRequest(std::string url);

  static bool DebugMode() { return DebugMode_; }
  static Policy* Instance() { return Instance_.get(); }
  static const std::string& currentObjectName() { return currentObjectName_; }
  static const std::string& privacy_url() { return privacy_url_; }
  static const std::string& eula_url() { return eula_url_; }
  static const std::string& tos_url() { return tos_url_; }
  static const std::string& jsonString() { return jsonString_; }
  // The build's address for GetRequest, empty until app_config.json has been read.
  static std::string main_privacy_domain();
  // Shared with the consent bridges; any thread.
  static const pianino::RilLogger& rilLogger();

  // Raised on the thread of the native message.
  static inline engine::SeededEvent<> Ready;
  static inline engine::SeededEvent<> Shown;
  static inline engine::SeededEvent<const std::string&> Error;
  static inline engine::SeededEvent<const std::string&> Accepted;
  static inline engine::SeededEvent<const std::string&> Revoked;

  void Start() override { LoadPlugin(); }

 private:
  void LoadPlugin();

  // Written on the main thread, read by the native side's thread with each message.
  friend struct ConsentStateReset;
  static inline std::atomic<bool> DebugMode_ = false;
  static inline engine::Ref<Policy> Instance_;
  static inline std::string currentObjectName_;
  static inline std::string privacy_url_;
  static inline std::string eula_url_;
  static inline std::string tos_url_;
  static inline std::string jsonString_;
};

// Makes the policy controller a plugin of the host, under its key "Policy". Call once at start,
// before the first scene loads.
void RegisterPolicyPlugin();

}  // namespace pianino::GDPRController
