// Switching the keyboard's effect: the next effect's 48 samples located and decoded into the
// bank (InitAudioClips), with the banks the build renders. The player waits for this between
// pressing the arrow and the next note; the target is 5 ms on one core (taskset -c 0).

#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/audio/clip_loading.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/storage/resources.h"
#include "instrument/core_audio.h"
#include "pianino/build_tree.h"

namespace {

void BM_EffectSwitch(benchmark::State& state) {
  const std::filesystem::path banks = pianino::build::kGeneratedResources;
  if (!std::filesystem::exists(banks / "Notes/classic")) {
    state.SkipWithError("no sample banks: build the sample_banks target first");
    return;
  }
  engine::Resources::SetRoots({banks});
  engine::RetainFreedClipMemory();  // as the app does at its start
  engine::Engine engine;
  auto* keyboard = engine::SceneObject::Create("keyboard")->AddComponent<pianino::CoreAudio>();
  for (auto _ : state) keyboard->SetEffect(true);
  int loaded = 0;
  for (const auto& clip : keyboard->pianoClips) loaded += clip != nullptr;
  state.counters["samples"] = loaded;
}
BENCHMARK(BM_EffectSwitch)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
