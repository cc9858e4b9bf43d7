#pragma once
// What the practice views' benches share: the dense song (both hands, ten notes a second, the
// melody's eighths over the accompaniment's, a minute long) training with a group lit, and the
// frame measured: the view laid out, described for the canvas and drawn into a 1920x1080
// software renderer (argument 1) or not (argument 0), to tell the two costs apart. The player
// completes a group every six frames, so the view is always on its way. Besides the time, it
// counts the heap allocations of a frame: "allocs_per_frame" must stay 0 after the first.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "engine/audio/testing/audio_thread_heap.h"
#include "engine/core/scene_object.h"
#include "engine/ui/appearance.h"
#include "engine/ui/ui_rect.h"
#include "instrument/core_audio.h"
#include "instrument/exg.h"
#include "practice/testing/practice_scene.h"

namespace pianino::bench {

inline void StartDenseSong(testing::PracticeScene& scene) {
  constexpr float kSeconds = 60;
  constexpr float kStep = 0.2f;  // each hand five notes a second
  Exg::midi_list.clear();
  for (float at = 0; at < kSeconds; at += kStep) {
    const int step = static_cast<int>(at / kStep);
    // Melody in the right octave, accompaniment in the left, offset by half a step.
    Exg::midi_list.push_back({at, 12 + (step * 5) % 12, kStep * 0.9f, 90, 1});
    Exg::midi_list.push_back({at + kStep / 2, (step * 7) % 12, kStep * 1.8f, 70, 2});
  }
  CoreMidi::Legit();
  CoreMidi& midi = *scene.songs.midi;
  CoreAudio::typePlaying = CoreAudio::kTrainingRuns;
  midi.isPlay = true;
  midi._pushKeys = {scene.songs.keys.keyboard->btn_pianoKeys[12]};  // a group lit, waiting
}

// Frames of `view` over the dense song, which must be started; `laid` counts what a frame
// laid out, reported per frame as `laidName`.
template <typename View, typename Laid>
void MeasureFrames(benchmark::State& state, testing::PracticeScene& scene, View& view, Laid laid,
                   const std::string& laidName) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  engine::DrawContext context;
  context.renderer = renderer;
  context.screenRect = view.sceneObject().template GetComponent<engine::UiRect>()->screenRect();
  engine::Appearance look;
  const bool draw = state.range(0) != 0;

  CoreMidi& midi = *scene.songs.midi;
  const int notes = static_cast<int>(Exg::midi_list.size());
  long frames = 0, allocatedAfterFirst = 0, total = 0;
  for (auto _ : state) {
    const long before = engine::testing::AudioThreadHeapUse().allocations;
    {
      // The heap counter's scope: it counts this thread's allocations, audio or not.
      engine::testing::AudioThreadScope counted;
      midi._curKey = static_cast<int>(frames / 6) % notes;
      view.Update();
      look.Clear();
      view.Describe(look);
      if (draw) view.Draw(context);
      benchmark::DoNotOptimize(look);
    }
    const long allocated = engine::testing::AudioThreadHeapUse().allocations - before;
    if (frames > 0) allocatedAfterFirst += allocated;
    total += laid(view);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      frames > 1 ? static_cast<double>(allocatedAfterFirst) / static_cast<double>(frames - 1) : 0;
  state.counters[laidName] = static_cast<double>(total) / static_cast<double>(frames);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace pianino::bench
