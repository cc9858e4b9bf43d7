/*
 * Drives a real engine through its frames and checks which hooks run, and in what order.
 * Components append lines such as "a.OnWake" to one shared journal; a test acts, ticks where
 * frames matter, then compares what was written. Taking the journal empties it, so an expectation
 * covers just the steps since the last one. Waking and enabling show up at once, while Start and
 * Update wait for a Tick and destruction for the end of a frame or the shutdown.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include "engine/platform/testing/log_capture.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/testing/hook_journal.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::Journal;
using testing::JournalingComponent;

class LifecycleTest : public ::testing::Test {
 protected:
  JournalingComponent* Make(const std::string& name, Node* parent = nullptr) {
    return SceneObject::Create(name, parent)->AddComponent<JournalingComponent>(&journal);
  }
  Journal Take() { return std::exchange(journal, {}); }

  Journal journal;  // outlives the engine, whose shutdown still writes to it
  Engine engine;
};

TEST_F(LifecycleTest, AwakeAndEnableAtOnceStartBeforeFirstUpdate) {
  Make("a");
  EXPECT_THAT(Take(), ElementsAre("a.OnWake", "a.OnEnable"));
  engine.Tick();
  engine.Tick();
  EXPECT_THAT(Take(), ElementsAre("a.Start", "a.Update", "a.Update"));
}

// The new object wakes inside maker's Update, after that frame's Start pass, so its Start and
// first Update both come a frame later. maker.Update is journaled before the onUpdate callback
// runs, hence its place ahead of made.OnWake.
TEST_F(LifecycleTest, ObjectMadeDuringUpdateStartsNextFrame) {
  JournalingComponent* maker = Make("maker");
  maker->onUpdate = [&](JournalingComponent& self) {
    if (Time::frameCount() == 1) Make("made");
    self.onUpdate = nullptr;
  };
  engine.Tick();
  EXPECT_THAT(Take(), ElementsAre("maker.OnWake", "maker.OnEnable", "maker.Start", "maker.Update",
                                  "made.OnWake", "made.OnEnable"));
  engine.Tick();
  EXPECT_THAT(Take(), ElementsAre("made.Start", "maker.Update", "made.Update"));
}

// The frame's walks follow the hierarchy as it is after every move, not as it was.
TEST_F(LifecycleTest, UpdatesFollowTheHierarchyAfterEachMove) {
  JournalingComponent* a = Make("a");
  JournalingComponent* b = Make("b");
  JournalingComponent* c = Make("c");
  engine.Tick();
  Take();
  struct Step {
    const char* move;
    std::function<void()> make;
    std::vector<std::string> updates;
  };
  // Each step starts from the state the one before left. Roots a, b, c become c, a, b; then a goes
  // under b, giving c, b, a. Keeping c across scenes moves it behind the scene's own roots, and it
  // stays last even after a returns to the roots.
  const Step steps[] = {
      {"c first", [&] { c->node().SetOrder(0); }, {"c.Update", "a.Update", "b.Update"}},
      {"a under b", [&] { a->node().SetParent(&b->node()); }, {"c.Update", "b.Update", "a.Update"}},
      {"c kept across scenes",
       [&] { Object::KeepAcrossScenes(&c->sceneObject()); },
       {"b.Update", "a.Update", "c.Update"}},
      {"a back to the roots",
       [&] { a->node().SetParent(nullptr); },
       {"b.Update", "a.Update", "c.Update"}},
      {"b disabled", [&] { b->SetEnabled(false); }, {"b.OnDisable", "a.Update", "c.Update"}},
      {"b enabled again",
       [&] { b->SetEnabled(true); },
       {"b.OnEnable", "b.Update", "a.Update", "c.Update"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.move);
    step.make();
    engine.Tick();
    EXPECT_EQ(Take(), step.updates);
  }
}

// The object named doomed lives on and serves as the control: it gets Start and Update in the same
// frame in which duplicate gets only OnDestroy.
TEST_F(LifecycleTest, ObjectDestroyedInItsOwnAwakeGetsOnlyOnDestroy) {
  SceneObject* object = SceneObject::Create("doomed");
  auto* component = object->AddComponent<JournalingComponent>(&journal);
  EXPECT_THAT(Take(), ElementsAre("doomed.OnWake", "doomed.OnEnable"));

  // The common case: an object that finds itself a duplicate while it wakes.
  auto* duplicate = SceneObject::Create("duplicate", nullptr);
  // Inactive while it is set up; otherwise adding the component would wake it before onAwake is
  // assigned.
  duplicate->SetActiveOwn(false);
  duplicate->AddComponent<JournalingComponent>(&journal)->onAwake = [](JournalingComponent& self) {
    Object::Destroy(&self.sceneObject());
  };
  duplicate->SetActiveOwn(true);
  engine.Tick();
  EXPECT_THAT(Take(), ElementsAre("duplicate.OnWake", "doomed.Start", "doomed.Update",
                                  "duplicate.OnDestroy"));
  EXPECT_EQ(SceneObject::Find("duplicate"), nullptr);
  EXPECT_NE(component, nullptr);
}

TEST_F(LifecycleTest, InactiveParentHoldsBackChildrenUntilActivated) {
  SceneObject* parent = SceneObject::Create("parent");
  parent->SetActiveOwn(false);
  Make("child", &parent->node());
  engine.Tick();
  EXPECT_THAT(Take(), IsEmpty());
  EXPECT_EQ(SceneObject::Find("child"), nullptr);

  parent->SetActiveOwn(true);
  EXPECT_THAT(Take(), ElementsAre("child.OnWake", "child.OnEnable"));
  // Switching off and on before the next frame brings OnDisable and OnEnable but no second OnWake,
  // and the pending Start still runs once.
  parent->SetActiveOwn(false);
  parent->SetActiveOwn(true);
  engine.Tick();
  EXPECT_THAT(Take(),
              ElementsAre("child.OnDisable", "child.OnEnable", "child.Start", "child.Update"));
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdateAndReenables) {
  JournalingComponent* component = Make("c");
  engine.Tick();
  Take();
  component->SetEnabled(false);
  engine.Tick();
  component->SetEnabled(true);
  engine.Tick();
  EXPECT_THAT(Take(), ElementsAre("c.OnDisable", "c.OnEnable", "c.Update"));
}

TEST_F(LifecycleTest, DestroyWaitsForFrameEndAndTakesChildren) {
  JournalingComponent* parent = Make("parent");
  Make("child", &parent->node());
  engine.Tick();
  Take();
  // The Ref goes empty when its object is freed, which tells being marked from being gone: the
  // child is hidden from Find as soon as its parent is destroyed, yet lives until the Tick.
  Ref<SceneObject> child = SceneObject::Find("child");
  Object::Destroy(&parent->sceneObject());
  EXPECT_TRUE(child) << "still there until the frame ends";
  EXPECT_EQ(SceneObject::Find("child"), nullptr) << "but no longer found";
  engine.Tick();
  EXPECT_THAT(Take(), ElementsAre("parent.OnDisable", "child.OnDisable", "parent.OnDestroy",
                                  "child.OnDestroy"));
  EXPECT_FALSE(child);
  EXPECT_TRUE(engine.Roots().empty());
}

TEST_F(LifecycleTest, DelayedDestroyHappensAfterGameTime) {
  Ref<SceneObject> object = &Make("later")->sceneObject();
  Object::Destroy(object.get(), 0.5f);
  // A frame here is 1/60 s of game time: 29 frames reach about 0.483 s, short of 0.5, and the 30th
  // reaches it.
  for (int frame = 1; frame < 30; ++frame) engine.Tick();
  EXPECT_TRUE(object);
  engine.Tick();
  EXPECT_FALSE(object) << "destroyed at the end of frame 30 (0.5 s)";
}

TEST_F(LifecycleTest, ThrowingHookIsLoggedAndLoopGoesOn) {
  JournalingComponent* thrower = Make("thrower");
  thrower->onUpdate = [](JournalingComponent&) { throw std::runtime_error("boom"); };
  // Made second, so its Update comes after the throwing one and shows that the walk went on.
  Make("after");
  testing::LogCapture log;
  engine.Tick();
  EXPECT_THAT(Take(), ::testing::Contains("after.Update"));
  EXPECT_THAT(log.Messages(LogType::Exception), ElementsAre("std::runtime_error: boom"));
}

TEST_F(LifecycleTest, ShutdownSendsQuitThenDestroys) {
  Make("a");
  engine.Tick();
  Take();
  engine.Shutdown();
  EXPECT_THAT(Take(), ElementsAre("a.OnQuit", "a.OnDisable", "a.OnDestroy"));
}

TEST_F(LifecycleTest, CloneCopiesTreeAndWakesCopy) {
  SceneObject* original = SceneObject::Create("row");
  original->SetActiveOwn(false);
  // The name given here goes along with the copied component, so the copy journals as "row"
  // although its object is called "row(Clone)". The originals stay asleep, so the entries below
  // are the copy's.
  original->AddComponent<JournalingComponent>(&journal, "row");
  SceneObject* label = SceneObject::Create("label", &original->node());
  label->AddComponent<JournalingComponent>(&journal, "label");

  SceneObject* list = SceneObject::Create("list");
  SceneObject* copy = Object::Clone(*original, &list->node());
  EXPECT_THAT(Take(), IsEmpty()) << "the copy of an inactive template stays asleep";
  copy->SetActiveOwn(true);
  EXPECT_THAT(Take(), ElementsAre("row.OnWake", "row.OnEnable", "label.OnWake", "label.OnEnable"));
  EXPECT_EQ(copy->name(), "row(Clone)");
  EXPECT_EQ(copy->node().parent(), &list->node());
  ASSERT_EQ(copy->node().childCount(), 1);
  // The copy must have a label of its own rather than share the template's.
  EXPECT_NE(copy->node().GetChild(0), &label->node());
  EXPECT_NE(copy->node().Find("label")->GetComponent<JournalingComponent>(), nullptr);
}

}  // namespace
}  // namespace engine
