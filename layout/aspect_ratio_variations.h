#pragma once
// AspectRatioVariations: of several panels, each made for one width-to-height ratio, shows the
// one made for the ratio nearest the screen's and hides the rest, once, when it starts. Of
// configs equally near, the first in Configs wins; configs sharing the chosen panel all leave it
// shown; no configs, no change. A panel is switched only when its state differs. Main thread only.

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace pianino {

enum class Aspects {
  PortraitIPhone = 0,
  PortraitIpad = 1,
  PortraitIphoneX = 2,
  LandscapeIPhone = 3,
  LandscapeIpad = 4,
  LandscapeIphoneX = 5,
  Custom = 6,  // the config's own ratio
};

struct AspectRatioConfig {
  engine::Ref<engine::SceneObject> panel;
  Aspects aspectEnum = Aspects::PortraitIPhone;
  float aspectRatio = 0.0f;  // width / height
};

class AspectRatioVariations : public engine::Component {
 public:
  struct AspectRatio {
    Aspects aspect;
    std::string_view name;
    float ratio;  // width / height; unused for Custom
  };
  // By Aspects value.
  static const std::array<AspectRatio, 7> aspects;

  // A config made as the scene makes one: its ratio from `aspects` (0 for Custom, which sets its
  // own).
  static AspectRatioConfig Config(Aspects aspect, engine::SceneObject* panel = nullptr);

  // Set in the scene.
  std::vector<AspectRatioConfig> Configs = {Config(Aspects::PortraitIPhone),
                                            Config(Aspects::PortraitIpad),
                                            Config(Aspects::PortraitIphoneX)};
  // In the development environment, an edit applies the panels at once.
  bool applyInEditMode = false;

  void Start() override;
  void UpdateAspectRatio();
  // The check after the configs are made or edited: each ratio taken from `aspects` unless the
  // aspect is Custom, and each config without a panel reported as an error.
  void CheckConfigs();
};

}  // namespace pianino
