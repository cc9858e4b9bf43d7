#pragma once
// GCCStaticData: what the remote configuration request is made of (server address, path,
// provider list, mode, installation id) and the check whether the app's version changed since
// the last start. Main thread only.

#include <string>
#include <string_view>

namespace pianino {

class GCCStaticData {
 public:
  static constexpr std::string_view url_acs = "/api/v1/get-config";
  // Settings keys.
  static constexpr std::string_view UNIQUE_ID_KEY = "uniqueID";
  static constexpr std::string_view VERSION_APP_KEY = "vers_app";
  // Only this build type, spelt exactly so, is a production build.
  static constexpr std::string_view RELEASE_BUILD_TYPE = "release";
  static constexpr std::string_view LIVE_MODE = "live";
  static constexpr std::string_view TEST_MODE = "test";

  // From app_config.json, once the configuration reader is ready.
  static const std::string& main_acs_domain();
  static const std::string& options_acs();
  static std::string version_app();
  // "true" or "false" once UpdateVersionApp has answered; empty before.
  static const std::string& update_version() { return update_version_; }

  static std::string GetMod();
  // The stored installation id; the first call makes, stores and saves a random one, and so
  // does a call that finds a stored text that is not a UUID.
  static std::string GetUniqueID();
  // True once per start when the app is new or its version differs from the stored one, which
  // it then replaces; later calls give the first answer.
  static bool UpdateVersionApp();

 private:
  friend struct StartupStateReset;
  static inline std::string update_version_;
};

}  // namespace pianino
