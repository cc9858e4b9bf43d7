#include "app/instrument_scene/screen_fit.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pianino {

namespace {

// Anchors a band `share` of the canvas wide about the middle.
void CentreAcross(engine::UiRect& band, float share) {
  const float left = 0.5f - share / 2, right = 0.5f + share / 2;
  if (band.anchorMin.x == left && band.anchorMax.x == right) return;
  band.anchorMin.x = left;
  band.anchorMax.x = right;
}

}  // namespace

void ScreenFit::Update() {
  AlignBands();
  const float width = screen.topBar->rect().width;
  if (width != laid_out_width_) LayOutBar(width);
}

void ScreenFit::AlignBands() {
  // The keyboard's anchors span the canvas; its scale alone narrows it.
  const float keys = screen.keyboardArea->localScale.x;
  CentreAcross(*screen.topBar, keys);
  CentreAcross(*screen.panelArea, keys / screen.panelArea->localScale.x);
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

void BuildScreenFit(const InstrumentScreen& screen, const KeyboardView& keyboard,
                    const RecorderView& recorder, const PanelsView& panels,
                    const BarControl& midi, const BarControl& help) {
  auto* fit = screen.canvas->AddComponent<ScreenFit>();
  fit->screen = screen;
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
