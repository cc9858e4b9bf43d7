#include "startup/ril_parse_json_config.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/platform/log.h"
#include "engine/platform/platform.h"
#include "engine/storage/data_folders.h"
#include "engine/storage/settings_store.h"
#include "startup/json_path.h"
#include "startup/ril_app_params_inside.h"

namespace pianino {

namespace {

using nlohmann::json;
using Inside = RilAppParamsInside;

// One required text of app_config.json with its two fixed messages.
struct RequiredText {
  std::string_view section;
  std::string_view key;
  std::string_view missing;
  std::string_view empty;
  std::string_view debugLabel;  // what the value is called in the debug log
};

constexpr RequiredText kMainAcsDomain{Inside::ACS_KEY, Inside::MAIN_ACS_DOMAIN_KEY,
                                      "In file app_config.json, key missing main_acs_domain",
                                      "In file app_config.json, key main_acs_domain empty",
                                      "Main ACS Domain: "};
constexpr RequiredText kReserveAcsDomain{Inside::ACS_KEY, Inside::RESERVE_ACS_DOMAIN_KEY,
                                         "In file app_config.json, key missing reserve_acs_domain",
                                         "In file app_config.json, key reserve_acs_domain empty",
                                         "Reserve ACS Domain: "};
constexpr RequiredText kBuildType{Inside::BUILD_PARAMS_KEY, Inside::BUILD_TYPE_KEY,
                                  "In file app_config.json, key missingbuild_type",
                                  "In file app_config.json, key build_type empty!", "Build Type: "};
constexpr RequiredText kInnerId{Inside::BUILD_PARAMS_KEY, Inside::INNER_ID_KEY,
                                "In file app_config.json, key missing inner_id",
                                "In file app_config.json, key inner_id empty!", "InnerID: "};

constexpr std::string_view kNoAppFile = "No file app_config.json";
constexpr std::string_view kMissingLanguages =
    "In file app_config.json, key missing available_languages";
constexpr std::string_view kNoProviders = "Провайдеры не найдены";
// The provider text when the file names none; the remote request then carries it as it is.
constexpr std::string_view kNoProvidersText = "error";
constexpr std::string_view kMissingKelvo =
    "In file default_storage_config.json, key missing 'kelvo_behaviour'";
constexpr std::string_view kEmptyKelvo =
    "In file default_storage_config.json, key 'kelvo_behaviour' is empty";

void Fail(std::string_view message) {
  engine::Log::Error(message);
  engine::Platform::Quit(RilParseJsonConfig::kConfigurationErrorExitCode);
}

// The files are small and lie in a local folder, so they are read at once rather than over
// frames. A file that cannot be read gives no text, which its first check then reports.
std::string ReadDataFile(std::string_view name) {
  std::ifstream file(engine::DataFolders::readOnly() / name, std::ios::binary);
  std::ostringstream text;
  if (file) text << file.rdbuf();
  return text.str();
}

// Bounded in depth: the stored remote document and the files are outside input, and a document
// nested past the bound is refused as if it were not JSON.
json ParseOrDiscard(const std::string& text) {
  return ParseBounded(text);
}

}  // namespace

void RilParseJsonConfig::isParseEnd(std::function<void()> callback) {
  if (isInit_) {
    callback();
  } else {
    Init.Add(std::move(callback));
  }
}

void RilParseJsonConfig::OnWake() {
  if (Instance_) {
    Object::Destroy(&sceneObject());
    return;
  }
  DebugMode_ = StoredDebugSwitch();
  Instance_ = this;
  Object::KeepAcrossScenes(&sceneObject());
  // The two files are independent: the second is checked even when the first failed, so that
  // one run names every broken file.
  parseAppParams(ReadDataFile(Inside::RIL_APP_FILE_NAME));
  parseDefaultParams(ReadDataFile(Inside::RIL_DEFAULT_CONFIG_FILE_NAME));
}

bool RilParseJsonConfig::StoredDebugSwitch() {
  const std::string key(DEFAULT_STORAGE_CONFIG);
  if (!engine::SettingsStore::HasKey(key)) return false;
  const json document = ParseOrDiscard(engine::SettingsStore::GetString(key));
  const json* flag = FindPath(document, {PROVIDER, CONFIG, DEBUG_MODE, RILCONFIGSPARSER});
  return flag != nullptr && flag->is_boolean() && flag->get<bool>();
}

void RilParseJsonConfig::parseAppParams(const std::string& text) {
  const json config = ParseOrDiscard(text);
  if (!config.is_object()) return Fail(kNoAppFile);

  // Stored only once every check has passed: a half-read file leaves the holder empty.
  Inside::Fields read;
  const auto take = [&](const RequiredText& required, std::string& target) {
    const json* value = FindPath(config, {required.section, required.key});
    if (value == nullptr) {
      Fail(required.missing);
      return false;
    }
    target = ValueText(*value);
    if (target.empty()) {
      Fail(required.empty);
      return false;
    }
    if (DebugMode_) rilLogger.Log(std::string(required.debugLabel) + target);
    return true;
  };

  if (!take(kMainAcsDomain, read.main_acs_domain)) return;
  if (!take(kReserveAcsDomain, read.reserve_acs_domain)) return;
  if (const json* options = FindPath(config, {Inside::ACS_KEY, Inside::OPTIONS_KEY})) {
    read.options.provider = options->dump();
    if (DebugMode_) rilLogger.Log("Provider: " + read.options.provider);
  } else {
    engine::Log::Error(kNoProviders);
    read.options.provider = kNoProvidersText;
  }
  if (!take(kBuildType, read.build_type)) return;
  if (!take(kInnerId, read.inner_id)) return;

  const json* languages =
      FindPath(config, {Inside::BUILD_PARAMS_KEY, Inside::AVAILABLE_LANGUAGES_KEY});
  if (languages == nullptr || !languages->is_array()) return Fail(kMissingLanguages);
  for (const json& language : *languages) {
    read.availableLanguages.push_back(ValueText(language));
    if (DebugMode_) {
      rilLogger.Log("Available Languages[" + std::to_string(read.availableLanguages.size() - 1) +
                    "]: " + read.availableLanguages.back());
    }
  }

  if (const json* settings = FindPath(config, {Inside::BUILD_SETTINGS_KEY});
      settings != nullptr && settings->is_object()) {
    for (const auto& [key, value] : settings->items()) {
      read.buildSettings[key] = ValueText(value);
    }
  }

  read._loaded = true;
  Inside::fields_ = std::move(read);
  isInit_ = true;
  Init.Invoke();
}

void RilParseJsonConfig::parseDefaultParams(const std::string& text) {
  const json document = ParseOrDiscard(text);
  const json* kelvo = FindPath(document, {Inside::KELVO_KEY});
  if (kelvo == nullptr) return Fail(kMissingKelvo);
  if (kelvo->is_string() && kelvo->get_ref<const std::string&>().empty()) Fail(kEmptyKelvo);
}

}  // namespace pianino
