/*
 * Checks Event's promises about order, removal, changes made during a raise, throwing callbacks
 * and concurrent writers. Callbacks mostly append to a list, which shows both who ran and when.
 */
#include "engine/base/event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;

TEST(EventTest, RaisesInOrderAndRemovesByToken) {
  Event<int> event;
  std::vector<std::string> calls;
  event.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
  const EventToken b = event.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
  event.Add([&](int v) { calls.push_back("c" + std::to_string(v)); });
  event.Invoke(1);
  event.Remove(b);
  // The second removal finds no such token and must leave a and c subscribed.
  event.Remove(b);
  event.Invoke(2);
  EXPECT_THAT(calls, ElementsAre("a1", "b1", "c1", "a2", "c2"));
}

TEST(EventTest, ChangesDuringRaiseApplyFromTheNextRaise) {
  Event<> event;
  std::vector<std::string> calls;
  // Declared ahead of Add because the callback captures it by reference and reads it only once
  // raised.
  EventToken self = 0;
  self = event.Add([&] {
    calls.push_back("once");
    event.Remove(self);
    event.Add([&] { calls.push_back("added"); });
  });
  event.Add([&] { calls.push_back("second"); });
  // This raise walks the old snapshot: "once", "second". The list is now second, added, which the
  // next raise follows.
  event.Invoke();
  event.Invoke();
  EXPECT_THAT(calls, ElementsAre("once", "second", "second", "added"));
}

TEST(EventTest, ThrowingCallbackIsReportedAndOthersRun) {
  // Static because a lambda can become a plain function pointer only without captures; cleared
  // since it outlives a single run of the test.
  static std::vector<std::string> reported;
  reported.clear();
  const auto previous =
      detail::callbackFailureReporter.exchange([](std::exception_ptr failure) noexcept {
        try {
          std::rethrow_exception(failure);
        } catch (const std::exception& e) {
          reported.emplace_back(e.what());
        }
      });
  Event<> event;
  bool after = false;
  event.Add([] { throw std::invalid_argument("bad"); });
  event.Add([&] { after = true; });
  event.Invoke();
  // The reporter is shared by the whole process, so the earlier one is put back for other tests.
  detail::callbackFailureReporter = previous;
  EXPECT_TRUE(after);
  EXPECT_THAT(reported, ElementsAre("bad"));
}

TEST(EventTest, ConcurrentAddsAreAllKept) {
  Event<> event;
  std::atomic<int> calls{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 250; ++i) event.Add([&] { ++calls; });
    });
  }
  for (auto& thread : threads) thread.join();
  event.Invoke();
  // 4 threads of 250 adds; two writers copying the same old list would lose one and fall short.
  EXPECT_EQ(calls.load(), 1000);
}

}  // namespace
}  // namespace engine
