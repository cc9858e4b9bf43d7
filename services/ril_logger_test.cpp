/*
 * Checks RilLogger from both ends: what its instances write to the platform log, and how HandleLog
 * turns a logged line into a record of the RilLoggerConsole store. The first fixture reads the
 * written text back through a LogCapture. The second owns an engine, because messages from other
 * threads wait for its Tick() before they enter the store. Two tests join the ends by hooking
 * HandleLog to engine::Log::onMessage.
 */
#include "services/ril_logger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/device.h"
#include "engine/platform/testing/log_capture.h"
#include "services/internal/date_time_text.h"
#include "services/ril_logger_console.h"

namespace pianino {
namespace {

using engine::LogType;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// gtest builds the fixture anew for each test, and the exact matches below rely on the capture
// holding that test's messages alone.
class RilLoggerTest : public ::testing::Test {
 protected:
  engine::testing::LogCapture capture;
};

// A space is added only where the prefix does not already end in one: "RilConfigParser:" gains
// one, while "Tag  " keeps its two. A null prefix adds neither text nor space.
TEST_F(RilLoggerTest, PrefixGetsOneTrailingSpace) {
  struct Case {
    NullableText prefix;
    std::string written;
  };
  const std::vector<Case> cases = {
      {"RilConfigParser: ", "RilConfigParser: ready"},
      {"RilConfigParser:", "RilConfigParser: ready"},
      {"Tag  ", "Tag  ready"},
      {nullptr, "ready"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    RilLogger::GetInstance(c.prefix).Log("ready");
    // One capture serves all the cases, so the latest message is the one to compare.
    EXPECT_EQ(capture.Messages(LogType::Info).back(), c.written);
  }
}

TEST_F(RilLoggerTest, EachLevelGoesToItsOwnChannel) {
  using Write = void (RilLogger::*)(NullableText) const;
  struct Case {
    // Member pointers let one loop drive the three levels; this works only while they share the
    // same signature.
    Write write;
    LogType type;
  };
  const std::vector<Case> cases = {
      {&RilLogger::Log, LogType::Info},
      {&RilLogger::LogWarning, LogType::Warning},
      {&RilLogger::LogError, LogType::Error},
  };
  const RilLogger logger = RilLogger::GetInstance("AnalyticsManager: ");
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    (logger.*c.write)("sent");
    // Exactly one element: the levels written in earlier rounds must have left nothing in this
    // channel.
    EXPECT_THAT(capture.Messages(c.type), ElementsAre("AnalyticsManager: sent"));
  }
}

TEST_F(RilLoggerTest, NullMessageWritesNothing) {
  const RilLogger logger = RilLogger::GetInstance("RilManager: ");
  const char* none = nullptr;
  logger.Log(none);
  logger.LogWarning(none);
  logger.LogError(none);
  // An empty exception_ptr has nothing to rethrow, and std::rethrow_exception is undefined for it,
  // so the logger has to treat it as a null message.
  logger.LogException(std::exception_ptr());
  EXPECT_THAT(capture.All(), IsEmpty());
}

TEST_F(RilLoggerTest, ExceptionIsLoggedWithoutPrefix) {
  const RilLogger logger = RilLogger::GetInstance("RilManager: ");
  logger.LogException(std::runtime_error("no such method"));
  // Given only a pointer, the logger must still recover the thrown type's name and its what()
  // text.
  logger.LogException(std::make_exception_ptr(std::invalid_argument("bad id")));
  EXPECT_THAT(capture.Messages(LogType::Exception),
              ElementsAre("std::runtime_error: no such method", "std::invalid_argument: bad id"));
}

// Stands for the log console component, whose presence is all the logger asks about.
class ConsoleStandIn : public engine::Component {};

// Walks through development without a console, a console without development, then both; only the
// last may add the time. The console is installed after the first message because it stays for the
// rest of the test.
TEST_F(RilLoggerTest, MessagesAreTimedOnlyInDevelopmentWithAConsole) {
  engine::Engine engine;
  const RilLogger logger = RilLogger::GetInstance("GDPRController: ");

  engine::Device::state().development = true;
  logger.Log("without console");
  RilLoggerConsole::Instance =
      engine::SceneObject::Create("RilLogger")->AddComponent<ConsoleStandIn>();
  engine::Device::state().development = false;
  logger.Log("on a device");
  engine::Device::state().development = true;
  logger.Log("with console");

  const std::vector<std::string> messages = capture.Messages(LogType::Info);
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0], "GDPRController: without console");
  EXPECT_EQ(messages[1], "GDPRController: on a device");
  const std::string& timed = messages[2];
  const std::size_t length = internal::kDateTimeTextLength;
  // Keeps the substr calls below in range. The layout is "[", the time, then "] ": for a time such
  // as 2024-03-14 17:06:07, 19 characters long, the time starts at index 1 and the closing bracket
  // is at index 20.
  ASSERT_GT(timed.size(), length + 1);
  EXPECT_EQ(timed.front(), '[');
  EXPECT_TRUE(internal::ParseDateTimeText(timed.substr(1, length)).has_value()) << timed;
  EXPECT_EQ(timed.substr(length + 1), "] GDPRController: with console");
}

// The store belongs to the main thread, which is the one that made the engine.
class HandleLogTest : public ::testing::Test {
 protected:
  // Static, so that the captureless lambdas run on other threads can call it.
  static void Handle(const std::string& text, const std::string& stackTrace = "") {
    RilLogger::Logger().HandleLog(text, stackTrace, LogType::Info);
  }
  static std::vector<std::string> StoredMessages() {
    std::vector<std::string> messages;
    for (const RilLoggerConsole::Log& record : RilLoggerConsole::logs()) {
      messages.push_back(record.message);
    }
    return messages;
  }

  engine::Engine engine;
};

// A leading time is split off with its brackets and one space, which is supplied when the text
// ends at the bracket. A date that does not exist, such as 30 February, is no time, so the whole
// text stays the message. Texts too short to hold a time pass through whole.
TEST_F(HandleLogTest, LeadingTimeIsPartedFromTheText) {
  struct Case {
    std::string logString;
    std::string timestamp;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"[2024-03-14 17:06:07] RilManager: ready", "[2024-03-14 17:06:07] ", "RilManager: ready"},
      {"[2024-03-14 17:06:07] ", "[2024-03-14 17:06:07] ", ""},
      {"[2024-03-14 17:06:07]", "[2024-03-14 17:06:07] ", ""},
      {"[2024-02-30 17:06:07] no such day", "", "[2024-02-30 17:06:07] no such day"},
      {"short", "", "short"},
      {"", "", ""},
  };
  // Handled on the main thread, so the records are in the store without a Tick().
  for (const Case& c : cases) Handle(c.logString);
  const auto& logs = RilLoggerConsole::logs();
  ASSERT_EQ(logs.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].logString);
    EXPECT_EQ(logs[i].timestamp, cases[i].timestamp);
    EXPECT_EQ(logs[i].message, cases[i].message);
    EXPECT_EQ(logs[i].logCount, 1);
  }
}

TEST_F(HandleLogTest, HookedLoggerRecordsWhatATimedLoggerWrote) {
  engine::testing::LogCapture quiet;
  engine::Device::state().development = true;
  RilLoggerConsole::Instance =
      engine::SceneObject::Create("RilLogger")->AddComponent<ConsoleStandIn>();
  const engine::EventToken hook = engine::Log::onMessage.Add(
      [](const std::string& text, const std::string& stackTrace, LogType type) {
        RilLogger::Logger().HandleLog(text, stackTrace, type);
      });

  RilLogger::GetInstance("RilNetworkReachability:").LogWarning("offline");
  // Removed before the first ASSERT, which returns from the test on failure and would leave the
  // hook in place for later tests.
  engine::Log::onMessage.Remove(hook);

  ASSERT_EQ(RilLoggerConsole::logs().size(), 1u);
  const RilLoggerConsole::Log& record = RilLoggerConsole::logs().front();
  EXPECT_EQ(record.message, "RilNetworkReachability: offline");
  EXPECT_EQ(record.type, LogType::Warning);
  const std::string written = quiet.Messages(LogType::Warning).at(0);
  // Splitting must lose nothing: the two parts joined give back the written line.
  EXPECT_EQ(record.timestamp + record.message, written);
  // Without this check an untimed line would also pass the comparison above.
  EXPECT_FALSE(record.timestamp.empty());
}

TEST_F(HandleLogTest, OtherThreadsMessagesEnterTheStoreAtTheNextFrameInOrder) {
  std::thread([] {
    Handle("decoded c#2");
    Handle("decoded d2");
  }).join();
  // The worker has finished, yet its messages are only queued until the next Tick().
  EXPECT_THAT(StoredMessages(), IsEmpty());

  engine.Tick();
  std::thread([] { Handle("decoded e2"); }).join();
  // A second round shows that the queue takes messages again after being emptied and that the
  // first two are not stored twice.
  engine.Tick();
  EXPECT_THAT(StoredMessages(), ElementsAre("decoded c#2", "decoded d2", "decoded e2"));
}

TEST_F(HandleLogTest, AMainThreadMessageComesAfterWhatOthersQueuedBeforeIt) {
  std::thread([] { Handle("from a worker"); }).join();
  Handle("from the main thread");
  // This Tick() must neither move the worker's message behind the main thread's nor store it
  // again.
  engine.Tick();
  EXPECT_THAT(StoredMessages(), ElementsAre("from a worker", "from the main thread"));
}

// Through the platform log hook, as the console installs it, from several workers at once.
TEST_F(HandleLogTest, HookedMessagesOfManyWorkersAllArriveEachWorkersInOrder) {
  engine::testing::LogCapture quiet;
  const engine::EventToken hook = engine::Log::onMessage.Add(
      [](const std::string& text, const std::string& stackTrace, LogType type) {
        RilLogger::Logger().HandleLog(text, stackTrace, type);
      });
  constexpr int kWorkers = 4;
  // 4 workers with 50 messages each make 200, below the store's bound of 300, so none is dropped
  // before the count.
  constexpr int kMessages = 50;
  std::vector<std::thread> workers;
  for (int worker = 0; worker < kWorkers; ++worker) {
    workers.emplace_back([worker] {
      for (int i = 0; i < kMessages; ++i) {
        engine::Log::Info(std::to_string(worker) + ":" + std::to_string(i));
      }
    });
  }
  // Joining first ensures that every message has been logged before the single Tick().
  for (std::thread& worker : workers) worker.join();
  engine.Tick();
  engine::Log::onMessage.Remove(hook);

  // Holds the index expected next from each worker. Workers may interleave freely, but "2:17"
  // passes only after 17 earlier messages of worker 2; a gap, repeat or swap fails the comparison.
  std::vector<int> next(kWorkers, 0);
  for (const std::string& message : StoredMessages()) {
    const int worker = std::stoi(message.substr(0, message.find(':')));
    EXPECT_EQ(message, std::to_string(worker) + ":" + std::to_string(next[worker]));
    ++next[worker];
  }
  EXPECT_THAT(next, Each(kMessages));
}

}  // namespace
}  // namespace pianino
