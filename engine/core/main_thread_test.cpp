#include "engine/core/main_thread.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/testing/hook_journal.h"
#include "engine/platform/testing/log_capture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::Journal;

bool IsCurrentOnAnotherThread() {
  bool current = true;
  std::thread([&] { current = MainThread::IsCurrent(); }).join();
  return current;
}

TEST(MainThreadTest, TheThreadThatMadeTheEngineIsTheMainOne) {
  Engine engine;
  EXPECT_TRUE(MainThread::IsCurrent());
  EXPECT_FALSE(IsCurrentOnAnotherThread());
}

TEST(MainThreadTest, PostedCallsRunInOrderAtTheStartOfTheNextFrame) {
  Journal journal;
  Engine engine;
  SceneObject::Create("a")->AddComponent<testing::JournalingComponent>(&journal);
  engine.Tick();
  journal.clear();
  engine.inputPhase().Add([&] { journal.push_back("input"); });

  std::thread([&] {
    for (const char* name : {"one", "two", "three"}) {
      MainThread::Post([&journal, name] {
        journal.push_back(std::string(name) + (MainThread::IsCurrent() ? "@main" : "@other"));
      });
    }
  }).join();
  EXPECT_THAT(journal, IsEmpty());

  engine.Tick();
  EXPECT_THAT(journal, ElementsAre("one@main", "two@main", "three@main", "input", "a.Update"));
  journal.clear();
  engine.Tick();
  EXPECT_THAT(journal, ElementsAre("input", "a.Update"));
}

TEST(MainThreadTest, ACallThatThrowsIsLoggedAndTheRestStillRun) {
  testing::LogCapture capture;
  Engine engine;
  std::vector<int> ran;
  MainThread::Post([&] { ran.push_back(1); });
  MainThread::Post([] { throw std::runtime_error("broken hand-over"); });
  MainThread::Post([&] { ran.push_back(3); });
  engine.Tick();
  EXPECT_THAT(ran, ElementsAre(1, 3));
  EXPECT_THAT(capture.Messages(LogType::Exception),
              ElementsAre("std::runtime_error: broken hand-over"));
}

}  // namespace
}  // namespace engine
