/*
 * Passes WhenInited a callback that rewrites the sibling text in place and then destroys the
 * component, so the work happens once; OnDestroy hands the subscription back.
 */
#include "localization/localize_ui_text.h"

#include "engine/core/object.h"
#include "engine/platform/device.h"
#include "localization/internal/when_inited.h"
#include "localization/localizator.h"

namespace pianino {

void LocalizeUIText::OnWake() {
  text = GetComponent<engine::Text>();
}

void LocalizeUIText::Start() {
  internal::WhenInited([this] { Localize(); }, subscription_, subscribed);
}

void LocalizeUIText::Localize() {
  if (!Localizator::IsInited()) {
    // Outside development an early call returns before Destroy, leaving text and component as they
    // are.
    if (!engine::Device::isDevelopment()) return;
    Localizator::Init();
  }
  if (text != nullptr) {
    text->text = Apply({upperText, firstToUpper}, Localizator::Localize(text->text));
  }
  engine::Object::Destroy(this);
}

void LocalizeUIText::OnDestroy() {
  internal::Unsubscribe(subscription_, subscribed);
}

}  // namespace pianino
