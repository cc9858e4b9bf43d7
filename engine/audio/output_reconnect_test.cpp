#include "engine/audio/output_reconnect.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/audio/testing/fake_device.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using Clock = OutputReconnect::Clock;

// An output that opens from the attempt numbered `opensAt` on (1 is the first).
struct Output {
  explicit Output(int opensAt) : opens_at(opensAt) {}
  OutputReconnect::Open Opener() {
    return [this]() -> Result<std::unique_ptr<AudioDevice>> {
      if (++attempts < opens_at) return Error{Error::Category::Io, "no server"};
      return std::unique_ptr<AudioDevice>(std::make_unique<testing::FakeAudioDevice>("fake"));
    };
  }
  const int opens_at;
  std::atomic<int> attempts{0};
};

// Polls at `now` until the attempt under way, if any, has ended; gives what it opened.
std::unique_ptr<AudioDevice> Settle(OutputReconnect& reconnect, Clock::time_point now) {
  const auto limit = Clock::now() + 10s;
  std::unique_ptr<AudioDevice> device = reconnect.Poll(now);
  while (device == nullptr && reconnect.trying() && Clock::now() < limit) {
    std::this_thread::sleep_for(1ms);
    device = reconnect.Poll(now);
  }
  // An attempt may have ended between the poll that began it and the look at whether it is
  // under way: the next poll takes what it opened.
  if (device == nullptr) device = reconnect.Poll(now);
  return device;
}

TEST(OutputReconnectTest, TriesAtOnceThenOncePerIntervalUntilTheOutputOpens) {
  Output output(3);
  OutputReconnect reconnect(output.Opener(), 1s);
  const Clock::time_point start{};
  EXPECT_EQ(Settle(reconnect, start), nullptr);
  EXPECT_EQ(output.attempts, 1);
  // Within the interval nothing more is tried, however often it is asked.
  EXPECT_EQ(Settle(reconnect, start + 999ms), nullptr);
  EXPECT_EQ(output.attempts, 1);
  EXPECT_EQ(Settle(reconnect, start + 1s), nullptr);
  EXPECT_EQ(output.attempts, 2);
  EXPECT_EQ(Settle(reconnect, start + 1500ms), nullptr);
  EXPECT_EQ(output.attempts, 2);
  std::unique_ptr<AudioDevice> device = Settle(reconnect, start + 2s);
  ASSERT_NE(device, nullptr);
  EXPECT_STREQ(device->name(), "fake");
  EXPECT_EQ(output.attempts, 3);
}

TEST(OutputReconnectTest, ASlowAttemptIsNeverJoinedByASecond) {
  std::atomic<bool> release{false};
  std::atomic<int> attempts{0};
  OutputReconnect reconnect(
      [&]() -> Result<std::unique_ptr<AudioDevice>> {
        ++attempts;
        while (!release) std::this_thread::sleep_for(1ms);
        return Error{Error::Category::Io, "no server"};
      },
      1s);
  const Clock::time_point start{};
  EXPECT_EQ(reconnect.Poll(start), nullptr);
  EXPECT_EQ(reconnect.Poll(start + 5s), nullptr);
  EXPECT_TRUE(reconnect.trying());
  const auto limit = Clock::now() + 10s;
  while (attempts == 0 && Clock::now() < limit) std::this_thread::sleep_for(1ms);
  EXPECT_EQ(attempts, 1);
  // The next one, long due, begins once the slow one has ended.
  release = true;
  EXPECT_EQ(Settle(reconnect, start + 5s), nullptr);
  EXPECT_EQ(attempts, 2);
}

}  // namespace
}  // namespace engine
