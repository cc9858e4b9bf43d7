// Mixing 64 voices of 3 s stereo clips at 48 kHz, beside libfluidsynth rendering 64 notes of the
// General MIDI piano for the same 3 s. Both render in 256-frame blocks, the default device
// buffer. The mix runs quiet (the master limiter passes it untouched) and loud (the limiter turns
// it down all the time); the limiter alone is measured on a loud block. Figures: ns per output
// frame, % of one core (render time over audio time), and for fluidsynth how many times dearer
// it is than the quiet mix.
#include <benchmark/benchmark.h>
#include <fluidsynth.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/internal/master_limiter.h"
#include "engine/audio/mixer.h"

namespace {

constexpr int kRate = 48000;
constexpr int kSeconds = 3;
constexpr int kFrames = kRate * kSeconds;
constexpr int kBlock = 256;
constexpr int kVoices = 64;
constexpr const char* kSoundFont = PIANINO_SOUNDFONT;

using Clock = std::chrono::steady_clock;

double mixer_ns_per_frame = 0;  // the first benchmark's result, for the second's ratio

void ReportFigures(benchmark::State& state, double seconds, long long frames) {
  const double nsPerFrame = seconds * 1e9 / static_cast<double>(frames);
  state.counters["ns_per_frame"] = nsPerFrame;
  state.counters["core_percent"] = 100.0 * nsPerFrame * kRate / 1e9;
}

std::shared_ptr<const engine::ClipSamples> StereoNote(int voice, double peak) {
  auto clip = std::make_shared<engine::ClipSamples>();
  clip->channels = 2;
  clip->frequency = kRate;
  clip->frames = kFrames;
  clip->samples.resize(static_cast<std::size_t>(kFrames) * 2);
  const double hertz = 65.4 * std::pow(2.0, voice / 12.0);
  for (int f = 0; f < kFrames; ++f) {
    const float s = static_cast<float>(peak * std::sin(2 * M_PI * hertz * f / kRate) *
                                       std::exp(-f / (1.0 * kRate)));
    clip->samples[2 * f] = s;
    clip->samples[2 * f + 1] = 0.9f * s;
  }
  return clip;
}

// `peak`: each voice's; 64 of 0.01 stay below the limiter's knee, 64 of 0.2 go far past it.
void BM_Mixer64Voices(benchmark::State& state, double peak) {
  std::vector<std::shared_ptr<const engine::ClipSamples>> notes;
  for (int v = 0; v < kVoices; ++v) notes.push_back(StereoNote(v, peak));
  std::vector<float> block(kBlock * engine::Mixer::kChannels);
  const std::atomic<bool> pause{false};
  double seconds = 0;
  long long frames = 0;
  for (auto _ : state) {
    engine::Mixer mixer(kRate, pause);
    for (const auto& note : notes) mixer.Play({.clip = note});
    const auto start = Clock::now();
    for (int done = 0; done < kFrames; done += kBlock) {
      mixer.Render(block.data(), kBlock);
      benchmark::DoNotOptimize(block.data());
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(elapsed);
    seconds += elapsed;
    frames += kFrames;
  }
  ReportFigures(state, seconds, frames);
  if (mixer_ns_per_frame == 0) mixer_ns_per_frame = seconds * 1e9 / static_cast<double>(frames);
}
BENCHMARK_CAPTURE(BM_Mixer64Voices, quiet, 0.01)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Mixer64Voices, loud, 0.2)->UseManualTime()->Unit(benchmark::kMillisecond);

// The limiter by itself on a block that it has to turn down at every frame.
void BM_MasterLimiterLoudBlock(benchmark::State& state) {
  engine::internal::MasterLimiter limiter(kRate);
  std::vector<float> loud(kBlock * 2);
  long long frames = 0;
  for (auto _ : state) {
    for (int f = 0; f < kBlock; ++f) {
      loud[2 * f] = loud[2 * f + 1] = 3.0f * static_cast<float>(std::sin(f * 0.05));
    }
    limiter.Process(loud.data(), kBlock);
    benchmark::DoNotOptimize(loud.data());
    frames += kBlock;
  }
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MasterLimiterLoudBlock);

struct Synth {
  Synth() {
    fluid_settings_setnum(settings, "synth.sample-rate", kRate);
    fluid_settings_setint(settings, "synth.polyphony", 256);
    // The mixer adds no effects; neither does its peer.
    fluid_settings_setint(settings, "synth.reverb.active", 0);
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    synth = new_fluid_synth(settings);
    loaded = fluid_synth_sfload(synth, kSoundFont, 1) != FLUID_FAILED;
  }
  ~Synth() {
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
  }
  fluid_settings_t* settings = new_fluid_settings();
  fluid_synth_t* synth = nullptr;
  bool loaded = false;
};

void BM_FluidSynth64Notes(benchmark::State& state) {
  Synth synth;
  if (!synth.loaded) {
    state.SkipWithError("cannot load the General MIDI SoundFont (fluid-soundfont-gm)");
    return;
  }
  std::vector<float> left(kBlock), right(kBlock);
  double seconds = 0;
  long long frames = 0;
  for (auto _ : state) {
    fluid_synth_program_change(synth.synth, 0, 0);  // acoustic grand piano
    const auto start = Clock::now();
    for (int key = 0; key < kVoices; ++key) fluid_synth_noteon(synth.synth, 0, 24 + key, 100);
    for (int done = 0; done < kFrames; done += kBlock) {
      fluid_synth_write_float(synth.synth, kBlock, left.data(), 0, 1, right.data(), 0, 1);
      benchmark::DoNotOptimize(left.data());
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(elapsed);
    seconds += elapsed;
    frames += kFrames;
    fluid_synth_all_sounds_off(synth.synth, -1);
  }
  ReportFigures(state, seconds, frames);
  if (mixer_ns_per_frame > 0) {
    state.counters["times_the_mixer"] =
        seconds * 1e9 / static_cast<double>(frames) / mixer_ns_per_frame;
  }
}
BENCHMARK(BM_FluidSynth64Notes)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
