#pragma once
// ScreenFit: keeps the instrument screen in shape as the screen's size changes. Every frame it
// checks the bands and the top bar, and changes them only when the screen did:
// - the top bar and the panel area take the keyboard's width and stay centred over it, whatever
//   the large-screen tuning made of the keyboard's and the panels' scales;
// - the bar's controls are laid out by FitBarRow for the bar's width, their captions' fonts
//   shrinking with the captions.
// Main thread only.

#include <array>
#include <vector>

#include "app/instrument_scene/instrument_scene.h"
#include "app/instrument_scene/top_bar_row.h"
#include "engine/core/component.h"

namespace pianino {

class ScreenFit : public engine::Component {
 public:
  // Set when built.
  InstrumentScreen screen;
  // A control in the row, with its caption's font size at the caption's preferred width.
  struct Placed {
    BarControl control;
    int font = 0;
  };
  // What sits in each slot of the row: several controls share one (a tab's open and close
  // faces).
  std::array<std::vector<Placed>, kBarSlots> slots;

  // Adds `control` to `slot`, its caption's present font taken as the preferred one.
  void Add(BarSlot slot, const BarControl& control);

  void Update() override;

 private:
  void AlignBands();
  void LayOutBar(float width);

  float laid_out_width_ = -1;
};

}  // namespace pianino
