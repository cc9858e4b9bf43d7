#pragma once
// LocalizeUIText: localizes the bracketed keys of the text its object already shows, applies the
// case options once, then removes itself.

#include "engine/base/event.h"
#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "localization/text_case.h"

namespace pianino {

class LocalizeUIText : public engine::Component {
 public:
  engine::Text* text = nullptr;
  bool upperText = false;
  bool firstToUpper = false;
  bool subscribed = false;

  void OnWake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Localize();

  engine::EventToken subscription_ = 0;
};

}  // namespace pianino
