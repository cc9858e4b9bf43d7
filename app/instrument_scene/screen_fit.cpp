#include "app/instrument_scene/screen_fit.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/ui/screen.h"
#include "layout/canvas_adjuster.h"
#include "layout/safe_area_layout.h"

namespace pianino {

namespace {

// A span across the canvas, in fractions of its width.
struct Span {
  float left, right;
  float centre() const { return (left + right) / 2; }
  float width() const { return right - left; }
};

// Anchors `band` so that, at its own scale about its centre, it covers `span`.
void Cover(engine::UiRect& band, Span span) {
  const float half = span.width() / band.localScale.x / 2;
  const float left = span.centre() - half, right = span.centre() + half;
  if (band.anchorMin.x == left && band.anchorMax.x == right) return;
  band.anchorMin.x = left;
  band.anchorMax.x = right;
}

// Every safe-area fit under `object`, the windows' that are closed too.
void RefitSafeAreas(engine::SceneObject& object) {
  if (auto* fit = object.GetComponent<SafeAreaLayout>()) fit->Refit();
  for (int i = 0; i < object.childCount(); ++i) RefitSafeAreas(*object.childObject(i));
}

}  // namespace

void ScreenFit::Update() {
  FollowScreen();
  AlignBands();
  const float width = screen.topBar->rect().width;
  if (width != laid_out_width_) LayOutBar(width);
}

// The adjuster and the safe areas each decided once, from the screen they started on.
void ScreenFit::FollowScreen() {
  const engine::Rect safe = engine::Screen::safeArea();
  if (engine::Screen::width() == screen_width_ && engine::Screen::height() == screen_height_ &&
      safe == safe_area_) {
    return;
  }
  const bool first = screen_width_ == 0;
  screen_width_ = engine::Screen::width();
  screen_height_ = engine::Screen::height();
  safe_area_ = safe;
  if (first) return;
  adjuster->SetCanvas();
  RefitSafeAreas(*screen.canvas);
}

void ScreenFit::AlignBands() {
  const engine::Point canvas = static_cast<engine::UiRect&>(screen.canvas->node()).rect().size();
  const engine::UiRect& safe = *screen.safeArea;
  engine::UiRect& keys = *screen.keyboardArea;
  // The keyboard's own anchors span the canvas; the large-screen tuning narrows it by its scale
  // about its middle, and lifts its bottom edge about its top.
  const float tuned = keys.localScale.x;
  const Span span{std::max(safe.offsetMin().x / canvas.x, 0.5f - tuned / 2),
                  std::min(1 + safe.offsetMax().x / canvas.x, 0.5f + tuned / 2)};
  Cover(keys, span);
  Cover(*screen.topBar, span);
  Cover(*screen.panelArea, span);

  const float top = keys.anchorMax.y;
  const float bottom = std::max(safe.offsetMin().y / canvas.y, top * (1 - keys.localScale.y));
  const float anchorBottom = top - (top - bottom) / keys.localScale.y;
  if (keys.anchorMin.y != anchorBottom) keys.anchorMin.y = anchorBottom;
}

void ScreenFit::Add(BarSlot slot, const BarControl& control) {
  slots[slot].push_back({control, control.caption ? control.caption->fontSize : 0});
}

void ScreenFit::LayOutBar(float width) {
  laid_out_width_ = width;
  const std::array<BarSpan, kBarSlots> spans = FitBarRow(width);
  for (int slot = 0; slot < kBarSlots; ++slot) {
    for (const Placed& placed : slots[slot]) {
      engine::UiRect& rect = *placed.control.rect;
      rect.offset.x = spans[slot].x;
      rect.size.x = spans[slot].width;
      if (placed.control.caption == nullptr) continue;
      const float font = static_cast<float>(placed.font) * spans[slot].captionScale;
      placed.control.caption->fontSize = std::max(1, static_cast<int>(std::lround(font)));
    }
  }
}

namespace {

// 16:9, 16:10 and longer screens keep the canvas 1080 units high, so the keys and the panels
// take the extra width; a 4:3 screen gets the width of 16:9 instead, so that the bar's captions
// and the chords' names keep their size and the panels gain rows.
void AdjustCanvas(ScreenFit& fit) {
  fit.adjuster = fit.screen.canvas->AddComponent<CanvasAdjuster>();
  fit.adjuster->matchWOHIphone = 1;
  fit.adjuster->matchWOHIphoneX = 1;
  fit.adjuster->matchWOHIpad = 0;
}

void FitSafeArea(const InstrumentScreen& screen) {
  auto* fit = screen.safeArea->sceneObject().AddComponent<SafeAreaLayout>();
  fit->canvas = static_cast<engine::UiRect*>(&screen.canvas->node());
  fit->offer = screen.safeArea;
}

}  // namespace

void BuildScreenFit(const InstrumentScreen& screen, const KeyboardView& keyboard,
                    const RecorderView& recorder, const PanelsView& panels, const BarControl& midi,
                    const BarControl& help) {
  auto* fit = screen.canvas->AddComponent<ScreenFit>();
  fit->screen = screen;
  AdjustCanvas(*fit);
  FitSafeArea(screen);
  fit->Add(kEffectSlot, keyboard.effect);
  fit->Add(kOctaveSlot, keyboard.octave);
  fit->Add(kRecordSlot, recorder.button);
  fit->Add(kTimeSlot, recorder.time);
  for (const auto& [slot, tabs] :
       {std::pair{kSongsSlot, panels.songs}, std::pair{kChordsSlot, panels.chords},
        std::pair{kRecordsSlot, panels.records}}) {
    fit->Add(slot, tabs.open);
    fit->Add(slot, tabs.close);
  }
  fit->Add(kMidiSlot, midi);
  fit->Add(kHelpSlot, help);
}

}  // namespace pianino
