/*
 * Chooses a panel in two passes over the configs: the first finds the panel whose ratio lies
 * nearest the screen's, the second switches the listed panels to match. The table of ratios feeds
 * Config and CheckConfigs; the choice itself reads the ratio stored in each config.
 */
#include "layout/aspect_ratio_variations.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/ui/screen.h"

namespace pianino {

// Indexed by the enum's value, so a row must stand where its Aspects number puts it: LandscapeIpad
// is 4, the fifth row.
const std::array<AspectRatioVariations::AspectRatio, 7> AspectRatioVariations::aspects = {{
    {Aspects::PortraitIPhone, "PortraitIPhone", 0.562f},
    {Aspects::PortraitIpad, "PortraitIpad", 0.75f},
    {Aspects::PortraitIphoneX, "PortraitIphoneX", 0.462f},
    {Aspects::LandscapeIPhone, "LandscapeIPhone", 1.779f},
    {Aspects::LandscapeIpad, "LandscapeIpad", 1.333f},
    {Aspects::LandscapeIphoneX, "LandscapeIphoneX", 2.164f},
    {Aspects::Custom, "Custom", 0.0f},
}};

AspectRatioConfig AspectRatioVariations::Config(Aspects aspect, engine::SceneObject* panel) {
  return {panel, aspect, aspects[static_cast<std::size_t>(aspect)].ratio};
}

void AspectRatioVariations::Start() {
  UpdateAspectRatio();
}

void AspectRatioVariations::UpdateAspectRatio() {
  if (Configs.empty()) return;
  // Cast before dividing: in integers 1080 / 1920 would be 0.
  const float ratio =
      static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  float nearest = std::numeric_limits<float>::max();
  engine::SceneObject* chosen = nullptr;
  for (const AspectRatioConfig& config : Configs) {
    const float difference = std::fabs(ratio - config.aspectRatio);
    // Strictly less, so a tie keeps the earlier config. A config without a panel competes too; if
    // nearest, it leaves chosen null and the listed panels hidden.
    if (difference < nearest) {
      nearest = difference;
      chosen = config.panel.get();
    }
  }
  for (const AspectRatioConfig& config : Configs) {
    engine::SceneObject* panel = config.panel.get();
    if (panel == nullptr) continue;
    // Compared by panel, not by config, so a panel listed twice is not shown for one config and
    // hidden again for the next.
    const bool show = panel == chosen;
    if (panel->activeOwn() != show) panel->SetActiveOwn(show);
  }
}

void AspectRatioVariations::CheckConfigs() {
  for (std::size_t index = 0; index < Configs.size(); ++index) {
    AspectRatioConfig& config = Configs[index];
    const AspectRatio& aspect = aspects[static_cast<std::size_t>(config.aspectEnum)];
    if (config.aspectEnum != Aspects::Custom) config.aspectRatio = aspect.ratio;
    if (!config.panel) {
      engine::Log::Error(std::string(aspect.name) + "  index " + std::to_string(index) +
                         " empty panel");
    }
  }
  // Comes after the loop, so the panels are chosen by the ratios just taken from the table.
  if (applyInEditMode && engine::Device::isDevelopment()) UpdateAspectRatio();
}

}  // namespace pianino
