#pragma once
// OpenAIInfo: the first press of its button, ever, on this device, shows the explanation of the
// chord chains; the stored "canOpenPrefs" then turns 0 and later presses, in this run or any
// later one, show nothing. The button is the one on its own object. Main thread only.

#include <string_view>

#include "engine/base/event.h"
#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "layout/abstract_renderer_view.h"

namespace pianino {

class OpenAIInfo : public engine::Component {
 public:
  static constexpr std::string_view canOpenPrefs = "canOpenPrefs";  // settings key, 1 until shown

  engine::Ref<AbstractRendererView> infoAI;  // the explanation window; set in the scene

  void Start() override;
  void OnDestroy() override;
  void Click();

 private:
  engine::Ref<engine::Button> button_;
  engine::EventToken click_ = 0;
};

}  // namespace pianino
