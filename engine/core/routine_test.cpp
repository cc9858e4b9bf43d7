/*
 * Checks on which frame routines and delayed calls run, using a real Engine ticked by hand. Tests
 * start routines on the fixture's Stepper, tick a number of frames and compare the recorded
 * "step@frame" list. The expected numbers rest on a clock that advances one second in 60 frames.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/testing/log_capture.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Notes the frame on which each step of its routines runs.
class Stepper : public Component {
 public:
  std::vector<std::string> steps;

  void Note(const std::string& step) {
    steps.push_back(step + "@" + std::to_string(Time::frameCount()));
  }
  Routine WaitGameSecond() {
    Note("begin");
    co_await WaitGameSeconds{1.0f};
    Note("end");
  }
  Routine WaitRealSecond() {
    co_await WaitRealSeconds{1.0f};
    Note("real");
  }
  Routine EveryFrame() {
    for (;;) {
      Note("tick");
      co_await NextFrame{};
    }
  }
  Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("routine failed");
  }
  Routine Child() {
    co_await NextFrame{};
    co_await NextFrame{};
    Note("child");
  }
  Routine Parent() {
    co_await Child();
    Note("parent");
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  void TickFrames(int count) {
    for (int i = 0; i < count; ++i) engine.Tick();
  }
  Engine engine;
  // Must stay below engine: members are initialized in declaration order, and Create needs an
  // engine to adopt the object.
  Stepper* stepper = SceneObject::Create("stepper")->AddComponent<Stepper>();
};

TEST_F(RoutineTest, GameSecondEndsOnFrameSixtyUnderFixedClock) {
  stepper->StartRoutine(stepper->WaitGameSecond());
  TickFrames(59);
  // StartRoutine runs the body up to its first wait, so "begin" carries frame 0. After 59 frames
  // about 0.983 seconds have passed, which is still short of the wait.
  EXPECT_THAT(stepper->steps, ElementsAre("begin@0"));
  TickFrames(1);
  EXPECT_THAT(stepper->steps, ElementsAre("begin@0", "end@60"));
}

TEST_F(RoutineTest, RealTimeWaitIgnoresGameSpeedZero) {
  Time::SetGameSpeed(0.0f);
  stepper->StartRoutine(stepper->WaitGameSecond());
  stepper->StartRoutine(stepper->WaitRealSecond());
  TickFrames(120);
  // With the game clock standing still, WaitGameSecond never reaches "end", even after two real
  // seconds.
  EXPECT_THAT(stepper->steps, ElementsAre("begin@0", "real@60"));
  EXPECT_EQ(Time::time(), 0.0f);
}

TEST_F(RoutineTest, StopRoutineEndsOnlyThatRoutine) {
  RoutineHandle every = stepper->StartRoutine(stepper->EveryFrame());
  stepper->StartRoutine(stepper->WaitGameSecond());
  TickFrames(2);
  stepper->StopRoutine(every);
  TickFrames(60);
  // The stop comes after frame 2, so no "tick@3" follows, while the other routine still ends on
  // frame 60 of the 62.
  EXPECT_THAT(stepper->steps, ElementsAre("tick@0", "begin@0", "tick@1", "tick@2", "end@60"));
}

TEST_F(RoutineTest, RoutinesDieWithTheirObject) {
  stepper->StartRoutine(stepper->EveryFrame());
  TickFrames(1);
  stepper->sceneObject().SetActiveOwn(false);
  TickFrames(1);
  stepper->sceneObject().SetActiveOwn(true);
  TickFrames(1);
  // Activating the object again does not bring its routine back, so the third frame adds no tick.
  EXPECT_THAT(stepper->steps, ElementsAre("tick@0", "tick@1")) << "deactivation ends routines";

  // The Ref can be tested after the destruction because it watches the life token; the raw stepper
  // pointer cannot be used by then.
  Ref<Stepper> gone = stepper;
  stepper->StartRoutine(stepper->EveryFrame());
  Object::Destroy(&stepper->sceneObject());
  TickFrames(3);
  EXPECT_FALSE(gone);
}

TEST_F(RoutineTest, ThrowingRoutineIsLoggedAndEnds) {
  testing::LogCapture log;
  stepper->StartRoutine(stepper->Throws());
  TickFrames(3);
  // The throw happens on the first resume. Exactly one message after three frames shows that the
  // routine is not resumed again.
  EXPECT_THAT(log.Messages(LogType::Exception), ElementsAre("std::runtime_error: routine failed"));
}

TEST_F(RoutineTest, AwaitingAChildResumesAfterItEnds) {
  stepper->StartRoutine(stepper->Parent());
  TickFrames(4);
  ASSERT_EQ(stepper->steps.size(), 2u);
  // The child starts on frame 0 and waits twice, so it ends on frame 2. The parent polls for that
  // end, and the test leaves open on which frame it notices.
  EXPECT_EQ(stepper->steps[0], "child@2");
  EXPECT_EQ(stepper->steps[1].substr(0, 7), "parent@");
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefused) {
  testing::LogCapture log;
  stepper->sceneObject().SetActiveOwn(false);
  // A refused start returns the default handle, which reads as false, and the body does not run
  // even to its first step.
  EXPECT_FALSE(stepper->StartRoutine(stepper->EveryFrame()));
  EXPECT_TRUE(stepper->steps.empty());
  EXPECT_EQ(log.Messages(LogType::Error).size(), 1u);
}

TEST_F(RoutineTest, InvokeRunsAfterDelayEvenWhileInactive) {
  int calls = 0;
  stepper->CallLater("close", 0.5f, [&] { ++calls; });
  stepper->sceneObject().SetActiveOwn(false);
  EXPECT_TRUE(stepper->IsCallPending("close"));
  // Half a second is 30 frames, so the call is still pending after 29 and runs on the next.
  TickFrames(29);
  EXPECT_EQ(calls, 0);
  TickFrames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(stepper->IsCallPending("close"));

  stepper->CallLater("close", 0.1f, [&] { ++calls; });
  stepper->CancelCallLater("close");
  // A delay of 0.1 seconds would be over after about 6 frames, so ten are enough to show that the
  // cancelled call does not run.
  TickFrames(10);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
