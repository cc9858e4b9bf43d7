#pragma once
// ComponentIngoingText: shows its ingoing text on the text element of its object, computed anew
// each time the object is shown.

#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "localization/ingoing_text.h"

namespace pianino {

class ComponentIngoingText : public engine::Component {
 public:
  IngoingTextPtr ingoingText;
  engine::Text* text = nullptr;

  void OnWake() override { text = GetComponent<engine::Text>(); }
  void OnEnable() override {
    if (text != nullptr && ingoingText) text->text = ingoingText->Text();
  }
};

}  // namespace pianino
