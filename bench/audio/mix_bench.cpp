// Mixing 64 voices of 3 s stereo clips into a 48 kHz device, beside libfluidsynth rendering 64
// notes of the General MIDI piano for the same 3 s. Both render in 256-frame blocks, the default
// device buffer. The mix runs quiet (the master limiter passes it untouched) and loud (the
// limiter turns it down all the time), with clips at the device rate and, resampled, at 44.1 kHz,
// held as 16-bit samples as the banks' clips are, and the quiet mixes also with float clips (as
// decoded from float files); the limiter alone is measured on a loud and on a quiet block. Figures:
// ns per output frame, % of one core (render time over audio time), the limiter's share of the mix
// of its kind, and for fluidsynth how many times dearer it is than the quiet mix at each clip rate.
// Short notes that start and end all the time are set against the long ones.
#include <benchmark/benchmark.h>
#include <fluidsynth.h>

#include <chrono>
#include <cmath>
#include <cstdint>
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

// Earlier benchmarks' ns per frame, for the later ones' ratios.
double quiet_mix_ns_per_frame = 0;
double quiet_resampled_mix_ns_per_frame = 0;
double quiet_float_mix_ns_per_frame = 0;
double quiet_float_resampled_mix_ns_per_frame = 0;
double loud_mix_ns_per_frame = 0;

enum class Samples { Pcm16, Float };

double ReportFigures(benchmark::State& state, double seconds, long long frames) {
  const double nsPerFrame = seconds * 1e9 / static_cast<double>(frames);
  state.counters["ns_per_frame"] = nsPerFrame;
  state.counters["core_percent"] = 100.0 * nsPerFrame * kRate / 1e9;
  return nsPerFrame;
}

// A decaying sine of `seconds` at `rate`; by default every clip lasts the whole render.
std::shared_ptr<const engine::ClipSamples> StereoNote(int voice, double peak, int rate,
                                                      Samples form, double seconds = kSeconds) {
  const auto frames = static_cast<int>(rate * seconds);
  auto clip = std::make_shared<engine::ClipSamples>();
  clip->channels = 2;
  clip->frequency = rate;
  clip->frames = frames;
  const double hertz = 65.4 * std::pow(2.0, voice / 12.0);
  for (int f = 0; f < frames; ++f) {
    const double s = peak * std::sin(2 * M_PI * hertz * f / rate) * std::exp(-f / (1.0 * rate));
    for (const double side : {s, 0.9 * s}) {
      if (form == Samples::Float) {
        clip->samples.push_back(static_cast<float>(side));
      } else {
        clip->pcm16.push_back(static_cast<std::int16_t>(std::lround(side * 32767)));
      }
    }
  }
  return clip;
}

using Notes = std::vector<std::shared_ptr<const engine::ClipSamples>>;

// Plays every note and renders 3 s in blocks, timing only the rendering (as the audio thread
// spends it, with taking the queued starts). With `replay`, each note that has ended is played
// again before the next block. Gives the ns per frame.
double TimeMixing(benchmark::State& state, const Notes& notes, bool replay) {
  std::vector<float> block(kBlock * engine::Mixer::kChannels);
  const std::atomic<bool> pause{false};
  double seconds = 0;
  long long frames = 0;
  for (auto _ : state) {
    engine::Mixer mixer(kRate, pause);
    std::vector<std::shared_ptr<const engine::VoiceStatus>> playing;
    for (const auto& note : notes) playing.push_back(mixer.Play({.clip = note}));
    double elapsed = 0;
    for (int done = 0; done < kFrames; done += kBlock) {
      for (std::size_t v = 0; replay && v < notes.size(); ++v) {
        if (playing[v]->ended) playing[v] = mixer.Play({.clip = notes[v]});
      }
      const auto start = Clock::now();
      mixer.Render(block.data(), kBlock);
      benchmark::DoNotOptimize(block.data());
      elapsed += std::chrono::duration<double>(Clock::now() - start).count();
    }
    state.SetIterationTime(elapsed);
    seconds += elapsed;
    frames += kFrames;
  }
  return ReportFigures(state, seconds, frames);
}

// `peak`: each voice's; 64 of 0.01 stay below the limiter's knee, 64 of 0.2 go far past it.
// `result`: where the ns per frame go for the ratios of later benchmarks.
void BM_Mixer64Voices(benchmark::State& state, double peak, int clipRate, Samples form,
                      double* result) {
  Notes notes;
  for (int v = 0; v < kVoices; ++v) notes.push_back(StereoNote(v, peak, clipRate, form));
  *result = TimeMixing(state, notes, false);
}
BENCHMARK_CAPTURE(BM_Mixer64Voices, quiet, 0.01, kRate, Samples::Pcm16, &quiet_mix_ns_per_frame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Mixer64Voices, loud, 0.2, kRate, Samples::Pcm16, &loud_mix_ns_per_frame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Mixer64Voices, quiet_resampled_44100, 0.01, 44100, Samples::Pcm16,
                  &quiet_resampled_mix_ns_per_frame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Mixer64Voices, quiet_float, 0.01, kRate, Samples::Float,
                  &quiet_float_mix_ns_per_frame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Mixer64Voices, quiet_float_resampled_44100, 0.01, 44100, Samples::Float,
                  &quiet_float_resampled_mix_ns_per_frame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// 64 voices of short notes (50 to 176 ms), each played again as soon as it ends, so that voices
// start and end in most blocks; against the long notes of the same clip rate, which the mixer
// should mix at the same cost.
void BM_Mixer64ShortVoices(benchmark::State& state, int clipRate, const double* longNotes) {
  Notes notes;
  for (int v = 0; v < kVoices; ++v) {
    notes.push_back(StereoNote(v, 0.01, clipRate, Samples::Pcm16, 0.05 + 0.002 * v));
  }
  const double nsPerFrame = TimeMixing(state, notes, true);
  if (*longNotes > 0) state.counters["times_the_long_notes"] = nsPerFrame / *longNotes;
}
BENCHMARK_CAPTURE(BM_Mixer64ShortVoices, quiet, kRate, &quiet_mix_ns_per_frame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Mixer64ShortVoices, quiet_resampled_44100, 44100,
                  &quiet_resampled_mix_ns_per_frame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The limiter by itself on a block that peaks at `peak`: 3 is turned down at every frame, 0.5
// passes untouched. `mix`: the mix of the same kind, for the limiter's share of it.
void BM_MasterLimiter(benchmark::State& state, float peak, const double* mix) {
  engine::internal::MasterLimiter limiter(kRate);
  std::vector<float> source(kBlock * 2);
  for (int f = 0; f < kBlock; ++f) {
    source[2 * f] = source[2 * f + 1] = peak * static_cast<float>(std::sin(f * 0.05));
  }
  std::vector<float> block(kBlock * 2);
  double seconds = 0;
  long long frames = 0;
  for (auto _ : state) {
    block = source;  // the limiter works in place
    const auto start = Clock::now();
    limiter.Process(block.data(), kBlock);
    benchmark::DoNotOptimize(block.data());
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(elapsed);
    seconds += elapsed;
    frames += kBlock;
  }
  const double nsPerFrame = ReportFigures(state, seconds, frames);
  if (*mix > 0) state.counters["percent_of_the_mix"] = 100.0 * nsPerFrame / *mix;
}
BENCHMARK_CAPTURE(BM_MasterLimiter, loud_block, 3.0f, &loud_mix_ns_per_frame)->UseManualTime();
BENCHMARK_CAPTURE(BM_MasterLimiter, quiet_block, 0.5f, &quiet_mix_ns_per_frame)->UseManualTime();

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
  const double nsPerFrame = ReportFigures(state, seconds, frames);
  const auto ratio = [&](const char* name, double mix) {
    if (mix > 0) state.counters[name] = nsPerFrame / mix;
  };
  ratio("times_the_mixer", quiet_mix_ns_per_frame);
  ratio("times_the_resampling_mixer", quiet_resampled_mix_ns_per_frame);
  ratio("times_the_float_mixer", quiet_float_mix_ns_per_frame);
  ratio("times_the_float_resampling_mixer", quiet_float_resampled_mix_ns_per_frame);
}
BENCHMARK(BM_FluidSynth64Notes)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
