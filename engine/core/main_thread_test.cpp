/*
 * Checks that work posted to the main thread runs there at the start of a later frame, in posting
 * order, and that main-thread-only calls made elsewhere end the program. Tests post closures that
 * append to local containers, tick an engine and compare. The queue and its wake-up belong to the
 * process, so a test has to drain what it posts and take back the wake-up it sets before its
 * locals go.
 */
#include "engine/core/main_thread.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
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
using ::testing::SizeIs;

// Starts out true, so that only a real answer from the other thread gives false; join makes that
// write visible to the return.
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
      // The name is captured by value because the loop variable is gone by the time the work runs.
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

TEST(MainThreadTest, PostedWorkRunsInTheNextFrameInOrderAndLaterPostsWaitAFrame) {
  Engine engine;
  std::vector<int> ran;
  MainThread::Post([&] { ran.push_back(1); });
  MainThread::Post([&] {
    ran.push_back(2);
    // RunPosted has already swapped the queue out, so this lands in the emptied one and waits a
    // frame: 1, 2, 3 first, then 4.
    MainThread::Post([&] { ran.push_back(4); });
  });
  MainThread::Post([&] { ran.push_back(3); });
  EXPECT_THAT(ran, IsEmpty());

  engine.Tick();
  EXPECT_THAT(ran, ElementsAre(1, 2, 3));
  engine.Tick();
  EXPECT_THAT(ran, ElementsAre(1, 2, 3, 4));
}

// A main-thread-only call from another thread ends the program and names the call, in every
// build that leaves NDEBUG undefined (the sanitizer builds); the shipped build has no check.
TEST(MainThreadDeathTest, AMainThreadOnlyCallFromAnotherThreadEndsTheProgramNamingIt) {
#ifdef NDEBUG
  GTEST_SKIP() << "the check is compiled out where NDEBUG is defined";
#else
  // This style runs the death test in a freshly executed copy of the binary rather than a plain
  // fork, which suits a test that starts threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Engine engine;
  SceneObject* object = SceneObject::Create("object");
  struct Case {
    const char* call;
    std::function<void()> run;
  };
  const std::vector<Case> cases = {
      {"SceneObject::Create", [] { SceneObject::Create("from a worker"); }},
      {"SceneObject::SetActiveOwn", [object] { object->SetActiveOwn(false); }},
      {"Engine::Tick", [&engine] { engine.Tick(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    // The abort happens in a child process, so the object is unchanged here and the loop goes on.
    // The ".*" spans the argument list that __PRETTY_FUNCTION__ puts after the name.
    EXPECT_DEATH(std::thread(c.run).join(),
                 std::string(c.call) + ".* is main thread only, and was called on another thread");
  }
  // On the main thread the same calls go through.
  for (const Case& c : cases) c.run();
  EXPECT_FALSE(object->activeOwn());
#endif
}

// At namespace scope because WakeUp is a plain function pointer, which a capturing lambda cannot
// become; atomic because the posting threads call it.
std::atomic<int> wakeUps{0};

TEST(MainThreadTest, WorkFromOtherThreadsRunsOnTheMainThreadInEachThreadsOrderAndWakesTheLoop) {
  Engine engine;
  wakeUps = 0;
  MainThread::SetWakeUp([] { ++wakeUps; });
  constexpr int kThreads = 3;
  constexpr int kPostsEach = 200;
  const std::thread::id mainThread = std::this_thread::get_id();
  // One list per poster, since order is kept within a thread while the threads interleave freely.
  std::vector<std::vector<int>> received(kThreads);  // main thread only
  int offMainThread = 0;
  std::atomic<int> finished{0};
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t) {
    posters.emplace_back([&, t] {
      for (int i = 0; i < kPostsEach; ++i) {
        MainThread::Post([&, t, i] {
          if (std::this_thread::get_id() != mainThread) ++offMainThread;
          received[t].push_back(i);
        });
      }
      ++finished;
    });
  }
  // The frames run while the posters post.
  while (finished.load() < kThreads) engine.Tick();
  for (std::thread& poster : posters) poster.join();
  // Work posted after the loop's last frame took the queue, but before finished reached 3, is
  // still waiting; this frame runs it.
  engine.Tick();
  MainThread::SetWakeUp(nullptr);

  EXPECT_EQ(offMainThread, 0);
  for (int t = 0; t < kThreads; ++t) {
    SCOPED_TRACE("thread " + std::to_string(t));
    ASSERT_THAT(received[t], SizeIs(kPostsEach));
    for (int i = 0; i < kPostsEach; ++i) ASSERT_EQ(received[t][i], i);
  }
  // One wake-up per post, 3 * 200 = 600, however few frames ran.
  EXPECT_EQ(wakeUps.load(), kThreads * kPostsEach);
}

}  // namespace
}  // namespace engine
