/*
 * Counts clicks on the object's button from wake to destroy and, after enough of them, raises a
 * static flag that the console reads in its own pass.
 */
#include "services/button_logger.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "services/ril_logger_console.h"

namespace pianino {

void ButtonLogger::OnWake() {
  if (auto* button = GetComponent<engine::Button>()) {
    click_ = button->onClick.Add([this] { OnTap(); });
  }
  if (auto* image = GetComponent<engine::Image>(); image != nullptr && !enableImage) {
    image->color.a = 0.0f;
  }
}

void ButtonLogger::OnDestroy() {
  if (auto* button = GetComponent<engine::Button>()) button->onClick.Remove(click_);
}

void ButtonLogger::OnTap() {
  // Taps one to five return here; on the sixth, 6 <= 5 fails and the count restarts.
  if (++taps_ <= COUNT_TAPS_TO_UNLOCK) return;
  taps_ = 0;
  RilLoggerConsole::rilLoggerEnable = true;
}

}  // namespace pianino
