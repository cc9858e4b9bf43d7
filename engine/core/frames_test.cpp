#include "engine/core/frames.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"

namespace engine {
namespace {

// Sets up what the next frame is due for from its first Update, once.
class Waiter : public Component {
 public:
  std::function<void(Waiter&)> once;

  void Update() override {
    if (once) std::exchange(once, {})(*this);
  }
  Routine Wait(float gameSeconds) { co_await WaitGameSeconds{gameSeconds}; }
  Routine WaitReal(float realSeconds) { co_await WaitRealSeconds{realSeconds}; }
  Routine Frame() { co_await NextFrame{}; }
  Routine Until(const bool& ready) {
    co_await WaitUntil{[&ready] { return ready; }};
  }
};

// Real seconds are 1/60 s a frame under the tests' clock; waits are measured from the frame
// that set them up.
TEST(FramesTest, TheNextFrameIsDueForTheEarliestWaitingWork) {
  static bool never = false;
  struct Case {
    const char* name;
    float gameSpeed;
    std::function<void(Waiter&)> setUp;
    double due;  // real seconds after the frame that set it up
  };
  const Case cases[] = {
      {"nothing waits", 1, [](Waiter&) {}, Frames::kNever},
      {"a routine waits game seconds", 1, [](Waiter& w) { w.StartRoutine(w.Wait(2)); }, 2},
      {"game seconds at half speed", 0.5f, [](Waiter& w) { w.StartRoutine(w.Wait(2)); }, 4},
      {"game time stands still", 0, [](Waiter& w) { w.StartRoutine(w.Wait(2)); }, Frames::kNever},
      {"real seconds at no speed", 0, [](Waiter& w) { w.StartRoutine(w.WaitReal(0.5f)); }, 0.5},
      {"the next frame", 1, [](Waiter& w) { w.StartRoutine(w.Frame()); }, 0},
      {"a condition not met", 1, [](Waiter& w) { w.StartRoutine(w.Until(never)); }, Frames::kNever},
      {"a delayed call", 1, [](Waiter& w) { w.CallLater("later", 3, [] {}); }, 3},
      {"a delayed destruction", 1,
       [](Waiter&) { Object::Destroy(SceneObject::Find("doomed"), 1.5f); }, 1.5},
      {"a component yet to start", 1,
       [](Waiter&) { SceneObject::Create("new")->AddComponent<Waiter>(); }, 0},
      {"a component asks for a time", 1, [](Waiter&) { Frames::RequestWithin(0.25); }, 0.25},
      {"a component asks for the next frame", 1, [](Waiter&) { Frames::RequestNext(); }, 0},
      {"the earliest of two", 1,
       [](Waiter& w) {
         w.StartRoutine(w.Wait(2));
         Frames::RequestWithin(0.75);
       },
       0.75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    Time::SetGameSpeed(c.gameSpeed);
    auto* waiter = SceneObject::Create("waiter")->AddComponent<Waiter>();
    SceneObject::Create("doomed");
    engine.Tick();  // the objects' components start
    waiter->once = c.setUp;
    engine.Tick();
    const double due = Frames::SecondsUntilDue();
    if (c.due == Frames::kNever) {
      EXPECT_EQ(due, Frames::kNever);
    } else {
      EXPECT_NEAR(due, c.due, 1e-6);
    }
  }
}

// A condition is not polled by a sleeping loop: it comes true through posted work or a frame's
// own, and the frame after that resumes its routine.
TEST(FramesTest, AConditionMetBetweenFramesIsDueAtOnce) {
  Engine engine;
  bool ready = false;
  auto* waiter = SceneObject::Create("waiter")->AddComponent<Waiter>();
  engine.Tick();
  waiter->StartRoutine(waiter->Until(ready));
  engine.Tick();
  ASSERT_EQ(Frames::SecondsUntilDue(), Frames::kNever);
  ready = true;
  EXPECT_EQ(Frames::SecondsUntilDue(), 0);
}

TEST(FramesTest, ARequestLastsOnlyForTheFrameAfterIt) {
  Engine engine;
  auto* waiter = SceneObject::Create("waiter")->AddComponent<Waiter>();
  engine.Tick();
  waiter->once = [](Waiter&) { Frames::RequestNext(); };
  engine.Tick();
  ASSERT_EQ(Frames::SecondsUntilDue(), 0);
  engine.Tick();
  EXPECT_EQ(Frames::SecondsUntilDue(), Frames::kNever);
}

}  // namespace
}  // namespace engine
