#pragma once
// ConfigFolder: a read-only data folder of its own for one test, holding a valid pair of
// configuration files unless the test writes others, so that a test of anything started after
// the configuration reader can begin from a known configuration.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/storage/data_folders.h"
#include "engine/storage/testing/temp_folder.h"
#include "startup/ril_app_params_inside.h"

namespace pianino::testing {

// A complete app_config.json, pretty-printed as people write it.
inline nlohmann::json ValidAppConfig() {
  return nlohmann::json::parse(R"({
    "acs": {
      "main_acs_domain": "https://main.test",
      "reserve_acs_domain": "https://reserve.test",
      "options": [ { "provider": "kelvo_behaviour" }, { "provider": "offers" } ]
    },
    "build_params": {
      "build_type": "release",
      "inner_id": "inner-7",
      "available_languages": ["EN", "RU"]
    }
  })");
}

// `depth` arrays, each inside the one before: far past what the readers accept, it overflowed
// the stack of a recursive copy or dump.
inline std::string NestedArrays(int depth = 200000) {
  return std::string(depth, '[') + std::string(depth, ']');
}

inline nlohmann::json ValidDefaultConfig() {
  return nlohmann::json::parse(R"({
    "kelvo_behaviour": { "version": "1", "config": { "debug_mode": {} } },
    "offers": { "version": "1", "config": {} },
    "balance": { "version": "1", "config": {} }
  })");
}

class ConfigFolder {
 public:
  ConfigFolder() {
    WriteAppConfig(ValidAppConfig().dump(2));
    WriteDefaultConfig(ValidDefaultConfig().dump(2));
    engine::DataFolders::SetReadOnly(folder_.path());
  }

  // No text means no file.
  void WriteAppConfig(const std::optional<std::string>& text) {
    Write(RilAppParamsInside::RIL_APP_FILE_NAME, text);
  }
  void WriteDefaultConfig(const std::optional<std::string>& text) {
    Write(RilAppParamsInside::RIL_DEFAULT_CONFIG_FILE_NAME, text);
  }

 private:
  void Write(std::string_view name, const std::optional<std::string>& text) {
    if (text) {
      folder_.Write(name, *text);
    } else {
      std::filesystem::remove(folder_ / name);
    }
  }
  engine::testing::TempFolder folder_;
};

}  // namespace pianino::testing
