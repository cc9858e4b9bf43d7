// Soak: minutes of play on a real-time device thread (the null device, paced by the clock, which
// counts the blocks not ready in time): 64 voices always sounding from clips at two rates, a
// recording taken through the recorder's chunk buffer in takes of 30 seconds (blocks are counted
// while a take runs), and the main thread at 60 frames a second. Prints a line a minute and a
// summary; exits 1 on a late block or a dropped sample.
//
//   audio_soak [SECONDS, default 600]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_device.h"
#include "engine/audio/testing/audio_fixtures.h"
#include "recording/sample_chunks.h"

namespace {

constexpr int kVoices = 64;
constexpr int kSampleRate = 48000;
constexpr int kBufferFrames = 256;
constexpr double kTakeSeconds = 30;

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  using Clock = std::chrono::steady_clock;
  const double seconds = argc > 1 ? std::atof(argv[1]) : 600;
  engine::AudioSystem& audio = engine::AudioSystem::Start(
      std::make_unique<engine::NullAudioDevice>(kSampleRate, kBufferFrames));
  engine::Mixer& mixer = audio.mixer();

  std::vector<std::shared_ptr<const engine::ClipSamples>> clips;
  for (int i = 0; i < 24; ++i) {
    const int rate = i % 2 == 0 ? 48000 : 44100;  // half of them resampled
    clips.push_back(
        engine::testing::MakeSine(rate / 2 + rate * (i % 5) / 2, 2, rate, 220.0 + 20 * i, 0.01f)
            ->data());
  }

  // Each take is started and stopped as the recorder does it: the tap added, then removed
  // before the samples are taken.
  pianino::SampleChunks take;
  std::atomic<long> blocks{0};
  const auto startTake = [&] {
    take.TopUp();
    return mixer.AddTap([&](float* data, int samples, int) {
      take.Append(std::span<const float>(data, samples), 0.99f);
      blocks.fetch_add(1, std::memory_order_relaxed);
    });
  };
  engine::AudioTapToken tap = startTake();

  std::mt19937 random(7);
  std::vector<std::shared_ptr<const engine::VoiceStatus>> voices;
  std::vector<std::int16_t> written;  // what a save would convert, reused
  std::size_t dropped = 0;
  long firstMinuteKiB = 0;
  long peakAfterKiB = 0;
  const auto start = Clock::now();
  auto nextTake = start + std::chrono::duration<double>(kTakeSeconds);
  auto frame = start;
  for (int minute = 1;; ++frame) {
    frame += std::chrono::microseconds(16667);
    std::this_thread::sleep_until(frame);
    audio.Update();
    std::erase_if(voices, [](const auto& status) { return status->ended.load(); });
    while (static_cast<int>(voices.size()) < kVoices) {
      auto status = mixer.Play({.clip = clips[random() % clips.size()],
                                .source = static_cast<engine::SourceId>(1 + random() % 500)});
      if (status == nullptr) return 2;
      voices.push_back(std::move(status));
    }
    take.TopUp();
    const auto now = Clock::now();
    if (now >= nextTake) {
      nextTake += std::chrono::duration<double>(kTakeSeconds);
      mixer.RemoveTap(tap);
      dropped += take.dropped();
      pianino::SampleChunks::Taken samples = take.Take();
      samples.ForEachRun([&](std::span<const float> run) {
        written.resize(run.size());
        for (std::size_t i = 0; i < run.size(); ++i) written[i] = std::int16_t(run[i] * 32767);
      });
      tap = startTake();
    }
    const double elapsed = std::chrono::duration<double>(now - start).count();
    if (elapsed >= 60.0 * minute || elapsed >= seconds) {
      const long kib = ResidentKiB();
      if (minute == 1) firstMinuteKiB = kib;
      if (minute > 1) peakAfterKiB = std::max(peakAfterKiB, kib);
      std::printf("%5.0f s  %9ld blocks  %ld late  %zu dropped  %ld KiB resident\n", elapsed,
                  blocks.load(), audio.device().underruns(), dropped, kib);
      std::fflush(stdout);
      ++minute;
    }
    if (elapsed >= seconds) break;
  }
  mixer.RemoveTap(tap);
  dropped += take.dropped();
  const long late = audio.device().underruns();
  std::printf(
      "soak: %.0f s, %d voices, %ld blocks, %ld late, %zu samples dropped, resident %ld KiB after "
      "the first minute, at most %ld KiB after it\n",
      seconds, kVoices, blocks.load(), late, dropped, firstMinuteKiB, peakAfterKiB);
  engine::AudioSystem::Shutdown();
  return late == 0 && dropped == 0 ? 0 : 1;
}
