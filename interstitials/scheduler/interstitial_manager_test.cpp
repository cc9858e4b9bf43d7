/*
 * Plays launches and requests against the scheduler and compares the ids of the windows it opened,
 * in order. The fixture supplies the lists, the requests and the clock, and TakeOpened hands over
 * what was opened since it was last called, so each check covers just the steps before it. The
 * scheduler's state is largely static and outlives a component, so tests that play a fresh process
 * set it back by hand. The later tests use a reader whose document arrives late, to check the wait
 * in the initialisation.
 */
#include "interstitials/scheduler/interstitial_manager.h"

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "interstitials/ads/manager.h"
#include "interstitials/config/abstract_interstitial_cycles_manager.h"
#include "interstitials/scheduler/testing/scheduler_fixture.h"
#include "interstitials/timing/timer_manager.h"

namespace pianino {
namespace {

using engine::LogType;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using SchedulerTest = testing::SchedulerFixture;

TEST_F(SchedulerTest, TheLaunchCounterPicksTheSlotOfBothLists) {
  struct Case {
    int launch;
    std::string start;
    std::string firstOfCycle;
  };
  // With three slots, launch 4 comes back to the first: (4 - 1) % 3 = 0.
  const Case cases[] = {{1, "s0", "a"}, {2, "s1", "b"}, {3, "s2", "c"}, {4, "s0", "a"}};
  for (const Case& launch : cases) {
    SCOPED_TRACE(launch.launch);
    // Each launch is a process of its own; the statics of one start out as a fresh process's.
    InterstitialManager::isInitedObject = false;
    InterstitialManager::isInited = false;
    reader->cycles.clear();
    reader->starts.clear();
    Slots({{&a}, {&b}, {&c}}, {&s0, &s1, &s2});
    // The last round's scheduler has to be gone before the next one starts, or both would answer
    // the same requests.
    if (scheduler) engine::Object::Destroy(scheduler);
    engine.Tick();
    Launch(launch.launch);
    EXPECT_EQ(InterstitialManager::Session(), launch.launch);
    Request();
    Request();
    EXPECT_THAT(TakeOpened(), ElementsAre(launch.start, launch.firstOfCycle));
    Close(a);
  }
}

TEST_F(SchedulerTest, ACopyGoesButTheNextRequestIsAStartRequestAgain) {
  Slots({{&a, &b}}, {&s0});
  Launch();
  Request();
  Close(s0);
  const engine::Ref<engine::SceneObject> again =
      engine::SceneObject::Create("InterstitialManager again");
  // The copy wakes at once, marks the next request as the launch's first, and only then destroys
  // its object.
  again->AddComponent<InterstitialManager>();
  Advance(kFrame);
  EXPECT_FALSE(again) << "the copy's object is destroyed";
  EXPECT_EQ(InterstitialManager::Session(), 1);  // counted once per launch
  Request();
  // The second "s0" stands where "a" would have come without the copy.
  EXPECT_THAT(TakeOpened(), ElementsAre("s0", "s0"));
}

TEST_F(SchedulerTest, TheCycleGoesRoundWhileTheCooldownHasRunOut) {
  Slots({{&a, &b, &c}}, {&s0});
  Launch();
  // No window closes, so no cooldown starts.
  for (int request = 0; request < 6; ++request) Request();
  // The first request takes the start interstitial; the other five read positions 0, 1, 2, then 3
  // wrapped to 0, then 1.
  EXPECT_THAT(TakeOpened(), ElementsAre("s0", "a", "b", "c", "a", "b"));
}

TEST_F(SchedulerTest, ResetCycleStartsTheCycleAgainAtItsFirstElement) {
  Slots({{&a, &b, &c}}, {&s0});
  Launch();
  Request();
  Request();
  Request();
  // The position was 2, so "c" was next. The reset touches only the position: the start
  // interstitial does not come again.
  InterstitialEventManager::ResetCycle();
  Request();
  EXPECT_THAT(TakeOpened(), ElementsAre("s0", "a", "b", "a"));
}

// With a start interstitial its window's close starts its pause of 60 s; without one the first
// request starts the same 60 s at once.
class StartCooldownTest : public testing::SchedulerFixture,
                          public ::testing::WithParamInterface<bool> {};

TEST_P(StartCooldownTest, DropsTheRequestsInsideIt) {
  const bool withStart = GetParam();
  s0.interval = 60;
  // The null sits inside a slot, so the start list is not empty and the missing start is found
  // only when the slot is read.
  Slots({{&a}}, {withStart ? &s0 : nullptr});
  Launch();
  Request();
  // The pause begins at the close with a start interstitial and at the request without one. No
  // time passes between the two, so the same instants serve both variants.
  if (withStart) Close(s0);
  EXPECT_EQ(TakeOpened(), withStart ? std::vector<std::string>{"s0"} : std::vector<std::string>{});
  Advance(1);
  Request();
  // 1 + 58.5 = 59.5 seconds, still inside the 60; the last half second ends the pause.
  Advance(58.5);
  Request();
  EXPECT_THAT(TakeOpened(), IsEmpty());
  Advance(0.5);
  Request();
  EXPECT_THAT(TakeOpened(), ElementsAre("a"));
}

INSTANTIATE_TEST_SUITE_P(StartWindowOrNone, StartCooldownTest, ::testing::Bool());

TEST_F(SchedulerTest, NativeTimingOpensACycleWindowOnlyForTheAdManagersRequest) {
  Slots({{&a, &b}}, {&s0});
  Launch(1, true);
  EXPECT_EQ(InterstitialManager::SOKey, "present_start_offer");
  EXPECT_EQ(InterstitialManager::CycleKey, "present_cycle");
  Request();
  EXPECT_THAT(TakeOpened(), ElementsAre("s0"));
  Close(s0);
  // Cleared by hand, so that the check below proves that the next request sets it, even though
  // that request opens nothing.
  InterstitialManager::IsCycleInterstitial = false;

  // A request only says that a cycle window would be due.
  Request();
  EXPECT_TRUE(InterstitialManager::IsCycleInterstitial);
  EXPECT_THAT(TakeOpened(), IsEmpty());

  // The ad manager's message unlocks one element, whatever content it names.
  RilManager::Manager::ShouldShowInternalContent.Invoke("x");
  EXPECT_THAT(TakeOpened(), ElementsAre("a"));
  EXPECT_FALSE(scheduler->nextOffer.has_value());
  Close(a);
  // The offer was used up by "a", so this request finds none.
  Request();
  EXPECT_THAT(TakeOpened(), IsEmpty());
  // A blank content name unlocks nothing.
  scheduler->OfferReady("  ");
  EXPECT_THAT(TakeOpened(), IsEmpty());
  // The refused requests did not move the position, so "b" is still the next element.
  scheduler->OfferReady("y");
  EXPECT_THAT(TakeOpened(), ElementsAre("b"));
}

TEST_F(SchedulerTest, NativeTimingOfferBeforeTheFirstRequestOpensTheStartInterstitial) {
  Slots({{&a}}, {&s0});
  Launch(1, true);
  scheduler->OfferReady("x");
  EXPECT_THAT(TakeOpened(), ElementsAre("s0"));
  // The offer went into the start interstitial and was not stored, so it cannot unlock a cycle
  // element later.
  EXPECT_FALSE(scheduler->nextOffer.has_value());
  EXPECT_FALSE(InterstitialManager::firstShowInterstitial);
}

TEST_F(SchedulerTest, NativeTimingWithoutTheReaderSaysSoAtEveryCycleStep) {
  engine::Object::Destroy(reader);
  engine.Tick();
  // With the reader gone, the scheduler falls back to any other cycles manager on its object. The
  // cycle is therefore filled, and the step gets as far as the test for the reader.
  auto* lists = object->AddComponent<LocalInterstitialCyclesManager>();
  lists->interstitialCyclesData = {{0, {&a}}};
  AcsInfoManager::IsOrusystemsTimer = true;
  scheduler = object->AddComponent<InterstitialManager>();
  // Activated only now, so that the scheduler finds the list manager when it starts.
  object->SetActiveOwn(true);
  // The initialisation itself waits a frame after the start, so time has to pass before `isInited`
  // can hold.
  Advance(2 * kFrame);
  ASSERT_TRUE(InterstitialManager::isInited);
  Request();  // the start request, with no start interstitial
  scheduler->OfferReady("x");
  scheduler->OfferReady("x");
  EXPECT_THAT(TakeOpened(), IsEmpty());
  const std::vector<std::string> errors = capture.Messages(LogType::Error);
  // One error for each offer: the step ends before the position moves, so the second offer meets
  // the same element and the same missing reader.
  EXPECT_EQ(std::count(errors.begin(), errors.end(),
                       std::string(InterstitialManager::NO_ACS_INFO_MANAGER)),
            2);
}

TEST_F(SchedulerTest, AnElementWithoutAWindowHoldsTheCycleUntilItIsReset) {
  InterstitialData windowless{.id = "windowless"};
  Slots({{&a, &windowless, &b}}, {&s0});
  Launch();
  // The requests give s0, then a, then twice the element at position 1, which has no window and
  // keeps the position there.
  for (int request = 0; request < 4; ++request) Request();
  EXPECT_THAT(TakeOpened(), ElementsAre("s0", "a"));
  EXPECT_THAT(capture.Messages(LogType::Error),
              Contains(std::string(InterstitialManager::NO_WINDOW_ON_CYCLE_ELEMENT)));
  InterstitialEventManager::ResetCycle();
  Request();
  EXPECT_THAT(TakeOpened(), ElementsAre("a"));
}

TEST_F(SchedulerTest, ARequestBeforeTheInitialisationIsServedOnceItIsDone) {
  Slots({{&a}}, {&s0});
  std::vector<std::string> order;
  InterstitialManager::OnInitHandler([&] {
    order.push_back("first");
    // Served although `isInited` is still false at this point: the subscriptions and the lists are
    // already in place when the callbacks run.
    Request();
    // Added while the waiting callbacks run: dropped with the list.
    InterstitialManager::OnInitHandler([&] { order.push_back("added while raised"); });
  });
  InterstitialManager::OnInitHandler([&] { order.push_back("second"); });
  // Nothing has run yet; the callbacks wait for the launch below.
  EXPECT_THAT(order, IsEmpty());
  Launch();
  EXPECT_THAT(order, ElementsAre("first", "second"));
  EXPECT_THAT(TakeOpened(), ElementsAre("s0"));
  // Once initialised, a callback runs at once.
  InterstitialManager::OnInitHandler([&] { order.push_back("after"); });
  EXPECT_THAT(order, ElementsAre("first", "second", "after"));
}

// A reader whose built-in document comes `delay` seconds of real time after it is asked for, as
// one fetched from an address does.
class FetchingReader : public AcsInfoManager {
 public:
  float delay = 0.0f;
  std::string document;

  void GccParse() override {
    // Asked again while a fetch is under way, the reader does not begin a second one.
    if (!fetching_) StartRoutine(Fetch());
    fetching_ = true;
  }

 private:
  engine::Routine Fetch() {
    // Real time, the same clock the scheduler's deadline is measured on.
    co_await engine::WaitRealSeconds{delay};
    ReadDocument(document);
  }
  bool fetching_ = false;
};

// The scheduler of a first launch beside a reader still fetching its document, in a process where
// neither has been initialised yet.
class FetchingSchedulerTest : public SchedulerTest {
 protected:
  FetchingSchedulerTest() {
    InterstitialManager::isInitedObject = false;
    InterstitialManager::isInited = false;
    // Marked as not read, or the scheduler would skip the wait these tests are about.
    AcsInfoManager::SetIsInitialized(false);
    InterstitialTimerManager::currentInterstitialCoolDown().AddTime(0);
    // The scheduler raises this to 1 as it wakes, which selects the first slot.
    engine::SettingsStore::SetInt(std::string(InterstitialManager::SESSION), 0);
    fetching = engine::SceneObject::Create("FetchingInterstitialManager");
    // Inactive until Start, so that the delay is set before the scheduler asks for the document.
    fetching->SetActiveOwn(false);
    fetcher = fetching->AddComponent<FetchingReader>();
    // A local reader sends the scheduler straight to its initialisation, without waiting for the
    // plugin.
    fetcher->local = true;
    // The document names its interstitials by id, and these are the records behind the ids.
    fetcher->interstitialData = {&a, &b, &s0};
    fetcher->document =
        R"({"offers": {"config": {"Cycles": [["b", "a"]], "StartInterstitial": ["s0"],
            "InterstitialOnSessions": [{"Cycles": 0, "StartInterstitial": 0}]}}})";
  }
  void Start(float delay) {
    fetcher->delay = delay;
    fetching->AddComponent<InterstitialManager>();
    fetching->SetActiveOwn(true);
  }

  engine::SceneObject* fetching = nullptr;
  FetchingReader* fetcher = nullptr;
};

TEST_F(FetchingSchedulerTest, TakesTheListsOfADocumentThatCameWithinTheTimeOut) {
  Start(3.0f);
  Advance(2.5);
  EXPECT_FALSE(InterstitialManager::isInited) << "the document is on its way";
  Advance(2.5);  // its fetch began with the scheduler's first frame
  ASSERT_TRUE(InterstitialManager::isInited);
  Request();
  Close(s0);
  Request();
  // "b" comes before "a" in the document's cycle, so this order shows that the lists were taken
  // from it.
  EXPECT_THAT(TakeOpened(), ElementsAre("s0", "b"));
}

TEST_F(FetchingSchedulerTest, StopsWaitingAfterTheTimeOutWithEmptyLists) {
  // Far longer than the time-out, so the document cannot arrive during the test.
  Start(1000.0f);
  Advance(AcsInfoManager::kLocalFetchTimeoutSeconds - 1.0);
  EXPECT_FALSE(InterstitialManager::isInited);
  // One second short of the time-out before, two seconds past it now.
  Advance(3.0);
  ASSERT_TRUE(InterstitialManager::isInited) << "a launch without its document still serves marks";
  Request();
  // The lists were taken empty, so the request finds no start interstitial to open.
  EXPECT_THAT(TakeOpened(), IsEmpty());
}

TEST_F(SchedulerTest, ACycleRequestWhileAWindowIsOpenStillMovesTheCycleOn) {
  Slots({{&a, &b, &c}}, {&s0});
  Launch();
  Request();
  Request();  // a, while s0 is still open
  // The scheduler does not ask whether a window is open: "a" counts as opened and the position
  // moves on, while s0 stays on screen.
  EXPECT_EQ(OpenWindow(), "s0");
  Close(s0);
  Request();
  EXPECT_EQ(OpenWindow(), "b");
  EXPECT_THAT(TakeOpened(), ElementsAre("s0", "a", "b"));
}

TEST_F(SchedulerTest, ADestroyedSchedulerHearsNoMoreRequests) {
  Slots({{&a}}, {&s0});
  // Native timing, so that the scheduler listens to the ad manager as well as to the hub, and both
  // ways in are checked after its end.
  Launch(1, true);
  engine::Object::Destroy(scheduler);
  engine.Tick();
  Request();
  RilManager::Manager::ShouldShowInternalContent.Invoke("x");
  EXPECT_THAT(TakeOpened(), IsEmpty());
}

}  // namespace
}  // namespace pianino
