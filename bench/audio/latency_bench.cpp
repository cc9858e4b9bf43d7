// Input-to-audio latency inside the engine: from the moment an input handler starts a voice to
// the moment the device block that carries the voice's first sample has been rendered, with a
// 128-frame device buffer (2.67 ms at 48 kHz) paced in real time. The device's own buffering
// after that comes on top and is not the engine's. Presses land at random points of the block
// period, as touches do. Reported time is the mean; counters give the worst case and the mean
// in device buffers.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_device.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRate = 48000;
constexpr int kBufferFrames = 128;

void BM_InputToAudioLatency(benchmark::State& state) {
  engine::AudioSystem& system =
      engine::AudioSystem::Start(std::make_unique<engine::NullAudioDevice>(kRate, kBufferFrames));
  // When the tap saw the first sounding block, in steady-clock ticks; 0 while waiting.
  std::atomic<Clock::rep> heard{0};
  system.mixer().AddTap([&](float* data, int samples, int) {
    if (heard.load(std::memory_order_relaxed) != 0) return;
    if (std::any_of(data, data + samples, [](float s) { return s != 0.0f; })) {
      heard.store(Clock::now().time_since_epoch().count(), std::memory_order_release);
    }
  });
  auto click = std::make_shared<engine::ClipSamples>();
  click->channels = 1;
  click->frequency = kRate;
  click->frames = 64;
  click->samples.assign(64, 0.5f);

  std::mt19937 random(7);
  std::uniform_int_distribution<int> offset(0, 2667);  // microseconds within a block period
  const double buffer = static_cast<double>(kBufferFrames) / kRate;
  double worst = 0, total = 0;
  long presses = 0;
  for (auto _ : state) {
    std::this_thread::sleep_for(std::chrono::microseconds(3000 + offset(random)));
    heard.store(0);
    const auto pressed = Clock::now();
    system.mixer().Play({.clip = click});
    while (heard.load(std::memory_order_acquire) == 0) std::this_thread::yield();
    const double latency =
        std::chrono::duration<double>(Clock::duration(heard.load()) - pressed.time_since_epoch())
            .count();
    state.SetIterationTime(latency);
    worst = std::max(worst, latency);
    total += latency;
    ++presses;
    system.Update();
  }
  state.counters["worst_ms"] = worst * 1e3;
  state.counters["mean_buffers"] = total / presses / buffer;
  state.counters["worst_buffers"] = worst / buffer;
  engine::AudioSystem::Shutdown();
}
BENCHMARK(BM_InputToAudioLatency)->UseManualTime()->Iterations(500)->Unit(benchmark::kMicrosecond);

}  // namespace
