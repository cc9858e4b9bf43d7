/*
 * Checks the ad manager against a fake native plugin: a message is sent from the native side, a
 * frame is run, and the outcome is read from raised events, logged lines, analytics events and the
 * calls the fake recorded. ManagerTest holds that setup, and MessageCases is the table behind the
 * two message tests. BannerTest adds a configuration with debug mode off for the standard banner's
 * protocol, where requests, readiness and dismissals come in different orders. The manager keeps
 * its state in static members, so the steps within a test build on each other.
 */
#include "interstitials/ads/manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/event_manager.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/testing/log_capture.h"
#include "engine/storage/settings_store.h"
#include "interstitials/ads/mute_sound_in_shop.h"
#include "interstitials/ads/testing/fake_ads_plugin.h"
#include "startup/gcc_configs_handler.h"

namespace pianino::RilManager {
namespace {

using engine::LogType;
using ::testing::ElementsAre;
using testing::FakeAdsPlugin;
using ::testing::IsEmpty;

class ManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Adding the component wakes the manager, which loads the plugin, so the fake has to exist by
    // now; as a member of the fixture it does.
    engine::SceneObject::Create("plugin object")->AddComponent<Manager>();
    analytics = AnalyticsManager::EventManager::EventAnalytics().Add(
        [this](const std::string& name) { loggedEvents.push_back(name); });
  }
  // The listener captures this fixture, while the event it sits on is reached statically and does
  // not belong to it. Left in place, it would write later events into a destroyed list.
  void TearDown() override { AnalyticsManager::EventManager::EventAnalytics().Remove(analytics); }

  // The remote configuration becomes ready with the manager's switch as given.
  void ConfigurationReady(bool debugMode) {
    // With debugMode true the text ends in {"RilManager":true}}}}, so the switch lies under
    // kelvo_behaviour, config, debug_mode, RilManager, the names that Manager's constants spell
    // out.
    const std::string document = R"({"kelvo_behaviour":{"version":"1","config":{"debug_mode":)"
                                 R"({"RilManager":)" +
                                 std::string(debugMode ? "true" : "false") + "}}}}";
    // The stored text and the parsed node get the same document, so the switch reads alike from
    // either one.
    engine::SettingsStore::SetString(std::string(Manager::DEFAULT_STORAGE_CONFIG), document);
    GCCconfigsHandler::jsonNode() = nlohmann::json::parse(document);
    Manager::EnableDebugMode();
  }
  // The message reaches the manager as from the native side, and the next frame handles it.
  void Deliver(const std::string& name, const std::string& data = "") {
    plugin.Send(name, data);
    engine.Tick();
  }
  std::vector<std::string> Logs() const { return capture.Messages(LogType::Info); }
  // Gives one string per call, its arguments joined without a separator: ("a", "second") becomes
  // "asecond", and a call without arguments becomes "". std::get throws on an argument that is not
  // a string, so this suits only methods whose arguments are all strings.
  std::vector<std::string> CallsOf(std::string_view method) const {
    std::vector<std::string> arguments;
    for (const testing::NativeCall& call : plugin.Calls()) {
      if (call.method != method) continue;
      std::string text;
      for (const auto& argument : call.arguments) text += std::get<std::string>(argument);
      arguments.push_back(text);
    }
    return arguments;
  }

  // Declared first and so destroyed last: the capture is in place while the plugin and the engine
  // are built and torn down.
  engine::testing::LogCapture capture;
  FakeAdsPlugin plugin;
  engine::Engine engine;
  std::vector<std::string> loggedEvents;
  engine::EventToken analytics = 0;
};

TEST_F(ManagerTest, StartsAsTheOneRilManagerAndHandsBothProxiesAndTheActivityToThePlugin) {
  ASSERT_NE(Manager::Instance(), nullptr);
  EXPECT_EQ(Manager::currentObjectName(), "RilManager");
  EXPECT_EQ(engine::SceneObject::Find("RilManager"), &Manager::Instance()->sceneObject());
  EXPECT_THAT(plugin.Methods(), ElementsAre("setDelegateHandler", "setInternalContent"));
  const auto calls = plugin.Calls();
  ASSERT_EQ(calls[0].arguments.size(), 2u);
  // calls[0] is setDelegateHandler, as the order checked above establishes; the activity is its
  // second argument, and the fake's one is known by its description.
  EXPECT_EQ(std::get<engine::NativeObject>(calls[0].arguments[1]).description,
            FakeAdsPlugin::kActivity);
  ASSERT_NE(plugin.internalContent, nullptr);

  // A message through the internal-content proxy reaches the same handler.
  std::vector<std::string> shown;
  Manager::ShouldShowInternalContent.Add([&](const std::string& id) { shown.push_back(id); });
  plugin.internalContent->onMessage("shouldShowInternalContent", "cycle");
  engine.Tick();
  EXPECT_THAT(shown, ElementsAre("cycle"));

  Manager* first = Manager::Instance();
  // The newcomer gives way: after a frame its object is gone, Instance is still the first manager,
  // and the plugin has not been handed its proxies a second time.
  engine::SceneObject::Create("again")->AddComponent<Manager>();
  engine.Tick();
  EXPECT_EQ(Manager::Instance(), first);
  EXPECT_EQ(engine::SceneObject::Find("again"), nullptr) << "a second manager destroys itself";
  EXPECT_THAT(plugin.Methods(), ElementsAre("setDelegateHandler", "setInternalContent"));
}

TEST_F(ManagerTest, TheDebugSwitchComesFromTheRemoteConfigurationAndIsAlwaysLogged) {
  ConfigurationReady(true);
  EXPECT_TRUE(Manager::DebugMode());
  ConfigurationReady(false);
  EXPECT_FALSE(Manager::DebugMode());
  // The line is written for False too, so this message does not depend on the mode it announces.
  EXPECT_THAT(Logs(), ElementsAre("RilManager: Set Debug Mode = <color=green>True</color>",
                                  "RilManager: Set Debug Mode = <color=green>False</color>"));
}

// Subscribes to one event, writing what it raises into `raised`; gives back the unsubscribing.
using Listen = std::function<std::function<void()>(std::vector<std::string>& raised)>;

// The event is captured by reference, which holds because the events passed here are static
// members of Manager. Nothing is subscribed until the returned function is called with a list.
Listen Into(TextEvent& event) {
  return [&event](std::vector<std::string>& raised) -> std::function<void()> {
    const auto token = event.Add([&raised](const std::string& data) { raised.push_back(data); });
    return [&event, token] { event.Remove(token); };
  };
}
// Events without data leave the marker "(raised)", so that a raise shows in the list just as a
// data string does.
Listen Into(EmptyEvent& event) {
  return [&event](std::vector<std::string>& raised) -> std::function<void()> {
    const auto token = event.Add([&raised] { raised.push_back("(raised)"); });
    return [&event, token] { event.Remove(token); };
  };
}

// A `line` ending in ": d" marks a message whose data reaches its event. The test of each message
// reads that ending to choose between "d" and "(raised)" as the expected entry.
struct MessageCase {
  std::string name;
  std::string line;  // with the data "d", after the prefix
  Listen listen;
};

// Holds each of Manager's public events once. A new message belongs here, since both message tests
// listen through this table and an event left out would go unchecked.
const std::vector<MessageCase>& MessageCases() {
  static const std::vector<MessageCase> cases = {
      {"fullscreenContentWillAppear", "Fullscreen content appeared: d",
       Into(Manager::FullscreenContentWillAppear)},
      {"fullscreenContentDidDisappear", "Fullscreen content closed: d",
       Into(Manager::FullscreenContentDidDisappear)},
      {"contentViewIsFailedToShow", "Content view is failed to show: d",
       Into(Manager::ContentViewIsFailedToShow)},
      {"contentIsReady", "Content ready to be displayed: d", Into(Manager::ContentIsReady)},
      {"shouldShowInternalContent", "Show internal content: d",
       Into(Manager::ShouldShowInternalContent)},
      {"rewardedVideoDidDisappear", "Rewarded video closed: d",
       Into(Manager::RewardedVideoDidDisappear)},
      {"rewardedVideoIsFailedToShow", "Rewarded video is failed to show: d",
       Into(Manager::RewardedVideoIsFailedToShow)},
      {"rewardedVideoIsReady", "Rewarded video is ready to show",
       Into(Manager::RewardedVideoIsReady)},
      {"rewardedVideoWillAppear", "Rewarded video appeared",
       Into(Manager::RewardedVideoWillAppear)},
      {"standardBannerIsReady", "Standard banner ready to be displayed",
       Into(Manager::StandardBannerIsReady)},
      {"standardBannerCloseButtonClicked", "Close button pressed on standard banner",
       Into(Manager::StandardBannerCloseButtonClicked)},
      {"didPresentProductViewController", "Opening a store window inside an application",
       Into(Manager::DidPresentProductViewController)},
      {"didDismissProductViewController", "Closing the store window inside the application",
       Into(Manager::DidDismissProductViewController)},
  };
  return cases;
}

TEST_F(ManagerTest, EachMessageRaisesOnlyItsOwnEventAndLogsItsLineOnlyInDebugMode) {
  std::vector<std::vector<std::string>> raised(MessageCases().size());
  for (std::size_t i = 0; i < MessageCases().size(); ++i) MessageCases()[i].listen(raised[i]);
  for (const bool debugMode : {false, true}) {
    ConfigurationReady(debugMode);
    for (const MessageCase& c : MessageCases()) {
      SCOPED_TRACE(c.name + (debugMode ? " in debug mode" : ""));
      for (auto& list : raised) list.clear();
      // Taken after ConfigurationReady, which logs a line of its own in both modes; counted
      // earlier, that line would pass for one of the message's.
      const std::size_t logsBefore = Logs().size();

      Deliver(c.name, "d");

      const bool carriesData = c.line.ends_with(": d");
      for (std::size_t i = 0; i < MessageCases().size(); ++i) {
        const bool own = MessageCases()[i].name == c.name;
        // All lists are checked for each message: its own must hold exactly one entry and the
        // other twelve none, so a message that raised a second event would fail here.
        EXPECT_EQ(raised[i], own ? std::vector<std::string>{carriesData ? "d" : "(raised)"}
                                 : std::vector<std::string>{})
            << MessageCases()[i].name;
      }
      const std::vector<std::string> logs = Logs();
      // Logs() holds everything since the start of the test, so the lines of this message are
      // those past the old count.
      const std::vector<std::string> added(logs.begin() + logsBefore, logs.end());
      if (debugMode) {
        EXPECT_THAT(added, ElementsAre("RilManager: " + c.line));
      } else {
        EXPECT_THAT(added, IsEmpty());
      }
    }
  }
}

TEST_F(ManagerTest, UnknownAndMisspeltMessageNamesAreIgnoredWhateverTheirData) {
  ConfigurationReady(true);
  std::vector<std::vector<std::string>> raised(MessageCases().size());
  for (std::size_t i = 0; i < MessageCases().size(); ++i) MessageCases()[i].listen(raised[i]);
  const std::size_t logsBefore = Logs().size();

  // Names have to match exactly: a capital first letter, a trailing space or an empty name is
  // enough to miss. Debug mode is on, so the unchanged log count shows that an ignored message is
  // not logged either.
  for (const char* name : {"noSuchMessage", "ContentIsReady", "contentIsReady ", ""}) {
    Deliver(name, "present_video_banner");
  }

  for (const auto& list : raised) EXPECT_THAT(list, IsEmpty());
  EXPECT_EQ(Logs().size(), logsBefore);
}

// The standard banner's protocol. Without debug mode, so that only its own two lines show.
class BannerTest : public ManagerTest {
 protected:
  void SetUp() override {
    // The base comes first because it creates the manager to which the next line passes the
    // switch.
    ManagerTest::SetUp();
    ConfigurationReady(false);
  }
  // Drops the line that ConfigurationReady itself causes, so that an empty result means the
  // protocol said nothing.
  std::vector<std::string> ProtocolLines() const {
    std::vector<std::string> lines;
    for (const std::string& line : Logs()) {
      if (line.find("Set Debug Mode") == std::string::npos) lines.push_back(line);
    }
    return lines;
  }
};

TEST_F(BannerTest, ASecondRequestIsRefusedButItsParametersAreTheOnesPresented) {
  plugin.contentReady = true;
  Manager::ShowStandardBanner("a", "");
  Manager::ShowStandardBanner("a", "second");
  EXPECT_THAT(ProtocolLines(), ElementsAre("RilManager: Standard banner is already displayed"));
  EXPECT_THAT(loggedEvents, ElementsAre("a")) << "content was ready: the event is logged at once";
  // CallsOf joins name and parameters, so "a" is the question from the first request; one from the
  // second would appear as "asecond".
  EXPECT_THAT(CallsOf(AdNativeMethods::IS_CONTENT_READY), ElementsAre("a")) << "asked once";

  Deliver("standardBannerIsReady");

  // The parameters are those in force when the banner becomes ready, not those of the accepted
  // request, so "second" wins over the empty string.
  EXPECT_THAT(CallsOf(AdNativeMethods::PRESENT_STANDARD_BANNER), ElementsAre("second"));
  Deliver("standardBannerIsReady");
  EXPECT_THAT(CallsOf(AdNativeMethods::PRESENT_STANDARD_BANNER), ElementsAre("second", "second"))
      << "presented again for every readiness while the request stands";
}

TEST_F(BannerTest, ContentReadyLaterLogsTheEventOnceOnlyForTheNameAfterTheStart) {
  Manager::ShowStandardBanner("present_standard_banner", "");
  EXPECT_THAT(loggedEvents, IsEmpty());

  Deliver("contentIsReady", "present_standard_banner");    // the name at the very start
  Deliver("contentIsReady", "present_standard_banner_x");  // still at the start
  Deliver("contentIsReady", "other");
  EXPECT_THAT(loggedEvents, IsEmpty());

  // Here the name is found at index 1, past the start, and that counts as ready. In the three
  // messages above it is at index 0 or absent.
  Deliver("contentIsReady", "xpresent_standard_banner");
  Deliver("contentIsReady", "xpresent_standard_banner");
  EXPECT_THAT(loggedEvents, ElementsAre("present_standard_banner")) << "and then stops listening";
  EXPECT_THAT(ProtocolLines(), IsEmpty());
}

TEST_F(BannerTest, DismissWithNothingShownSaysSoAndStillEndsTheRequest) {
  Manager::ShowStandardBanner("a", "p");
  Manager::DismissStandardBanner();
  EXPECT_THAT(ProtocolLines(),
              ElementsAre("RilManager: There was no display of the standard banner"));
  EXPECT_THAT(CallsOf(AdNativeMethods::DISMISS_STANDARD_BANNER), IsEmpty());

  // The request is over: neither readiness presents, and a new request is accepted.
  Deliver("contentIsReady", "xa");
  Deliver("standardBannerIsReady");
  // "xa" has the event name "a" at index 1, so it would log "a" if the request still stood.
  EXPECT_THAT(loggedEvents, IsEmpty());
  EXPECT_THAT(CallsOf(AdNativeMethods::PRESENT_STANDARD_BANNER), IsEmpty());
  Manager::ShowStandardBanner("a", "p");
  // Still the single line from the dismissal: a refused request would have added "Standard banner
  // is already displayed".
  EXPECT_THAT(ProtocolLines(), ElementsAre(::testing::HasSubstr("no display")));
}

TEST_F(BannerTest, AShownBannerIsDismissedOnceAndTheNextDismissFindsNothing) {
  Manager::ShowStandardBanner("a", "p");
  Deliver("standardBannerIsReady");
  Manager::DismissStandardBanner();
  Manager::DismissStandardBanner();
  // One empty string stands for one call without arguments. The second dismissal does not reach
  // the plugin and accounts for the line checked below.
  EXPECT_THAT(CallsOf(AdNativeMethods::DISMISS_STANDARD_BANNER), ElementsAre(""));
  EXPECT_THAT(ProtocolLines(),
              ElementsAre("RilManager: There was no display of the standard banner"));
}

TEST_F(BannerTest, ReadinessWithNoRequestStandingDoesNothing) {
  // With a request for "a" standing, the first message would present the banner and the second
  // would log "a"; without one, both have no effect.
  Deliver("standardBannerIsReady");
  Deliver("contentIsReady", "xa");
  EXPECT_THAT(CallsOf(AdNativeMethods::PRESENT_STANDARD_BANNER), IsEmpty());
  EXPECT_THAT(loggedEvents, IsEmpty());
}

TEST_F(ManagerTest, AStorePageInsideTheAppPausesAllSoundUntilItCloses) {
  engine::SceneObject* muter = engine::SceneObject::Create("muter");
  muter->AddComponent<MuteSoundInShop>();
  ASSERT_FALSE(engine::AudioSystem::paused);

  Deliver("didPresentProductViewController");
  EXPECT_TRUE(engine::AudioSystem::paused);
  Deliver("didPresentProductViewController");
  EXPECT_TRUE(engine::AudioSystem::paused) << "a second present changes nothing";
  // One dismissal ends the pause after two presents, so presents are not counted.
  Deliver("didDismissProductViewController");
  EXPECT_FALSE(engine::AudioSystem::paused);

  engine::Object::Destroy(muter);
  // The frame lets the muter's removal take effect before the next message is delivered.
  engine.Tick();
  Deliver("didPresentProductViewController");
  EXPECT_FALSE(engine::AudioSystem::paused) << "a destroyed muter no longer listens";
}

}  // namespace
}  // namespace pianino::RilManager
