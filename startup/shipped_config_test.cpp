// The configuration files that ship with the program: the app must start on them, and a release
// must not go out with a debug switch on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/platform.h"
#include "engine/platform/testing/log_capture.h"
#include "engine/storage/data_folders.h"
#include "pianino/build_tree.h"
#include "startup/ril_app_params_inside.h"
#include "startup/ril_parse_json_config.h"

namespace pianino {
namespace {

using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

json ShippedFile(std::string_view name) {
  std::ifstream file(std::filesystem::path(pianino::build::kAppData) / name);
  // With exceptions off, a missing or broken file gives a discarded value instead of throwing.
  // contains() is false on such a value, so the test fails at its first section check.
  return json::parse(file, nullptr, /*allow_exceptions=*/false);
}

TEST(ShippedConfigTest, ProgramStartsOnTheShippedFiles) {
  engine::Engine engine;
  engine::testing::LogCapture capture;
  // Must come before the reader is created, because it reads its files while being added.
  engine::DataFolders::SetReadOnly(pianino::build::kAppData);

  engine::SceneObject::Create("RilConfigsParser")->AddComponent<RilParseJsonConfig>();

  EXPECT_THAT(capture.Messages(engine::LogType::Error), IsEmpty());
  EXPECT_FALSE(engine::Platform::isQuitting());
  // Stops here if the reader isn't ready, since the checks below need the loaded values.
  ASSERT_TRUE(RilParseJsonConfig::isInit());
  EXPECT_EQ(RilAppParamsInside::build_type(), "release");
  EXPECT_THAT(RilAppParamsInside::availableLanguages(),
              ElementsAre("EN", "RU", "DE", "ES", "FR", "ZH", "JP", "KR", "IT", "PT", "AR", "VI",
                          "TR", "CZ"));
  std::vector<std::string> providers;
  // The provider text is itself a JSON array. If the shipped file lost its options, the text would
  // be "error" and this parse would throw, which fails the test.
  for (const json& option : json::parse(RilAppParamsInside::options().provider)) {
    providers.push_back(option.at("provider"));
  }
  EXPECT_THAT(providers, ElementsAre("kelvo_behaviour", "offers", "balance"));
  // The pages the app opens or checks are the build's, never left to the code.
  for (const char* page : {"connection_check_page", "privacy_url", "tos_url", "eula_url"}) {
    SCOPED_TRACE(page);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // A missing setting is an empty string, gives npos and fails.
    EXPECT_EQ(RilAppParamsInside::buildSetting(page).rfind("https://", 0), 0u);
  }
}

TEST(ShippedConfigTest, OfflineDocumentHasEverySectionAndNoDebugSwitchOn) {
  const json document = ShippedFile(RilAppParamsInside::RIL_DEFAULT_CONFIG_FILE_NAME);
  for (const char* section : {"kelvo_behaviour", "offers", "balance"}) {
    SCOPED_TRACE(section);
    // Has to stop the test on failure: `document` is const, and indexing a const json with an
    // absent key is undefined.
    ASSERT_TRUE(document.contains(section));
    EXPECT_TRUE(document[section].contains("version"));
    EXPECT_TRUE(document[section]["config"].is_object());
  }
  const json& switches = document["kelvo_behaviour"]["config"]["debug_mode"];
  for (const char* module : {"RilConfigsParser", "RilNetworkReachability", "GDPRController",
                             "AnalyticsManager", "RilManager"}) {
    SCOPED_TRACE(module);
    // A switch that is left out fails too, so each module listed here must be named in the shipped
    // file.
    ASSERT_TRUE(switches.contains(module));
    // Compares with a JSON boolean, so a null or a 0 would not pass as off.
    EXPECT_EQ(switches[module], false);
  }
}

}  // namespace
}  // namespace pianino
