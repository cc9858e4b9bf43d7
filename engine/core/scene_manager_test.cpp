/*
 * Checks scene loading through a real engine with two registered scenes. The first builds a
 * persistent host and ordinary scenery, the second two objects of which the earlier looks for the
 * later. Components write their hooks into a journal shared by the fixture, whose order shows what
 * was torn down and what was woken. Loads are made either at once through the engine or requested
 * and carried out by the next tick.
 */
#include "engine/core/scene_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/testing/log_capture.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/testing/hook_journal.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::Journal;
using testing::JournalingComponent;

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The builders capture the fixture and run only when their scene is loaded, so they may use
    // its members at that time.
    SceneManager::RegisterScene(0, "first", [this] {
      GameObject* host = GameObject::Create("host");
      host->AddComponent<JournalingComponent>(&journal);
      Object::DontDestroyOnLoad(host);
      GameObject::Create("scenery")->AddComponent<JournalingComponent>(&journal);
    });
    SceneManager::RegisterScene(1, "second", [this] {
      // Built before anything wakes: the first object's Awake already finds the last.
      auto* early = GameObject::Create("early")->AddComponent<JournalingComponent>(&journal);
      early->onAwake = [this](JournalingComponent&) {
        // Records the result for the test to read later, since the lookup happens in the middle of
        // the load.
        found_late_in_awake = GameObject::Find("late") != nullptr;
      };
      GameObject::Create("late");
    });
  }

  Journal journal;  // outlives the engine, whose shutdown still writes to it
  Engine engine;
  bool found_late_in_awake = false;
};

TEST_F(SceneManagerTest, PersistentObjectsSurviveLoadAfterFrame) {
  engine.LoadSceneNow(0);
  EXPECT_EQ(SceneManager::GetActiveScene(), (Scene{0, "first"}));
  engine.Tick();
  // The first tick has used up the hooks of the first scene's start, so the journal compared below
  // holds only the frame of the switch.
  journal.clear();

  SceneManager::LoadScene(1);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0) << "the load waits for the frame's end";
  engine.Tick();
  EXPECT_EQ(SceneManager::GetActiveScene(), (Scene{1, "second"}));
  // Both old objects still update in this frame before the scenery is torn down. The host has no
  // OnDisable or OnDestroy entry, which shows that the load left it alone.
  EXPECT_THAT(journal, ElementsAre("scenery.Update", "host.Update", "scenery.OnDisable",
                                   "scenery.OnDestroy", "early.Awake", "early.OnEnable"));
  EXPECT_TRUE(found_late_in_awake);
  EXPECT_NE(GameObject::Find("host"), nullptr);
  EXPECT_EQ(GameObject::Find("scenery"), nullptr);

  std::vector<std::string> roots;
  for (GameObject* root : engine.Roots()) roots.push_back(root->name());
  EXPECT_THAT(roots, ElementsAre("early", "late", "host")) << "persistent roots come last";
}

TEST_F(SceneManagerTest, UnknownSceneIsLoggedAndIgnored) {
  testing::LogCapture log;
  engine.LoadSceneNow(0);
  SceneManager::LoadScene(7);
  SceneManager::LoadScene("nowhere");
  // Had a failed request been left pending, this tick would carry it out. The first scene must
  // still be active, with one error for each of the two requests.
  engine.Tick();
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
  EXPECT_EQ(log.Messages(LogType::Error).size(), 2u);
}

}  // namespace
}  // namespace engine
