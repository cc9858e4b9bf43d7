// One frame of the note view over the dense song (dense_song.h); bars_per_frame counts the bars
// laid out.

#include <benchmark/benchmark.h>

#include "bench/practice/dense_song.h"

namespace {

void BM_NoteViewFrame(benchmark::State& state) {
  pianino::testing::PracticeScene scene({{"dense", "480 0 120 4\n"}});
  scene.Tick();  // the keyboard finds its keys
  pianino::bench::StartDenseSong(scene);
  pianino::bench::MeasureFrames(
      state, scene, *scene.view, [](const pianino::NoteView& view) { return view.barCount(); },
      "bars_per_frame");
}
// Argument 0: laid out and described only; 1: drawn as well.
BENCHMARK(BM_NoteViewFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
