/*
 * Tests switching between two small scenes, using a journal of component hooks as evidence. The
 * fixture registers the builders, and a test loads the first scene directly and then requests
 * others through Scenes. A request takes effect within the next tick, after that frame's updates.
 * The tests check the active scene, the surviving objects, the order of hooks and the errors
 * logged.
 */
#include "engine/core/scenes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/testing/log_capture.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/testing/hook_journal.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::Journal;
using testing::JournalingComponent;

class ScenesTest : public ::testing::Test {
 protected:
  // Runs after the engine member is constructed, which registration needs because the scenes are
  // stored in the engine's world.
  void SetUp() override {
    Scenes::Register(0, "first", [this] {
      SceneObject* host = SceneObject::Create("host");
      host->AddComponent<JournalingComponent>(&journal);
      // Marks the host as the one object of this scene that must outlast the switch; the scenery
      // is its counterpart.
      Object::KeepAcrossScenes(host);
      SceneObject::Create("scenery")->AddComponent<JournalingComponent>(&journal);
    });
    Scenes::Register(1, "second", [this] {
      // Built before anything wakes: the first object's OnWake already finds the last.
      auto* early = SceneObject::Create("early")->AddComponent<JournalingComponent>(&journal);
      early->onAwake = [this](JournalingComponent&) {
        found_late_in_awake = SceneObject::Find("late") != nullptr;
      };
      SceneObject::Create("late");
    });
  }

  Journal journal;  // outlives the engine, whose shutdown still writes to it
  Engine engine;
  bool found_late_in_awake = false;
};

TEST_F(ScenesTest, PersistentObjectsSurviveLoadAfterFrame) {
  engine.SwitchSceneNow(0);
  EXPECT_EQ(Scenes::current(), (Scene{0, "first"}));
  // Lets the first scene finish its opening frame, so that its start-up hooks are cleared from the
  // journal with the rest.
  engine.Tick();
  journal.clear();

  Scenes::Switch(1);
  EXPECT_EQ(Scenes::current().buildIndex, 0) << "the load waits for the frame's end";
  engine.Tick();
  EXPECT_EQ(Scenes::current(), (Scene{1, "second"}));
  // Updates come first, then the teardown of the scenery, then the waking of the new scene. There
  // is no Start or Update for early, since the frame's updates were already over.
  EXPECT_THAT(journal, ElementsAre("scenery.Update", "host.Update", "scenery.OnDisable",
                                   "scenery.OnDestroy", "early.OnWake", "early.OnEnable"));
  // Would be false if early woke as soon as it was created, because late did not exist at that
  // point.
  EXPECT_TRUE(found_late_in_awake);
  EXPECT_NE(SceneObject::Find("host"), nullptr);
  EXPECT_EQ(SceneObject::Find("scenery"), nullptr);

  std::vector<std::string> roots;
  for (SceneObject* root : engine.Roots()) roots.push_back(root->name());
  EXPECT_THAT(roots, ElementsAre("early", "late", "host")) << "persistent roots come last";
}

TEST_F(ScenesTest, UnknownSceneIsLoggedAndIgnored) {
  testing::LogCapture log;
  engine.SwitchSceneNow(0);
  Scenes::Switch(7);
  Scenes::Switch("nowhere");
  // Gives a wrongly stored request the chance to take effect before the active scene is checked.
  engine.Tick();
  EXPECT_EQ(Scenes::current().buildIndex, 0);
  EXPECT_EQ(log.Messages(LogType::Error).size(), 2u);
}

}  // namespace
}  // namespace engine
