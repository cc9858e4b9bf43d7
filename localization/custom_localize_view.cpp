/*
 * Moves the element's first text into key on waking, then writes the localized form back from
 * Start, at once or when the localizator has loaded.
 */
#include "localization/custom_localize_view.h"

#include "engine/platform/device.h"
#include "localization/internal/line_breaks.h"
#include "localization/internal/when_inited.h"
#include "localization/localizator.h"
#include "localization/text_case.h"

namespace pianino {

void CustomLocalizeView::OnWake() {
  text = GetComponent<engine::Text>();
  if (text == nullptr) return;
  key = text->text;
  // Otherwise the raw key would show until Start.
  text->text.clear();
}

void CustomLocalizeView::Start() {
  if (forceNoLocalize) return;
  internal::WhenInited([this] { Localize(); }, subscription_, subscribed);
}

void CustomLocalizeView::SetForceNoLocalize(bool force) {
  forceNoLocalize = force;
  if (force) {
    if (text != nullptr) text->text.clear();
  } else {
    Localize();
  }
}

std::string CustomLocalizeView::GetLocalization() const {
  // Line breaks come first: upper-casing would turn the n of a backslash-n pair into N, which
  // WithLineBreaks does not match.
  return Apply({upperText, firstToUpper}, internal::WithLineBreaks(Localizator::Localize(key)));
}

void CustomLocalizeView::Localize() {
  if (forceNoLocalize) return;
  if (!Localizator::IsInited()) {
    // Outside development an unloaded localizator leaves the element unchanged.
    if (!engine::Device::isDevelopment()) return;
    Localizator::Init();
  }
  if (text != nullptr) text->text = GetLocalization();
}

void CustomLocalizeView::OnDestroy() {
  internal::Unsubscribe(subscription_, subscribed);
}

}  // namespace pianino
