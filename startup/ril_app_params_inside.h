#pragma once
// RilAppParamsInside: what app_config.json says about this build, for every part of the program
// that needs the configuration server, the build type, the inner identifier, the languages or
// a setting of the build.
// The configuration reader fills it once, when the file has passed every check; until then every
// field is empty and `_loaded` is false. Main thread only.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pianino {

class RilAppParamsInside {
 public:
  static constexpr std::string_view RIL_APP_FILE_NAME = "app_config.json";
  static constexpr std::string_view ACS_KEY = "acs";
  static constexpr std::string_view MAIN_ACS_DOMAIN_KEY = "main_acs_domain";
  static constexpr std::string_view RESERVE_ACS_DOMAIN_KEY = "reserve_acs_domain";
  static constexpr std::string_view OPTIONS_KEY = "options";
  static constexpr std::string_view PROVIDER_KEY = "provider";
  // Keys of an options element that only travel to the server.
  static constexpr std::string_view META_KEY = "meta";
  static constexpr std::string_view CONFIG_GROUP_ID_KEY = "config_group_id";
  static constexpr std::string_view BUILD_PARAMS_KEY = "build_params";
  static constexpr std::string_view BUILD_TYPE_KEY = "build_type";
  static constexpr std::string_view INNER_ID_KEY = "inner_id";
  static constexpr std::string_view AVAILABLE_LANGUAGES_KEY = "available_languages";
  static constexpr std::string_view RIL_DEFAULT_CONFIG_FILE_NAME = "default_storage_config.json";
  static constexpr std::string_view KELVO_KEY = "kelvo_behaviour";
  // The optional section of the build's own settings (addresses of its pages, texts it ships):
  // each member a text, read by the part that needs it under a key of its own.
  static constexpr std::string_view BUILD_SETTINGS_KEY = "build_settings";

  struct Options {
    // acs/options as compact JSON text, sent as "configs" to the server; "error" when the file
    // names no providers.
    std::string provider;
  };

  static const std::string& main_acs_domain() { return fields_.main_acs_domain; }
  static const std::string& reserve_acs_domain() { return fields_.reserve_acs_domain; }
  static const std::string& build_type() { return fields_.build_type; }
  static const std::string& inner_id() { return fields_.inner_id; }
  static const std::vector<std::string>& availableLanguages() { return fields_.availableLanguages; }
  static bool _loaded() { return fields_._loaded; }
  static const Options& options() { return fields_.options; }
  // The build setting `key`, empty when the file gives none.
  static std::string buildSetting(std::string_view key) {
    const auto found = fields_.buildSettings.find(key);
    return found != fields_.buildSettings.end() ? found->second : std::string();
  }

 private:
  friend class RilParseJsonConfig;
  friend struct StartupStateReset;
  struct Fields {
    std::string main_acs_domain;     // base address of the configuration server, with scheme
    std::string reserve_acs_domain;  // the second server address
    std::string build_type;          // "release" for a production build
    std::string inner_id;
    std::vector<std::string> availableLanguages;
    bool _loaded = false;
    Options options;
    std::map<std::string, std::string, std::less<>> buildSettings;
  };
  static Fields fields_;
};

// Out of the class: a nested type's member defaults are not usable inside its enclosing class.
inline RilAppParamsInside::Fields RilAppParamsInside::fields_;

}  // namespace pianino
