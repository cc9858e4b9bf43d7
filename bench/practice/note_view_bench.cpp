// One frame of the note view over a dense song: both hands, ten notes a second (the melody's
// eighths over the accompaniment's, a minute long), laid out, described for the canvas and
// drawn into a 1920x1080 software renderer (argument 1) or not (argument 0), to tell the two
// costs apart. The player completes a group every six frames, so the bars are always on their
// way. Besides the time, it counts the heap allocations of a frame: "allocs_per_frame" must stay
// 0 after the first.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/audio/testing/audio_thread_heap.h"
#include "engine/ui/appearance.h"
#include "instrument/exg.h"
#include "practice/testing/practice_scene.h"

namespace {

using pianino::CoreAudio;
using pianino::Exg;
using pianino::Staff;

constexpr float kSeconds = 60;
constexpr float kStep = 0.2f;  // each hand five notes a second

void WriteDenseSong() {
  Exg::midi_list.clear();
  for (float at = 0; at < kSeconds; at += kStep) {
    const int step = static_cast<int>(at / kStep);
    // Melody in the right octave, accompaniment in the left, offset by half a step.
    Exg::midi_list.push_back({at, 12 + (step * 5) % 12, kStep * 0.9f, 90, 1});
    Exg::midi_list.push_back({at + kStep / 2, (step * 7) % 12, kStep * 1.8f, 70, 2});
  }
  pianino::CoreMidi::Legit();
}

void BM_NoteViewFrame(benchmark::State& state) {
  pianino::testing::PracticeScene scene({{"dense", "480 0 120 4\n"}});
  scene.Tick();  // the keyboard finds its keys
  WriteDenseSong();
  pianino::CoreMidi& midi = *scene.songs.midi;
  CoreAudio::typePlaying = CoreAudio::kTrainingRuns;
  midi.isPlay = true;
  midi._pushKeys = {scene.songs.keys.keyboard->btn_pianoKeys[12]};  // a group lit, waiting

  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  engine::DrawContext context;
  context.renderer = renderer;
  context.screenRect = scene.view->sceneObject().GetComponent<engine::UiRect>()->screenRect();
  engine::Appearance look;
  const bool draw = state.range(0) != 0;

  const int notes = static_cast<int>(Exg::midi_list.size());
  long frames = 0, allocatedAfterFirst = 0, bars = 0;
  for (auto _ : state) {
    const long before = engine::testing::AudioThreadHeapUse().allocations;
    {
      // The heap counter's scope: it counts this thread's allocations, audio or not.
      engine::testing::AudioThreadScope counted;
      midi._curKey = static_cast<int>(frames / 6) % notes;
      scene.view->Update();
      look.Clear();
      scene.view->Describe(look);
      if (draw) scene.view->Draw(context);
      benchmark::DoNotOptimize(look);
    }
    const long allocated = engine::testing::AudioThreadHeapUse().allocations - before;
    if (frames > 0) allocatedAfterFirst += allocated;
    bars += scene.view->barCount();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      frames > 1 ? static_cast<double>(allocatedAfterFirst) / static_cast<double>(frames - 1) : 0;
  state.counters["bars_per_frame"] = static_cast<double>(bars) / static_cast<double>(frames);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
// Argument 0: laid out and described only; 1: drawn as well.
BENCHMARK(BM_NoteViewFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
