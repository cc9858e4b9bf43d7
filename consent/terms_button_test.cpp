/*
 * Presses real buttons through onClick and compares two records kept by the fixture: the addresses
 * handed to the opener and the notifications raised. The reachability query and the opener are
 * replaced, and a fake plugin supplies the addresses, so neither the network nor a browser decides
 * a result. A test that needs the host calls StartHost first; the others run in the state before
 * it has started.
 */
#include "consent/terms_button.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "consent/policy.h"
#include "consent/testing/fake_consent_plugin.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/scenes.h"
#include "engine/platform/testing/log_capture.h"
#include "engine/storage/data_folders.h"
#include "engine/storage/resources.h"
#include "engine/storage/testing/temp_folder.h"
#include "engine/ui/button.h"
#include "interstitials/notifications/notification.h"
#include "pianino/build_tree.h"
#include "reachability/button_internet_check.h"
#include "reachability/internet_checker.h"
#include "startup/oru_resources_manager.h"
#include "startup/scene_custom_code.h"
#include "startup/testing/config_folder.h"
#include "startup/testing/tick_until.h"

namespace pianino::GDPRController {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A fixed answer keeps the tests independent of the machine's own connection.
RilNetworkReachability::NetworkReachability Reachable() {
  return RilNetworkReachability::NetworkReachability::LocalNetwork;
}

class TermsButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RilNetworkReachability::InternetChecker::SetReachabilityQuery(&Reachable);
    // Answering true reports each address as opened, without any browser.
    TermsButton::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    Notification::ShowNotification.Add([this](NotificationType type) { notified.push_back(type); });
  }
  void TearDown() override {
    // The opener is static and its closure points to this fixture, so it must be removed before
    // the fixture is destroyed.
    TermsButton::SetUrlOpener(nullptr);
    RilNetworkReachability::InternetChecker::SetReachabilityQuery(nullptr);
  }
  // The host starts as the app's does, against no configuration server.
  void StartHost() {
    // The folders, the policy plugin, both scenes and the configuration all have to be in place
    // before scene 0 is entered, since that is where the host's start begins.
    engine::DataFolders::SetPrivateData(privateData.path());
    engine::Resources::SetRoots({pianino::build::kAssetResources});
    RegisterPolicyPlugin();
    engine::Scenes::Register(0, std::string(OruResourcesManager::CUSTOM_CODE_SCENE_NAME),
                             [] { BuildSceneCustomCode({}); });
    // An empty builder: entering this scene adds no objects to the test.
    engine::Scenes::Register(1, "Instrument", [] {});
    nlohmann::json config = pianino::testing::ValidAppConfig();
    config["acs"]["main_acs_domain"] = pianino::testing::kUnreachableServer;
    configFolder.WriteAppConfig(config.dump());
    engine.SwitchSceneNow(0);
    // The start takes several frames, so the engine is ticked until the host reports itself ready.
    ASSERT_TRUE(pianino::testing::TickUntil(engine, [] { return OruResourcesManager::isInit(); }));
  }
  engine::Button& MakeButton(Terms term) {
    engine::SceneObject* object = engine::SceneObject::Create("terms");
    auto* button = object->AddComponent<engine::Button>();
    object->AddComponent<TermsButton>()->term = term;
    return *button;
  }

  // Members are built in this order and destroyed in reverse: the log capture and the fake plugin
  // exist before the engine and outlive it.
  engine::testing::LogCapture capture;
  testing::FakeConsentPlugin plugin;
  engine::Engine engine;
  pianino::testing::ConfigFolder configFolder;
  engine::testing::TempFolder privateData;
  std::vector<std::string> opened;
  std::vector<NotificationType> notified;
};

TEST_F(TermsButtonTest, EachTermOpensItsAddressOnceTheHostHasStarted) {
  StartHost();
  // Set after the start and before the presses, so the test also shows that addresses are not
  // fixed when the host starts.
  plugin.privacyUrl = "https://privacy.test";
  plugin.tosUrl = "https://tos.test";
  MakeButton(Terms::PrivacyPolicy).onClick.Invoke();
  MakeButton(Terms::TermsOfUse).onClick.Invoke();
  EXPECT_THAT(opened, ElementsAre("https://privacy.test", "https://tos.test"));
  EXPECT_THAT(notified, IsEmpty());
}

TEST_F(TermsButtonTest, ABlankTermsAddressShowsTheNotificationAndOpensNothing) {
  StartHost();
  // Whitespace rather than an empty string: a mere check for emptiness would let this through to
  // the opener.
  plugin.tosUrl = " \t\n";
  MakeButton(Terms::TermsOfUse).onClick.Invoke();
  EXPECT_THAT(opened, IsEmpty());
  EXPECT_THAT(notified, ElementsAre(NotificationType::NoInternet));
}

TEST_F(TermsButtonTest, BeforeTheHostHasStartedItShowsTheNotificationWithoutAskingThePlugin) {
  // A good address is given on purpose, so that only the missing start can account for the
  // notification.
  plugin.privacyUrl = "https://privacy.test";
  MakeButton(Terms::PrivacyPolicy).onClick.Invoke();
  EXPECT_THAT(opened, IsEmpty());
  EXPECT_THAT(notified, ElementsAre(NotificationType::NoInternet));
  // No recorded call proves that the host's state is checked before the plugin is asked.
  EXPECT_THAT(plugin.Methods(), IsEmpty());
}

TEST_F(TermsButtonTest, ItBringsOneInternetCheckToItsObject) {
  // Covers both cases: this object has no check and gains one, while the next already has its own
  // when TermsButton is added and must still count 1, not 2.
  engine::Button& button = MakeButton(Terms::PrivacyPolicy);
  EXPECT_EQ(
      button.sceneObject().GetComponents<RilNetworkReachability::ButtonInternetCheck>().size(), 1u);
  engine::SceneObject* checked = engine::SceneObject::Create("checked");
  checked->AddComponent<engine::Button>();
  checked->AddComponent<RilNetworkReachability::ButtonInternetCheck>();
  checked->AddComponent<TermsButton>();
  EXPECT_EQ(checked->GetComponents<RilNetworkReachability::ButtonInternetCheck>().size(), 1u);
}

}  // namespace
}  // namespace pianino::GDPRController
