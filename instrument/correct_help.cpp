/*
 * Shrinks two scene areas at wake when both screen limits are exceeded; an unset area is skipped.
 */
#include "instrument/correct_help.h"

#include "engine/ui/screen.h"

namespace pianino {

void CorrectHelp::OnWake() {
  if (engine::Screen::width() <= kWiderThan || engine::Screen::height() <= kTallerThan) return;
  if (PianoPanel) PianoPanel->localScale = kPianoScale;
  if (upheadpanels) upheadpanels->localScale = kPanelsScale;
}

}  // namespace pianino
