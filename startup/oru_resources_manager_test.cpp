/*
 * Runs the host inside an engine over temporary folders and checks what it leaves behind: log
 * messages, root objects, probe names, the current scene and the readiness flag. SetUp writes the
 * configuration, registers probe factories and defines both scenes. A test then ships key files,
 * adjusts `configure` or a factory and calls Start, in that order, because the host reads them
 * while scene 0 is entered. After Start, only the scene switch and, where the client is awaited,
 * readiness still need ticks. The last test calls just the static ordering function.
 */
#include "startup/oru_resources_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/scenes.h"
#include "engine/platform/testing/log_capture.h"
#include "engine/storage/resources.h"
#include "engine/storage/testing/temp_folder.h"
#include "startup/gcc_configs_handler.h"
#include "startup/plugin_factories.h"
#include "startup/testing/config_folder.h"
#include "startup/testing/tick_until.h"

namespace pianino {
namespace {

using engine::LogType;
using engine::Scenes;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

using Host = OruResourcesManager;

// Stands in for a plugin whose own library is not linked here: like a plugin it keeps its object
// across scene switches, and it notes when it was made.
class PluginProbe : public engine::Component {
 public:
  void OnWake() override {
    made().push_back(sceneObject().name());
    // Without this the probe would go with scene 0, and the lookup of RilLogger after the switch
    // would find nothing.
    Object::KeepAcrossScenes(&sceneObject());
  }
  // Static because the host makes the probes itself and the test holds no handle on them. The list
  // outlives a single test, so SetUp clears it.
  static std::vector<std::string>& made() {
    static std::vector<std::string> names;
    return names;
  }
};

const std::vector<std::string> kAllKeys = {"RilLoggerConsole", "Internet", "Policy",
                                           "EventManager",     "Manager",  "GCCconfigsHandler"};

// Scene 0 holds a host set up by the test; scene 1 stands for the instrument scene.
class HostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PluginProbe::made().clear();
    nlohmann::json config = pianino::testing::ValidAppConfig();
    config["acs"]["main_acs_domain"] = testing::kUnreachableServer;
    configFolder.WriteAppConfig(config.dump());
    engine::Resources::SetRoots({resources.path()});
    for (const std::string& key : kAllKeys) {
      // The remote configuration client keeps its built-in factory: a probe registered under its
      // key would replace it, and the tests look for the real component and wait for the readiness
      // that depends on it.
      if (key != Host::GCC_CONFIGS_HANDLER_KEY && !unbuiltKeys.contains(key)) {
        PluginFactories::Register<PluginProbe>(key);
      }
    }
    // The lambda reads `configure` when scene 0 is entered, not when it is registered, so a test
    // may assign it after SetUp. The settings are changed after AddComponent and still have to be
    // in place before the host acts on them.
    Scenes::Register(0, std::string(Host::CUSTOM_CODE_SCENE_NAME), [this] {
      auto* host = engine::SceneObject::Create("OruResourcesManager")->AddComponent<Host>();
      configure(*host);
    });
    Scenes::Register(1, "Instrument", [] { engine::SceneObject::Create("player_main"); });
  }

  void ShipKeys(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) resources.Write("CustomCode/" + key + ".txt", "");
  }
  // Enters the scene within the call, without a tick, so logs and objects can be checked on the
  // next line.
  void Start() { engine.SwitchSceneNow(0); }
  void WaitForReadiness() {
    // A failed ASSERT leaves only this helper, not the calling test, whose later expectations then
    // still run.
    ASSERT_TRUE(testing::TickUntil(engine, [] { return Host::isInit(); }));
    engine.Tick();  // the switch happens at the end of a frame
  }

  std::vector<std::string> RootNames() const {
    std::vector<std::string> names;
    for (engine::SceneObject* root : engine.Roots()) names.push_back(root->name());
    return names;
  }
  std::vector<std::string> Logs() const { return capture.Messages(LogType::Info); }

  // Declared first and therefore destroyed last: the log capture and the temporary folders go
  // while the engine still exists.
  engine::Engine engine;
  pianino::testing::ConfigFolder configFolder;
  engine::testing::TempFolder resources;
  engine::testing::LogCapture capture;
  // Defaults to a function that does nothing, since calling an empty std::function would throw
  // when scene 0 is entered.
  std::function<void(Host&)> configure = [](Host&) {};
  std::set<std::string> unbuiltKeys;  // keys whose plugin this build does not register
};

TEST_F(HostTest, StartsEveryShippedPluginThenSwitchesAndSignals) {
  ShipKeys(kAllKeys);
  std::vector<int> sceneAtReadiness;
  // Registered before start-up, so the callback is queued; its single entry later shows that it
  // ran once, with scene 0 still current.
  Host::isInitPlugin([&] { sceneAtReadiness.push_back(Scenes::current().buildIndex); });
  Start();

  // The lines follow the alphabetical order of the keys, not the order in kAllKeys: EventManager,
  // GCCconfigsHandler, Internet, Manager, Policy, RilLoggerConsole. The console would come last
  // here by name alone, so the rule that moves it is tested separately in HostOrderTest.
  EXPECT_THAT(Logs(), ElementsAre("OruResourceManager: Starts with plugins:\n"
                                  "    Ril Configs Parser\n"
                                  "    Analytics Manager\n"
                                  "    Game Control Center\n"
                                  "    RilNetwork Reachability\n"
                                  "    Ril Manager\n"
                                  "    GDPR Controller\n"
                                  "    Ril Logger"));
  // Five names for six keys, because the client's object carries its real component instead of a
  // probe.
  EXPECT_THAT(PluginProbe::made(), ElementsAre("AnalyticsManager", "RilNetworkReachability",
                                               "RilManager", "GDPRController", "RilLogger"));
  EXPECT_NE(engine::SceneObject::Find("GameControlCenter")->GetComponent<GCCconfigsHandler>(),
            nullptr);
  EXPECT_NE(engine::SceneObject::Find("RilLogger")->GetComponent<PluginProbe>(), nullptr);
  EXPECT_FALSE(Host::isInit()) << "waits for the remote configuration";

  WaitForReadiness();
  EXPECT_THAT(sceneAtReadiness, ElementsAre(0)) << "the switch is carried out after the frame";
  EXPECT_EQ(Scenes::current().buildIndex, 1);
  EXPECT_NE(engine::SceneObject::Find("player_main"), nullptr);
  EXPECT_NE(engine::SceneObject::Find("RilLogger"), nullptr) << "plugins survive the switch";

  bool ranAtOnce = false;
  Host::isInitPlugin([&] { ranAtOnce = true; });
  EXPECT_TRUE(ranAtOnce);
}

// The wait depends on enableGameControlCenter, which is still on, and not on whether a client
// object exists. With no key shipped nothing ends the wait, so 30 frames pass without readiness or
// a switch.
TEST_F(HostTest, AnEmptyFolderStartsOnlyTheReaderAndWaitsForAClientThatIsNotThere) {
  Start();
  EXPECT_THAT(Logs(), ElementsAre("OruResourceManager: Starts with plugins:\n"
                                  "    Ril Configs Parser"));
  EXPECT_THAT(RootNames(), ElementsAre("OruResourcesManager", "RilConfigsParser"));
  for (int frame = 0; frame < 30; ++frame) engine.Tick();
  EXPECT_FALSE(Host::isInit());
  EXPECT_EQ(Scenes::current().buildIndex, 0);
}

TEST_F(HostTest, DisabledAndUnknownKeysMakeNeitherObjectNorLine) {
  ShipKeys({"Internet", "Manager", "Unknown", "GCCconfigsHandler"});
  configure = [](Host& host) { host.enableRilManager = false; };
  Start();
  EXPECT_THAT(Logs(), ElementsAre("OruResourceManager: Starts with plugins:\n"
                                  "    Ril Configs Parser\n"
                                  "    Game Control Center\n"
                                  "    RilNetwork Reachability"));
  EXPECT_THAT(RootNames(), UnorderedElementsAre("OruResourcesManager", "RilConfigsParser",
                                                "GameControlCenter", "RilNetworkReachability"));
  // `classes` holds what was listed, before flags and factories are considered, so the disabled
  // Manager and the unknown key stay in it although neither gets an object.
  EXPECT_THAT(Host::Instance()->classes,
              ElementsAre("GCCconfigsHandler", "Internet", "Manager", "Unknown"));
}

class HostOfAPartialBuildTest : public HostTest {
 protected:
  // Set in the constructor because the test framework runs SetUp after construction, and SetUp
  // consults this set when it registers the probes.
  HostOfAPartialBuildTest() { unbuiltKeys = {"Policy", "Manager"}; }
};

TEST_F(HostOfAPartialBuildTest, AKeyWithoutAFactoryIsNamedInAWarningAndNotListedAsStarted) {
  ShipKeys({"Internet", "Policy", "Manager", "GCCconfigsHandler"});
  Start();
  EXPECT_THAT(capture.Messages(LogType::Warning),
              ElementsAre("OruResourceManager: No plugin factory is registered for the key "
                          "Manager; RilManager is not started",
                          "OruResourceManager: No plugin factory is registered for the key "
                          "Policy; GDPRController is not started"));
  EXPECT_THAT(Logs(), ElementsAre("OruResourceManager: Starts with plugins:\n"
                                  "    Ril Configs Parser\n"
                                  "    Game Control Center\n"
                                  "    RilNetwork Reachability"));
  // Neither RilManager nor GDPRController is among the roots, so a missing factory leaves no empty
  // object behind.
  EXPECT_THAT(RootNames(), UnorderedElementsAre("OruResourcesManager", "RilConfigsParser",
                                                "GameControlCenter", "RilNetworkReachability"));
}

// What a failing plugin's factory throws: an exception, or anything else.
struct FailureCase {
  std::string name;
  PluginFactories::Factory factory;
};

class FailingPluginTest : public HostTest, public ::testing::WithParamInterface<FailureCase> {};

// One plugin's failure has to stay its own: one exception entry, no line in the started list, and
// the client still brings readiness and the switch. The client's key is shipped because
// WaitForReadiness would otherwise time out.
TEST_P(FailingPluginTest, IsLoggedAndTheOthersAndTheSwitchStillCome) {
  ShipKeys({"Internet", "Policy", "GCCconfigsHandler"});
  // Replaces the probe that SetUp registered for this key, so it has to come after SetUp and
  // before Start.
  PluginFactories::Register(std::string(Host::POLICY_KEY), GetParam().factory);
  Start();
  EXPECT_THAT(capture.Messages(LogType::Exception), ::testing::SizeIs(1));
  EXPECT_THAT(Logs(), ElementsAre("OruResourceManager: Starts with plugins:\n"
                                  "    Ril Configs Parser\n"
                                  "    Game Control Center\n"
                                  "    RilNetwork Reachability"));
  WaitForReadiness();
  EXPECT_EQ(Scenes::current().buildIndex, 1);
}

// The second case throws an int, which a handler for std::exception does not catch; the host
// passes it only by catching everything.
INSTANTIATE_TEST_SUITE_P(, FailingPluginTest,
                         ::testing::Values(FailureCase{"Exception",
                                                       [](engine::SceneObject&) {
                                                         throw std::runtime_error("no consent");
                                                       }},
                                           FailureCase{"NotAnException",
                                                       [](engine::SceneObject&) { throw 7; }}),
                         [](const auto& info) { return info.param.name; });

TEST_F(HostTest, AFailingPluginsExceptionIsLoggedWithItsMessage) {
  ShipKeys({"Policy"});
  PluginFactories::Register(std::string(Host::POLICY_KEY),
                            [](engine::SceneObject&) { throw std::runtime_error("no consent"); });
  Start();
  EXPECT_THAT(capture.Messages(LogType::Exception), ElementsAre(HasSubstr("no consent")));
}

// The client's key is shipped but its flag is off, so no object is made and nothing is waited for.
// Readiness is already true when Start returns, while the switch still needs the one tick below.
TEST_F(HostTest, WithoutTheClientTheSwitchAndReadinessHappenAtOnce) {
  ShipKeys(kAllKeys);
  configure = [](Host& host) { host.enableGameControlCenter = false; };
  Start();
  EXPECT_TRUE(Host::isInit());
  EXPECT_EQ(engine::SceneObject::Find("GameControlCenter"), nullptr);
  engine.Tick();
  EXPECT_EQ(Scenes::current().buildIndex, 1);
}

// Readiness is still signalled; only the switch is left out.
struct NoSwitchCase {
  std::string name;
  std::function<void(Host&)> configure;
};

// The test framework finds this overload by argument-dependent lookup; without it a failing case
// would be printed as raw bytes.
void PrintTo(const NoSwitchCase& c, std::ostream* os) {
  *os << c.name;
}

class NoSwitchTest : public HostTest, public ::testing::WithParamInterface<NoSwitchCase> {};

TEST_P(NoSwitchTest, StaysInTheFirstScene) {
  ShipKeys({"GCCconfigsHandler"});
  configure = GetParam().configure;
  Start();
  WaitForReadiness();
  // Extra frames beyond the one in WaitForReadiness, so that a switch requested late would show.
  for (int frame = 0; frame < 5; ++frame) engine.Tick();
  EXPECT_EQ(Scenes::current().buildIndex, 0);
}

INSTANTIATE_TEST_SUITE_P(
    , NoSwitchTest,
    ::testing::Values(
        NoSwitchCase{"SwitchOff", [](Host& host) { host.shouldLoadNextScene = false; }},
        NoSwitchCase{"OtherSceneName", [](Host& host) { host.customCodeSceneName = "Elsewhere"; }}),
    [](const auto& info) { return info.param.name; });

TEST_F(HostTest, EnteringTheFirstSceneAgainStartsNothingTwice) {
  ShipKeys(kAllKeys);
  Start();
  WaitForReadiness();
  // Taken in the instrument scene. Its first entry is player_main, the one root that is not kept
  // across scenes; the comparison below skips it with begin() + 1.
  const std::vector<std::string> before = RootNames();

  Scenes::Switch(0);
  // Gives the switch, the second host's destruction and any mistaken further switch time to take
  // effect.
  for (int frame = 0; frame < 5; ++frame) engine.Tick();

  EXPECT_EQ(Scenes::current().buildIndex, 0) << "no second switch";
  EXPECT_EQ(RootNames(), std::vector<std::string>(before.begin() + 1, before.end()))
      << "the new host and its reader are gone; the instrument scene's objects with the scene";
  int hosts = 0;
  for (engine::SceneObject* root : engine.Roots()) hosts += root->GetComponent<Host>() != nullptr;
  // Counts components rather than names, which shows that the surviving host is the only one left.
  EXPECT_EQ(hosts, 1);
  EXPECT_THAT(Logs(), ::testing::Contains(HasSubstr("Starts with plugins:")).Times(1));
}

TEST(HostOrderTest, TheLogConsoleComesLastWhereverItIsListed) {
  struct Case {
    std::vector<std::string> listed;
    std::vector<std::string> created;
  };
  // The fourth case has the console twice. Moving the first one turns console, Internet, console
  // into Internet, console, console; moving the last one instead would leave the list unchanged
  // and fail. Lists without a console, including the empty one, must come back as they were.
  const std::vector<Case> cases = {
      {{"RilLoggerConsole", "Internet", "Policy"}, {"Internet", "Policy", "RilLoggerConsole"}},
      {{"Internet", "RilLoggerConsole", "Policy"}, {"Internet", "Policy", "RilLoggerConsole"}},
      {{"Internet", "Policy"}, {"Internet", "Policy"}},
      {{"RilLoggerConsole", "Internet", "RilLoggerConsole"},
       {"Internet", "RilLoggerConsole", "RilLoggerConsole"}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.listed));
    EXPECT_EQ(Host::OrderClasses(c.listed), c.created);
  }
}

}  // namespace
}  // namespace pianino
