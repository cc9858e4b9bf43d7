/*
 * Runs the real desktop plugin under the policy controller and checks what a user and a subscriber
 * would notice. The fixture writes the build settings, registers the plugin and records the ready,
 * shown and accepted events in one list, so the tests compare their order as well as their
 * content. StartController then brings the controller up. A test that needs an earlier acceptance
 * has to store it before that call, because the plugin reads it during activation.
 */
#include "consent/desktop/desktop_consent_plugin.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "consent/desktop/policy_window.h"
#include "consent/policy.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/testing/log_capture.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "startup/ril_parse_json_config.h"
#include "startup/testing/config_folder.h"

namespace pianino::GDPRController {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Plugin = DesktopConsentPlugin;

class DesktopConsentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    nlohmann::json config = pianino::testing::ValidAppConfig();
    // Each value is different, so a query wired to the wrong key fails its comparison.
    config["build_settings"] = {{"privacy_url", "https://privacy.test"},
                                {"tos_url", "https://tos.test"},
                                {"eula_url", "https://eula.test"},
                                {"base_policy_text", "We keep little."},
                                {"register_policy_text", "No accounts."}};
    RilParseJsonConfig::parseAppParams(config.dump());
    Plugin::Register();
    // Subscribed before the controller starts, so that the first "ready" is not missed.
    Policy::Ready.Add([this] { messages.push_back("ready"); });
    Policy::Shown.Add([this] { messages.push_back("shown"); });
    Policy::Accepted.Add(
        [this](const std::string& data) { messages.push_back("accepted " + data); });
  }
  void StartController() {
    engine::SceneObject::Create("plugin object")->AddComponent<Policy>();
    engine.Tick();  // the controller starts and activates the plugin
    engine.Tick();  // the plugin's messages arrive
  }
  static engine::SceneObject* Window() {
    return engine::SceneObject::Find(std::string(PolicyWindow::OBJECT_NAME));
  }
  // Invokes the click event directly, without pointer input. A window has to be up, since the
  // button is looked up by name and used at once.
  static void Accept() {
    engine::SceneObject::Find(std::string(PolicyWindow::ACCEPT_BUTTON_NAME))
        ->GetComponent<engine::Button>()
        ->onClick.Invoke();
  }

  // Built in this order before SetUp and destroyed in reverse, so the engine outlives the UI
  // system.
  engine::testing::LogCapture capture;
  engine::Engine engine;
  engine::UiSystem ui{nullptr, 1920, 1080};
  pianino::testing::ConfigFolder configFolder;
  std::vector<std::string> messages;
};

TEST_F(DesktopConsentTest, AFirstLaunchShowsTheBasePolicyAndAcceptingStoresIt) {
  StartController();
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(
      engine::SceneObject::Find("PolicyWindow/panel/text")->GetComponent<engine::Text>()->text,
      "We keep little.");
  EXPECT_THAT(messages, ElementsAre("ready", "shown"));
  EXPECT_TRUE(Policy::IsBasePolicyRequired());
  EXPECT_FALSE(Policy::IsBasePolicyAccepted());

  Accept();
  // The acceptance is stored during the click, but its message is only posted then and needs a
  // frame to arrive.
  engine.Tick();
  engine.Tick();
  EXPECT_EQ(Window(), nullptr);
  EXPECT_THAT(messages, ElementsAre("ready", "shown", "accepted base"));
  EXPECT_TRUE(Policy::IsBasePolicyAccepted());
  // Reads the store itself, which shows that the flag was written and not merely reported by the
  // controller.
  EXPECT_EQ(engine::SettingsStore::GetInt(std::string(Plugin::BASE_ACCEPTED_KEY), 0), 1);
}

// "ready" still comes, since a stored acceptance suppresses only the window.
TEST_F(DesktopConsentTest, OnceAcceptedALaterLaunchShowsNothing) {
  engine::SettingsStore::SetInt(std::string(Plugin::BASE_ACCEPTED_KEY), 1);
  StartController();
  EXPECT_EQ(Window(), nullptr);
  EXPECT_THAT(messages, ElementsAre("ready"));
}

TEST_F(DesktopConsentTest, AddressesAndTextsAreTheBuildsAndTheRegisterPolicyIsShownOnRequest) {
  // Keeps the base policy's window from opening at the start; it would block the register policy
  // requested below.
  engine::SettingsStore::SetInt(std::string(Plugin::BASE_ACCEPTED_KEY), 1);
  StartController();
  EXPECT_EQ(Policy::GetPrivacyUrl(), "https://privacy.test");
  EXPECT_EQ(Policy::GetTosUrl(), "https://tos.test");
  EXPECT_EQ(Policy::GetEulaUrl(), "https://eula.test");
  EXPECT_EQ(Policy::GetRegisterText(), "No accounts.");
  EXPECT_TRUE(Policy::IsReady());
  EXPECT_FALSE(Policy::IsRegisterPolicyRequired());

  // The window is built inside this call, so the second request is refused before it can send
  // anything, and the list gets a single "shown".
  Policy::ShowRegisterPolicyContent();
  Policy::ShowPolicyContent();  // one window at a time
  engine.Tick();
  EXPECT_EQ(
      engine::SceneObject::Find("PolicyWindow/panel/text")->GetComponent<engine::Text>()->text,
      "No accounts.");
  Accept();
  engine.Tick();
  EXPECT_THAT(messages, ElementsAre("ready", "shown", "accepted register"));
  EXPECT_TRUE(Policy::IsRegisterPolicyAccepted());
}

}  // namespace
}  // namespace pianino::GDPRController
