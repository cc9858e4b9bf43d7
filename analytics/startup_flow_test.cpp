// The whole start: the host with every shipped plugin key, the event manager registered as a
// plugin and the desktop analytics plugin serving it, against a loopback configuration server
// or none.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/desktop/desktop_analytics_plugin.h"
#include "analytics/event_manager_plugin.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/scenes.h"
#include "engine/native/engine_player.h"
#include "engine/net/testing/loopback_server.h"
#include "engine/platform/testing/log_capture.h"
#include "engine/storage/data_folders.h"
#include "engine/storage/resources.h"
#include "engine/storage/settings_store.h"
#include "engine/storage/testing/temp_folder.h"
#include "pianino/build_tree.h"
#include "startup/oru_resources_manager.h"
#include "startup/scene_custom_code.h"
#include "startup/testing/config_folder.h"
#include "startup/testing/tick_until.h"
#include "tools/config-server/config_server.h"

namespace pianino::AnalyticsManager {
namespace {

using nlohmann::json;

// Prepares the whole app before each test but does not start it, so that a test can bring up its
// server first and then call StartAgainst.
class StartupFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::DataFolders::SetPrivateData(privateData.path());
    engine::Resources::SetRoots({pianino::build::kAssetResources});  // the shipped plugin keys
    RegisterEventManagerPlugin();
    DesktopAnalyticsPlugin::Register();
    engine::EnginePlayer::Register({"the app's window"});
    // Scene 0 is the one that starts the app. Scene 1 builds nothing, as the tests only need to
    // see it become current.
    engine::Scenes::Register(0, std::string(OruResourcesManager::CUSTOM_CODE_SCENE_NAME),
                             [] { BuildSceneCustomCode({}); });
    engine::Scenes::Register(1, "Instrument", [] {});
  }

  void StartAgainst(const std::string& serverUrl) {
    json config = pianino::testing::ValidAppConfig();
    config["acs"]["main_acs_domain"] = serverUrl;
    // The configuration has to be on disk before scene 0 opens, since the start runs from there.
    configFolder.WriteAppConfig(config.dump());
    engine.SwitchSceneNow(0);
    // ASSERT_TRUE needs a function that returns void, and a failure ends only this helper, not the
    // test that called it.
    ASSERT_TRUE(pianino::testing::TickUntil(
        engine, [] { return engine::Scenes::current().buildIndex == 1; }));
  }

  // The journal holds one JSON document per line. A missing file gives an empty list; a line that
  // is not JSON makes parse throw.
  std::vector<json> AnalyticsJournal() const {
    std::ifstream file(privateData / std::string(DesktopAnalyticsPlugin::JOURNAL_FILE_NAME));
    std::vector<json> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(json::parse(line));
    return lines;
  }

  engine::Engine engine;
  pianino::testing::ConfigFolder configFolder;
  engine::testing::TempFolder privateData;
  engine::testing::LogCapture capture;
};

TEST_F(StartupFlowTest, WithoutAServerTheAppReachesTheInstrumentSceneAndReportsItsVersions) {
  StartAgainst(pianino::testing::kUnreachableServer);

  EXPECT_TRUE(OruResourcesManager::isInit());
  // The default is stored as text with an indent of two, so the comparison covers the layout as
  // well as the content.
  EXPECT_EQ(engine::SettingsStore::GetString("default_storage_config"),
            pianino::testing::ValidDefaultConfig().dump(2));
  std::vector<std::string> reported;
  for (const json& line : AnalyticsJournal()) {
    // Other journal lines are passed over. Argument 0 is the event name and argument 1 its data,
    // where "version_config" reads for example "offers: 1".
    if (line["method"] == "logEventWithData" && line["arguments"][0] == "gcc.inited") {
      reported.push_back(line["arguments"][1]["version_config"]);
    }
  }
  // The test app_config.json asks for kelvo_behaviour and offers.
  EXPECT_THAT(reported, ::testing::ElementsAre("kelvo_behaviour: 1", "offers: 1"));
}

TEST_F(StartupFlowTest, TheServedDocumentIsStored) {
  // "version" stands before "config" here. A parse and dump would sort the keys, so the check
  // holds only if the text is stored as it was served.
  const std::string served = R"({"kelvo_behaviour":{"version":"42","config":{}}})";
  engine::testing::LoopbackServer server;
  tools::ConfigServer::Install(server.server(), {.document = served});
  server.Start();

  StartAgainst(server.url());

  EXPECT_EQ(engine::SettingsStore::GetString("default_storage_config"), served);
}

}  // namespace
}  // namespace pianino::AnalyticsManager
