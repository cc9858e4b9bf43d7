#pragma once
// CustomLocalizeView: takes its text element's first text as a key, and shows that key localized,
// with "\n" written as a line break and the case options applied, for as long as it lives.

#include <string>

#include "engine/base/event.h"
#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace pianino {

class CustomLocalizeView : public engine::Component {
 public:
  engine::Text* text = nullptr;
  std::string key;
  bool upperText = false;
  bool firstToUpper = false;
  bool forceNoLocalize = false;
  bool subscribed = false;

  bool ForceNoLocalize() const { return forceNoLocalize; }
  // On clears the text; off shows the localized text again at once.
  void SetForceNoLocalize(bool force);
  // The localized, formatted text of `key`; the element is left as it is.
  std::string GetLocalization() const;

  void OnWake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Localize();

  engine::EventToken subscription_ = 0;
};

}  // namespace pianino
