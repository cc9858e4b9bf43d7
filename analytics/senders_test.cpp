/*
 * Checks when the analytics senders send and which words they carry. Most cases build a World, put
 * a sender on an inactive object, set its fields, activate the object and step the engine by hand;
 * the events are then read from the fake plugin as text such as "e {name=reverb}". Two kinds of
 * delay run through the cases: while the object stays active a routine waits in real time, and
 * once it is inactive a delayed call waits in game time.
 */
#include "analytics/analytics_senders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "analytics/analytics_dictionary_extensions.h"
#include "analytics/testing/recorded_analytics.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/platform/testing/log_capture.h"

namespace pianino {
namespace {

using AnalyticsManager::testing::RecordedAnalytics;
using engine::SceneObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Words = AnalyticsDictionaryExtensions;

// 0.15 s at 60 frames a second is 9 frames, and 0.2 s is 12; a change of the fixed step changes
// both.
constexpr int kFramesIn015s = 9;  // at the fixed step of 1/60 s
constexpr int kFramesIn02s = 12;

// An engine with the fake analytics plugin, for one case.
struct World {
  // A sender on an inactive object of its own, so that its fields are set before any hook.
  template <typename Sender>
  Sender* Make(const std::string& eventName, std::vector<std::string> paramKeys, float delay) {
    // The sender stays silent until the caller activates this holder, usually with Enable.
    SceneObject* holder = SceneObject::Create(eventName + "_holder");
    holder->SetActiveOwn(false);
    auto* sender = holder->AddComponent<Sender>();
    sender->eventName = eventName;
    sender->paramKeys = std::move(paramKeys);
    sender->delay = delay;
    return sender;
  }
  void Tick(int frames) {
    for (int i = 0; i < frames; ++i) engine.Tick();
  }
  std::vector<std::string> Events() const { return analytics.Events(); }

  // Members are destroyed in reverse order, so the engine exists before the bridge is activated
  // and outlives the recorder.
  engine::Engine engine;
  RecordedAnalytics analytics;
};

// The ways a disable sender is disabled: its object goes inactive (no routine can run, so the
// delayed call sends), or the sender alone is disabled (its object stays active: a routine).
struct Disabling {
  const char* name;
  std::function<void(engine::Component&)> disable;
};
const std::vector<Disabling> kDisablings = {
    {"object deactivated", [](engine::Component& c) { c.sceneObject().SetActiveOwn(false); }},
    {"sender disabled", [](engine::Component& c) { c.SetEnabled(false); }},
};

void Enable(engine::Component* sender) {
  sender->sceneObject().SetActiveOwn(true);
}

TEST(SendersTest, NoDelaySendsDuringTheHookThatFiredIt) {
  World world;
  Enable(world.Make<CustomEnableAnalyticsSender>("shown", {}, 0.0f));
  // No frame has run yet, so the event must have left inside the activation itself. Later
  // expectations repeat it because the list is never cleared.
  EXPECT_THAT(world.Events(), ElementsAre("shown"));

  auto* disable = world.Make<CustomDisableAnalyticsSender>("hidden", {}, 0.0f);
  Enable(disable);
  disable->sceneObject().SetActiveOwn(false);
  EXPECT_THAT(world.Events(), ElementsAre("shown", "hidden"));

  auto* button = world.Make<MyCustomButtonAnalyticsSender>("pressed", {}, 0.0f);
  // The button has to be there before the sender starts, since that is when it binds to the click.
  engine::Button::On(button->sceneObject());
  Enable(button);
  world.Tick(1);  // it binds at its start
  button->button->onClick.Invoke();
  EXPECT_THAT(world.Events(), ElementsAre("shown", "hidden", "pressed"));
}

TEST(SendersTest, ADelayOnAnActiveObjectWaitsRealTimeAlsoWhileTheGameIsPaused) {
  // At speed 0 game time stands still, so only a wait counted in real time passes at both speeds.
  for (const float gameSpeed : {1.0f, 0.0f}) {
    SCOPED_TRACE(gameSpeed);
    World world;
    engine::Time::SetGameSpeed(gameSpeed);
    Enable(world.Make<CustomEnableAnalyticsSender>("shown", {}, 0.15f));
    // Eight frames make about 0.133 s, just short of the delay; the ninth reaches it.
    world.Tick(kFramesIn015s - 1);
    EXPECT_THAT(world.Events(), IsEmpty()) << "before 0.15 s of real time";
    world.Tick(1);
    EXPECT_THAT(world.Events(), ElementsAre("shown"));
    world.Tick(30);
    EXPECT_THAT(world.Events(), ElementsAre("shown")) << "sent once";
  }
}

TEST(SendersTest, ASenderWhoseObjectWentInactiveSendsByTheDelayedCallInGameTime) {
  World world;
  auto* sender = world.Make<CustomDisableAnalyticsSender>("hidden", {}, 0.15f);
  Enable(sender);
  sender->sceneObject().SetActiveOwn(false);
  // Tells the two kinds of delay apart: an inactive object cannot run a routine, so the wait must
  // be a delayed call named Send.
  EXPECT_TRUE(sender->IsCallPending("Send"));
  engine::Time::SetGameSpeed(0.0f);
  // These 30 frames are 0.5 s of real time, over three times the delay, yet count for nothing. The
  // full nine frames are therefore still needed once the speed is back at 1.
  world.Tick(30);
  EXPECT_THAT(world.Events(), IsEmpty()) << "game time stands still";
  engine::Time::SetGameSpeed(1.0f);
  world.Tick(kFramesIn015s - 1);
  EXPECT_THAT(world.Events(), IsEmpty());
  world.Tick(1);
  EXPECT_THAT(world.Events(), ElementsAre("hidden"));
}

TEST(SendersTest, ADisableSenderDestroyedWithItsObjectSendsOnlyWithoutDelay) {
  World world;
  engine::testing::LogCapture log;
  for (const float delay : {0.0f, 0.15f}) {
    Enable(world.Make<CustomDisableAnalyticsSender>("delay " + std::to_string(delay), {}, delay));
  }
  // Destruction disables the senders too. Without a delay the event leaves during that hook; with
  // 0.15 s the pending send is lost with its object, and no error may be logged for it.
  for (SceneObject* root : engine::Engine::Current().Roots()) engine::Object::Destroy(root);
  world.Tick(30);
  EXPECT_THAT(world.Events(), ElementsAre("delay 0.000000"));
  EXPECT_THAT(log.Messages(engine::LogType::Error), IsEmpty());
}

TEST(SendersTest, ADisableSenderSendsTheWordAsItReadsWhenTheDelayIsOver) {
  for (const Disabling& disabling : kDisablings) {
    SCOPED_TRACE(disabling.name);
    World world;
    Words::SetAnalyticsWord("name", "classic");
    auto* sender = world.Make<CustomDisableAnalyticsSender>("effect.left", {"name"}, 0.15f);
    Enable(sender);
    disabling.disable(*sender);
    // The word changes after three of the nine frames, so an event with "reverb" proves that the
    // store is read at the send and not when the sender was disabled.
    world.Tick(3);
    Words::SetAnalyticsWord("name", "reverb");  // another view, within the delay
    world.Tick(kFramesIn015s);
    EXPECT_THAT(world.Events(), ElementsAre("effect.left {name=reverb}"));
  }
}

TEST(SendersTest, TheKeysDecideWhetherAndWhichDataGoesOut) {
  World world;
  Words::SetAnalyticsWord("name", "reverb");
  Words::SetAnalyticsWord("blank", " ");
  struct Case {
    std::vector<std::string> keys;
    const char* sent;
  };
  // "place" is not set here: "start_offer" is the word the store begins with. A blank word is left
  // out just like a missing one, but having keys at all still selects the call with data, hence "e
  // {}" and not "e".
  const std::vector<Case> cases = {
      {{}, "e"},  // no data at all, though the store holds words
      {{"name", "place"}, "e {name=reverb, place=start_offer}"},
      {{"blank", "missing"}, "e {}"},  // data, left empty
  };
  for (const Case& c : cases) Enable(world.Make<CustomEnableAnalyticsSender>("e", c.keys, 0.0f));
  EXPECT_THAT(world.Events(), ElementsAre(cases[0].sent, cases[1].sent, cases[2].sent));
}

// Builds the asset in memory, so these cases need no resource file.
std::shared_ptr<const Parameters> Asset(std::vector<Pair> pairs) {
  auto parameters = std::make_shared<Parameters>();
  parameters->pairs = std::move(pairs);
  return parameters;
}

TEST(SendersTest, ParametersAreStoredBeforeTheEventReadsThem) {
  World world;
  auto* sender = world.Make<CustomEnableAnalyticsSender>("panel.open", {"panel"}, 0.0f);
  sender->parameters = Asset({{"panel", "songs"}, {"from", "tab"}});
  Enable(sender);
  // Only "panel" is among the keys, so "from" stays out of the event although it is stored.
  EXPECT_THAT(world.Events(), ElementsAre("panel.open {panel=songs}"));
  EXPECT_EQ(Words::GetAnalyticsWord("from"), "tab") << "every pair is stored";
}

TEST(SendersTest, AButtonSenderAndEachCopyOfItSendOnTheirOwnClick) {
  World world;
  auto* original = world.Make<MyCustomButtonAnalyticsSender>("row.click", {"row"}, 0.0f);
  original->parameters = Asset({{"row", "1"}});
  engine::Button::On(original->sceneObject());
  // Cloned while inactive, so neither sender has bound yet and each finds the button of its own
  // object when it starts.
  SceneObject* copy = engine::Object::Clone(original->sceneObject());
  copy->GetComponent<MyCustomButtonAnalyticsSender>()->parameters = Asset({{"row", "2"}});
  original->sceneObject().SetActiveOwn(true);
  copy->SetActiveOwn(true);
  world.Tick(1);

  // Both senders write the same word, "row". Clicking the copy first shows that each click stores
  // its own pair just before its event reads it.
  copy->GetComponent<engine::Button>()->onClick.Invoke();
  original->button->onClick.Invoke();
  EXPECT_THAT(world.Events(), ElementsAre("row.click {row=2}", "row.click {row=1}"));

  engine::Object::Destroy(copy);
  world.Tick(1);
  original->button->onClick.Invoke();
  EXPECT_EQ(world.Events().size(), 3u) << "the original keeps its binding";
}

TEST(SendersTest, PlaceResetSenderCarriesTheOldPlaceThenResetsItToCycle) {
  for (const Disabling& disabling : kDisablings) {
    SCOPED_TRACE(disabling.name);
    World world;
    Words::SetAnalyticsWord("place", "start_offer");
    SceneObject* holder = SceneObject::Create("offer_window");
    holder->SetActiveOwn(false);
    // Added directly because Make would overwrite the default delay, which is under test here.
    auto* sender = holder->AddComponent<MyCustomDisableAnalyticsSender>();  // its defaults
    sender->eventName = "offer.closed";
    sender->paramKeys = {"place"};
    holder->SetActiveOwn(true);

    disabling.disable(*sender);
    world.Tick(kFramesIn015s);
    EXPECT_THAT(world.Events(), ElementsAre("offer.closed {place=start_offer}"));
    // The event left by frame 9; 12 - 9 - 1 = 2 more frames make 11, with the place still
    // unchanged, and frame 12 resets it. A reset before the send would put "cycle" into the event.
    world.Tick(kFramesIn02s - kFramesIn015s - 1);
    EXPECT_EQ(Words::GetAnalyticsWord("place"), "start_offer");
    world.Tick(1);
    EXPECT_EQ(Words::GetAnalyticsWord("place"), "cycle");
  }
}

}  // namespace
}  // namespace pianino
