#include "localization/custom_localize_view.h"

#include "engine/platform/device.h"
#include "localization/internal/when_inited.h"
#include "localization/localizator.h"
#include "localization/text_case.h"

namespace pianino {

namespace {

// The tables write a line break as the two characters backslash and n.
std::string WithLineBreaks(std::string text) {
  for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) {
    text.replace(at, 2, 1, '\n');
  }
  return text;
}

}  // namespace

void CustomLocalizeView::OnWake() {
  text = GetComponent<engine::Text>();
  if (text == nullptr) return;
  key = text->text;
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
  return Apply({upperText, firstToUpper}, WithLineBreaks(Localizator::Localize(key)));
}

void CustomLocalizeView::Localize() {
  if (forceNoLocalize) return;
  if (!Localizator::IsInited()) {
    if (!engine::Device::isDevelopment()) return;
    Localizator::Init();
  }
  if (text != nullptr) text->text = GetLocalization();
}

void CustomLocalizeView::OnDestroy() {
  internal::Unsubscribe(subscription_, subscribed);
}

}  // namespace pianino
