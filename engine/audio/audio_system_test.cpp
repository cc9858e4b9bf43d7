/*
 * Takes AudioSystem through starts, losses and recoveries, using SDL's dummy driver, a driver name
 * that fails to open, and fake devices that a test can mark as gone. The tests play the part of
 * the frame loop by calling Update themselves, and helpers with a ten-second limit wait for the
 * worker and device threads. Log lines are counted because reporting a loss just once is part of
 * the behaviour under test. The system is process-wide, so the fixture shuts it down after each
 * test.
 */
#include "engine/audio/audio_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <thread>

#include "engine/audio/testing/audio_fixtures.h"
#include "engine/audio/testing/fake_device.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing::CountLogged;
using testing::FakeAudioDevice;
using testing::LogCapture;

class AudioSystemTest : public ::testing::Test {
 protected:
  ~AudioSystemTest() override { AudioSystem::Shutdown(); }
};

TEST_F(AudioSystemTest, TheOutputRateIsTheRunningDevicesElse48k) {
  EXPECT_EQ(AudioSystem::outputRate(), 48000);
  AudioSystem::StartOffline({}, 44100);
  EXPECT_EQ(AudioSystem::outputRate(), 44100);
  AudioSystem::Shutdown();
  EXPECT_EQ(AudioSystem::outputRate(), 48000);
}

// Whether the device thread renders a block, seen through a tap, within a limit generous
// enough for a loaded machine.
bool RendersABlock(AudioSystem& system) {
  // The counter is shared with the tap and atomic, because the device's thread increments it while
  // this one reads it.
  auto blocks = std::make_shared<std::atomic<long>>(0);
  const AudioTapToken token = system.mixer().AddTap([blocks](float*, int, int) { ++*blocks; });
  const auto limit = std::chrono::steady_clock::now() + 10s;
  while (blocks->load() == 0 && std::chrono::steady_clock::now() < limit) {
    std::this_thread::sleep_for(1ms);
  }
  system.mixer().RemoveTap(token);
  return blocks->load() > 0;
}

// Calls Update, as the frame loop does, until the device is the one named, for at most ten
// seconds.
bool UpdateUntilOn(AudioSystem& system, const char* device) {
  const auto limit = std::chrono::steady_clock::now() + 10s;
  // Names are compared as string_view so that the text counts, not the pointers.
  while (std::string_view(system.device().name()) != device &&
         std::chrono::steady_clock::now() < limit) {
    // A reopened device is installed only from Update, so sleeping alone would never end the wait.
    system.Update();
    std::this_thread::sleep_for(1ms);
  }
  return std::string_view(system.device().name()) == device;
}

TEST_F(AudioSystemTest, WithoutASoundCardItSaysSoOnceRunsSilentAndTakesOneOnceItOpens) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture log;
  AudioSystem& system = AudioSystem::StartDevice({.sampleRate = 48000, .bufferFrames = 128});
  EXPECT_STREQ(system.device().name(), "null");
  EXPECT_TRUE(system.reconnecting());
  // Further frames give a repeated warning the chance to appear; the counts at the end allow just
  // one.
  for (int frame = 0; frame < 5; ++frame) system.Update();
  EXPECT_TRUE(RendersABlock(system));
  // The driver that would not open becomes one that does, between attempts: an attempt reads
  // the environment on its worker.
  while (system.reconnectAttemptUnderWay()) std::this_thread::sleep_for(1ms);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The reconnection uses the default interval of one second, so the wait can take about that
  // long.
  EXPECT_TRUE(UpdateUntilOn(system, "SDL"));
  EXPECT_FALSE(system.reconnecting());
  EXPECT_EQ(system.device().sampleRate(), 48000);
  EXPECT_TRUE(RendersABlock(system));
  EXPECT_EQ(
      CountLogged(log, LogType::Warning, "sound output lost: no audio device could be opened"), 1);
  // The count above matches the full message, this one any report of a loss, so together they rule
  // out a second report in other words.
  EXPECT_EQ(CountLogged(log, LogType::Warning, "sound output lost"), 1);
}

TEST_F(AudioSystemTest, ALostOutputIsToldOnceStoodInForAndTriedAgainUntilItIsBack) {
  auto first = std::make_unique<FakeAudioDevice>("first", 44100);
  // Taken before the move. The reference is dead once the system replaces this device, so it
  // serves only to mark the device as gone.
  FakeAudioDevice& lost = *first;
  std::atomic<int> attempts{0};
  FakeAudioDevice* back = nullptr;
  AudioSystem& system = AudioSystem::Start(
      std::move(first), {[&](const std::string&) -> Result<std::unique_ptr<AudioDevice>> {
                           // Attempts one and two fail and the third succeeds, which is why the
                           // count below is exactly 3.
                           if (++attempts < 3) return Error{Error::Category::Io, "no server"};
                           auto device = std::make_unique<FakeAudioDevice>("back", 44100);
                           back = device.get();
                           return std::unique_ptr<AudioDevice>(std::move(device));
                         },
                         5ms});
  LogCapture log;
  // With a healthy device Update must neither stand in nor try to open anything.
  system.Update();
  EXPECT_FALSE(system.reconnecting());
  EXPECT_EQ(attempts, 0);

  lost.gone = true;
  system.Update();
  ASSERT_STREQ(system.device().name(), "null");
  EXPECT_TRUE(system.reconnecting());
  // The stand-in keeps the mix going at the mixer's rate: taps (a take being recorded) run on.
  EXPECT_EQ(system.device().sampleRate(), 44100);
  EXPECT_TRUE(RendersABlock(system));
  ASSERT_TRUE(UpdateUntilOn(system, "back"));
  EXPECT_EQ(attempts, 3);
  // The returned device is started once, by the swap that installs it.
  EXPECT_EQ(back->starts, 1);
  EXPECT_EQ(CountLogged(log, LogType::Warning,
                        "sound output lost: the first device went away; reconnecting"),
            1);
  EXPECT_EQ(CountLogged(log, LogType::Info, "sound output: the back device"), 1);

  // Lost again later: told again.
  back->gone = true;
  // This Update destroys the device `back` points to. The next attempt is at least the fourth, so
  // it succeeds and sets `back` to a new device.
  system.Update();
  EXPECT_STREQ(system.device().name(), "null");
  ASSERT_TRUE(UpdateUntilOn(system, "back"));
  EXPECT_EQ(CountLogged(log, LogType::Warning, "sound output lost"), 2);
}

// Calls Update, as the frame loop does, until `done` holds, for at most ten seconds.
bool UpdateUntil(AudioSystem& system, const std::function<bool()>& done) {
  const auto limit = std::chrono::steady_clock::now() + 10s;
  while (!done() && std::chrono::steady_clock::now() < limit) {
    system.Update();
    std::this_thread::sleep_for(1ms);
  }
  return done();
}

TEST_F(AudioSystemTest, TheChosenOutputGivesWayToTheDefaultWhileAwayAndIsTakenBackOnceListed) {
  // A driver that opens "desk", and "usb" once plugged in; any other name opens the default.
  std::atomic<bool> usbPlugged{false};
  auto open = [&](const std::string& output) -> Result<std::unique_ptr<AudioDevice>> {
    // The opener succeeds for an unknown name too, but leaves playsOn empty, which stands for the
    // default.
    auto device = std::make_unique<FakeAudioDevice>("card");
    device->listed = {"desk"};
    if (usbPlugged) device->listed.push_back("usb");
    if (std::find(device->listed.begin(), device->listed.end(), output) != device->listed.end())
      device->playsOn = output;
    return std::unique_ptr<AudioDevice>(std::move(device));
  };
  AudioSystem& system = AudioSystem::Start(open("").value(), {open, 5ms});
  auto playsOn = [&](const std::string& output) {
    // While the null device stands in, the cast gives null and the answer is simply false, so the
    // wait goes on.
    auto* card = dynamic_cast<FakeAudioDevice*>(&system.device());
    return card != nullptr && card->playsOn == output;
  };
  LogCapture log;
  system.ChooseOutput("desk");
  EXPECT_EQ(system.chosenOutput(), "desk");
  EXPECT_TRUE(UpdateUntil(system, [&] { return playsOn("desk"); }));

  system.ChooseOutput("usb");
  // ChooseOutput has already swapped in the null device, so this holds only after a fresh open
  // that did not find "usb".
  EXPECT_TRUE(UpdateUntil(system, [&] { return playsOn(""); }));
  EXPECT_EQ(CountLogged(log, LogType::Warning,
                        "sound output \"usb\" is not there; playing on the system's default"),
            1);
  // Plugged in: the list shows it, and the sound follows within the interval.
  usbPlugged = true;
  // The system looks for the chosen output in the running device's own list, while the opener
  // reads the flag. The flag is set first, so the attempt that follows the listing finds "usb".
  dynamic_cast<FakeAudioDevice&>(system.device()).listed.push_back("usb");
  EXPECT_TRUE(UpdateUntil(system, [&] { return playsOn("usb"); }));
  EXPECT_EQ(system.chosenOutput(), "usb");
  // Changing outputs takes the same path as a loss but must not be reported as one.
  EXPECT_EQ(CountLogged(log, LogType::Warning, "sound output lost"), 0);
}

TEST_F(AudioSystemTest, WithoutAWayBackALostOutputIsLeftAsItIs) {
  auto device = std::make_unique<FakeAudioDevice>("only");
  device->gone = true;
  // No AudioReconnection is passed, so `open` is empty and Update returns before it asks whether
  // the device is lost.
  AudioSystem& system = AudioSystem::Start(std::move(device));
  LogCapture log;
  system.Update();
  EXPECT_STREQ(system.device().name(), "only");
  EXPECT_FALSE(system.reconnecting());
  EXPECT_EQ(CountLogged(log, LogType::Warning, "sound output lost"), 0);
}

TEST_F(AudioSystemTest, SdlRendersThroughTheMixer) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioSystem& system = AudioSystem::StartDevice({.sampleRate = 48000, .bufferFrames = 256});
  ASSERT_STREQ(system.device().name(), "SDL");
  EXPECT_EQ(system.device().sampleRate(), 48000);
  EXPECT_TRUE(RendersABlock(system));
}

TEST_F(AudioSystemTest, ABackgroundOpenStartsAtTheFirstCallThatNeedsIt) {
  struct Case {
    const char* driver;
    const char* device;
    int warnings;
  };
  // The second driver cannot open and no named output was asked for, so the system starts on the
  // null device with one warning and is reconnecting.
  for (const Case& c : {Case{"dummy", "SDL", 0}, Case{"no-such-driver", "null", 1}}) {
    SCOPED_TRACE(c.driver);
    ::setenv("SDL_AUDIODRIVER", c.driver, 1);
    LogCapture log;
    AudioSystem::StartDeviceInBackground({.sampleRate = 44100, .bufferFrames = 256});
    // This call waits for the worker and starts the system, so opening() is false afterwards.
    AudioSystem* system = AudioSystem::current();
    ASSERT_NE(system, nullptr);
    EXPECT_FALSE(AudioSystem::opening());
    EXPECT_STREQ(system->device().name(), c.device);
    // Compared with the device's own rate, since the 44100 asked for need not be what the driver
    // gives.
    EXPECT_EQ(AudioSystem::outputRate(), system->device().sampleRate());
    EXPECT_EQ(AudioSystem::current(), system);  // taken once
    EXPECT_EQ(CountLogged(log, LogType::Warning, "no audio device could be opened"), c.warnings);
    EXPECT_EQ(system->reconnecting(), c.warnings == 1);
    EXPECT_TRUE(RendersABlock(*system));
    AudioSystem::Shutdown();
  }
}

// A device whose underruns the test sets; it renders nothing.
class UnderrunningDevice final : public AudioDevice {
 public:
  const char* name() const override { return "test"; }
  int sampleRate() const override { return 48000; }
  int bufferFrames() const override { return 64; }
  void Start(Mixer&) override {}
  void Stop() override {}
  long underruns() const override { return count; }
  long count = 0;
};

TEST_F(AudioSystemTest, UpdateReportsEachNewRunOfUnderrunsOnce) {
  auto device = std::make_unique<UnderrunningDevice>();
  UnderrunningDevice& underrunning = *device;
  AudioSystem& system = AudioSystem::Start(std::move(device));
  LogCapture log;
  system.Update();
  underrunning.count = 3;
  system.Update();
  // The total is still 3, so this Update must log nothing; the rise to 4 then reports 1 new
  // underrun.
  system.Update();
  underrunning.count = 4;
  system.Update();
  EXPECT_EQ(CountLogged(log, LogType::Warning, "3 underrun(s) on the test device (3 in all"), 1);
  EXPECT_EQ(CountLogged(log, LogType::Warning, "1 underrun(s) on the test device (4 in all"), 1);
  // Two lines in all: neither the Update at a count of 0 nor the repeated one added any.
  EXPECT_EQ(CountLogged(log, LogType::Warning, "underrun"), 2);
}

TEST_F(AudioSystemTest, UpdateReportsFailingTaps) {
  OfflineAudioDevice& device = AudioSystem::StartOffline();
  AudioSystem::current()->mixer().AddTap([](float*, int, int) { throw std::runtime_error("x"); });
  device.RenderFrame();
  device.RenderFrame();
  // Capturing starts after both blocks were rendered, because the failures are logged by Update
  // and not while rendering.
  LogCapture log;
  AudioSystem::current()->Update();
  // The second Update finds no new failures, so the line appears once, with both throws in it.
  AudioSystem::current()->Update();
  EXPECT_EQ(CountLogged(log, LogType::Error, "an output tap threw 2 time(s)"), 1);
}

}  // namespace
}  // namespace engine
