// One frame of the staff view over the dense song (dense_song.h), beside the note view's bench,
// in the panel area of the instrument screen at 1080p; heads_per_frame counts the heads laid out.

#include <benchmark/benchmark.h>

#include "bench/practice/dense_song.h"
#include "engine/ui/builders.h"
#include "practice/staff_view.h"

namespace {

void BM_StaffViewFrame(benchmark::State& state) {
  pianino::testing::PracticeScene scene({{"dense", "480 0 120 4\n"}});
  // The screen's width, 378 pixels high.
  engine::SceneObject* canvas = engine::ui::MakeCanvas("staff_canvas");
  engine::UiRect* area = engine::ui::MakeRect("staff_view", *canvas);
  area->SetAnchors({0, 1 - 378.0f / 1080}, {1, 1});
  auto* staff = area->sceneObject().AddComponent<pianino::StaffView>();
  staff->coreMidi = scene.songs.midi;
  scene.Tick();  // the keyboard finds its keys
  pianino::bench::StartDenseSong(scene);
  pianino::bench::MeasureFrames(
      state, scene, *staff, [](const pianino::StaffView& view) { return view.headCount(); },
      "heads_per_frame");
}
// Argument 0: laid out and described only; 1: drawn as well.
BENCHMARK(BM_StaffViewFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
