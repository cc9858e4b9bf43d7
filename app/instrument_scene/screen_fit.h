#pragma once
// ScreenFit: keeps the instrument screen in shape as the screen's size changes. Every frame it
// checks the screen, the bands and the top bar, and changes them only when the screen did:
// - a new size or safe area has the canvas adjuster pick the canvas for the screen's class again
//   and every safe-area fit under the canvas (the bands', the windows') refitted;
// - the bands share one left and one right edge and keep inside the safe area: where the
//   large-screen tuning has narrowed them already, a safe-area margin narrower than its margin
//   changes nothing, so the two never add up; the keys' bottom edge likewise keeps above the
//   safe area's;
// - the bar's controls are laid out by FitBarRow for the bar's width, their captions' fonts
//   shrinking with the captions.
// Main thread only.

#include <array>
#include <vector>

#include "app/instrument_scene/instrument_scene.h"
#include "app/instrument_scene/top_bar_row.h"
#include "engine/core/component.h"
#include "engine/ui/geometry.h"

namespace pianino {

class CanvasAdjuster;

class ScreenFit : public engine::Component {
 public:
  // Set when built.
  InstrumentScreen screen;
  CanvasAdjuster* adjuster = nullptr;  // on the canvas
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
  void FollowScreen();
  void AlignBands();
  void LayOutBar(float width);

  int screen_width_ = 0, screen_height_ = 0;
  engine::Rect safe_area_;
  float laid_out_width_ = -1;
};

}  // namespace pianino
