/*
 * Fires marks and checks what they ask for and log. The fixture writes a mark table of three keys
 * into a temporary folder and listens both to the hub's request event and to the analytics events,
 * so a test reads `requests` and `logged` after a mark has fired. Whether Launch comes before or
 * after the mark decides if the send goes out directly or waits in Mark::markAction for the
 * initialisation.
 */
#include "interstitials/scheduler/mark.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analytics/event_manager.h"
#include "engine/storage/resources.h"
#include "engine/storage/testing/temp_folder.h"
#include "interstitials/scheduler/testing/scheduler_fixture.h"
#include "interstitials/windows/block_manager.h"
#include "recording/audio_listener_recorder.h"

namespace pianino {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The mark table's keys by index.
constexpr int kFirstOn = 0;
constexpr int kSecondOn = 1;
constexpr int kOff = 2;

class MarkTest : public testing::SchedulerFixture {
 protected:
  MarkTest() {
    engine::Resources::SetRoots({resources.path()});
    resources.Write("Mark/MarkData.json", R"({"InterstitialKeys": [
      {"key": "first_on", "isShowing": true},
      {"key": "second_on", "isShowing": true},
      {"key": "off", "isShowing": false}]})");
    // A single launch slot: slot 0 has the cycle a, b and the start interstitial s0.
    Slots({{&a, &b}}, {&s0});
    requests_ = InterstitialEventManager::onShowInterstitial.Add([this] { ++requests; });
    analytics_ = AnalyticsManager::EventManager::EventAnalytics().Add(
        [this](const std::string& name) { logged.push_back(name); });
  }
  // Both events are static and outlive the test, while the listeners capture `this`, so they have
  // to be removed here.
  ~MarkTest() override {
    InterstitialEventManager::onShowInterstitial.Remove(requests_);
    AnalyticsManager::EventManager::EventAnalytics().Remove(analytics_);
  }

  // The mark's OnEnable runs inside AddComponent, so the button has to be on the object by then.
  // `index` and `delay` are set only afterwards: a WindowMark, which sends as it is enabled, still
  // has index 0 and delay 0 at that moment.
  template <typename M>
  M* AddMark(int index, float delay = 0.0f) {
    engine::SceneObject* holder = engine::SceneObject::Create("mark " + std::to_string(index));
    holder->AddComponent<engine::Button>();
    M* mark = holder->AddComponent<M>();
    mark->index = index;
    mark->delay = delay;
    return mark;
  }
  static void Click(Mark* mark) { mark->GetComponent<engine::Button>()->onClick.Invoke(); }

  engine::testing::TempFolder resources;
  // Counts requests raised on the hub, whether or not the scheduler opens a window for them.
  int requests = 0;
  std::vector<std::string> logged;

 private:
  engine::EventToken requests_ = 0;
  engine::EventToken analytics_ = 0;
};

struct EarlyMarks {
  int first;
  int second;
  int requests;
};

class EarlyMarksTest : public MarkTest, public ::testing::WithParamInterface<EarlyMarks> {};

// Both marks fire before Launch, so the second send replaces the first in Mark::markAction. For
// keys 0 then 2 the switched-off key takes the place of a valid request and nothing is asked; for
// 2 then 1 the valid one survives.
TEST_P(EarlyMarksTest, GiveOneRequestForTheLastOfThem) {
  const EarlyMarks marks = GetParam();
  AddMark<CustomMark>(marks.first)->SendCustomMark();
  AddMark<CustomMark>(marks.second)->SendCustomMark();
  EXPECT_EQ(requests, 0);
  Launch();
  EXPECT_EQ(requests, marks.requests);
  // An empty function tests false: the waiting send is used up and cannot run again.
  EXPECT_FALSE(Mark::markAction);
}

// Which key the request carries shows in whether a switched-off key lets it through.
INSTANTIATE_TEST_SUITE_P(BeforeTheInitialisation, EarlyMarksTest,
                         ::testing::Values(EarlyMarks{kFirstOn, kSecondOn, 1},
                                           EarlyMarks{kFirstOn, kOff, 0},
                                           EarlyMarks{kOff, kSecondOn, 1}),
                         [](const ::testing::TestParamInfo<EarlyMarks>& info) {
                           // Gives names such as Keys0Then1, which stay unique because no pair of
                           // keys is listed twice.
                           return "Keys" + std::to_string(info.param.first) + "Then" +
                                  std::to_string(info.param.second);
                         });

// The mark's delay of 2 s and the overlay's default duration of 5 s both count from the send. The
// request comes at 1.5 + 0.5 = 2 s, the overlay is still up at 4.5 s and goes at 5 s.
TEST_F(MarkTest, ADelayedMarkBlocksInputAtOnceAndAsksWhileTheBlockIsUp) {
  Launch();
  engine::SceneObject* overlay = engine::SceneObject::Create("overlay");
  overlay->AddComponent<BlockManager>();
  engine::SceneObject* view = engine::SceneObject::Create("blocker");
  view->SetActiveOwn(false);
  overlay->AddComponent<BlockView>()->view = view;
  AddMark<CustomMark>(kFirstOn, 2.0f)->SendCustomMark();
  EXPECT_TRUE(view->activeOwn());
  EXPECT_EQ(requests, 0);
  Advance(1.5);
  EXPECT_EQ(requests, 0);
  Advance(0.5);
  EXPECT_EQ(requests, 1);
  EXPECT_TRUE(view->activeOwn());
  Advance(2.5);
  EXPECT_TRUE(view->activeOwn());
  Advance(0.5);
  EXPECT_FALSE(view->activeOwn());
}

TEST_F(MarkTest, ADelayedRequestGoesWithItsMarksObject) {
  Launch();
  CustomMark* mark = AddMark<CustomMark>(kFirstOn, 2.0f);
  mark->SendCustomMark();
  Advance(1);
  // Halfway through the 2 s delay; the next Advance runs to 3 s, past the moment when the request
  // would have come.
  mark->sceneObject().SetActiveOwn(false);
  Advance(2);
  EXPECT_EQ(requests, 0);
}

TEST_F(MarkTest, NativeTimingAsksOnlyForTheStartAndThenLogsCycles) {
  Launch(1, true);
  CustomMark* mark = AddMark<CustomMark>(kFirstOn);
  mark->SendCustomMark();
  EXPECT_THAT(logged, ElementsAre("present_start_offer"));
  EXPECT_EQ(requests, 1);
  EXPECT_THAT(TakeOpened(), ElementsAre("s0"));
  mark->SendCustomMark();
  EXPECT_THAT(logged, ElementsAre("present_start_offer", "present_cycle"));
  // The second send is only logged, so the count stays at 1. TakeOpened emptied the list above, so
  // an empty list now means that no further window was asked for.
  EXPECT_EQ(requests, 1);
  EXPECT_THAT(TakeOpened(), IsEmpty());
}

TEST_F(MarkTest, ASwitchedOffKeyOrAKeyOutsideTheTableAsksAndLogsNothing) {
  for (const bool nativeTiming : {false, true}) {
    SCOPED_TRACE(nativeTiming ? "native timing" : "own timer");
    AcsInfoManager::IsOrusystemsTimer = nativeTiming;
    // The second pass keeps the scheduler of the first, since another Launch would add a second
    // manager to the same object; the static flag set above switches the mode instead.
    if (!scheduler) Launch(1, nativeTiming);
    // Index 3 is one past the last key and -1 lies below the first; both give an empty CurrentKey.
    for (const int index : {kOff, 3, -1}) AddMark<CustomMark>(index)->SendCustomMark();
    EXPECT_EQ(requests, 0);
    EXPECT_THAT(logged, IsEmpty());
  }
}

TEST_F(MarkTest, TheRecordButtonsMarkAsksOnlyWhenNoRecordingRuns) {
  Launch();
  ButtonRecMark* mark = AddMark<ButtonRecMark>(kFirstOn);
  AudioListenerRecorder::StartStopRec = true;
  Click(mark);
  EXPECT_EQ(requests, 0);
  AudioListenerRecorder::StartStopRec = false;
  Click(mark);
  EXPECT_EQ(requests, 1);
}

TEST_F(MarkTest, AButtonMarkHearsItsButtonOnlyWhileEnabled) {
  Launch();
  ButtonMark* mark = AddMark<ButtonMark>(kFirstOn);
  Click(mark);
  EXPECT_EQ(requests, 1);
  mark->SetEnabled(false);
  Click(mark);
  EXPECT_EQ(requests, 1);
  mark->SetEnabled(true);
  // A total of 2 rather than 3 shows that enabling the mark again leaves it with one subscription,
  // not two.
  Click(mark);
  EXPECT_EQ(requests, 2);
}

TEST_F(MarkTest, AWindowMarkAsksWheneverItsObjectIsEnabledOrShown) {
  Launch();
  WindowMark* mark = AddMark<WindowMark>(kFirstOn);
  // This request was sent while AddMark was adding the component, with the default index 0, which
  // is also kFirstOn.
  EXPECT_EQ(requests, 1);
  mark->sceneObject().SetActiveOwn(false);
  mark->sceneObject().SetActiveOwn(true);
  EXPECT_EQ(requests, 2);
  mark->Show();
  EXPECT_EQ(requests, 3);
}

TEST_F(MarkTest, TheKeysFollowTheTableAndItsSwitchesTheDocumentsChanges) {
  EXPECT_EQ(AddMark<CustomMark>(kSecondOn)->CurrentKey(), "second_on");
  EXPECT_THAT(Mark::Keys(), ElementsAre("first_on", "second_on", "off"));
  EXPECT_TRUE(Mark::ContainKey("first_on"));
  EXPECT_FALSE(Mark::ContainKey("off"));
  EXPECT_FALSE(Mark::ContainKey("nowhere"));
  // Changes the loaded table in place; the next ContainKey sees it without the file being written
  // again.
  MarkData::Load()->InterstitialKeys[0].isShowing = false;
  EXPECT_FALSE(Mark::ContainKey("first_on"));
}

}  // namespace
}  // namespace pianino
