#pragma once
// AcsCrossPromoManager: applies "CrossPromoSettings" of the stored configuration document
// ("offers" / "config" / "CrossPromoSettings") to the option assets, once the plugin host is
// ready: video options ("time_next_video", "type"), then timer options ("position", "interval"),
// then cross options ("position", "type"). Numbers drop their fraction; names must be values of
// their enumeration. A value that is neither is an error: its option keeps its value and none
// after it is applied. Main thread only.

#include <memory>
#include <string_view>

#include "engine/core/component.h"
#include "interstitials/cross_promo/option_assets.h"

namespace pianino {

class AcsCrossPromoManager : public engine::Component {
 public:
  static constexpr std::string_view DEFAULT_STORAGE_CONFIG = "default_storage_config";
  static constexpr std::string_view OFFERS = "offers";
  static constexpr std::string_view CONFIG = "config";
  static constexpr std::string_view CROSS_PROMO_SETTINGS = "CrossPromoSettings";
  static constexpr std::string_view VIDEO_OPTIONS = "video_options";
  static constexpr std::string_view TIMER_OPTIONS = "timer_options";
  static constexpr std::string_view CROSS_OPTIONS = "cross_options";

  // The option assets to update; the shared assets by default, none for an option left alone.
  std::shared_ptr<VideoOptions> videoOptions = VideoOptions::Asset();
  std::shared_ptr<CrossOptions> crossOptions = CrossOptions::Asset();
  std::shared_ptr<TimerOptions> timerOptions = TimerOptions::Asset();

  void OnWake() override;
  // Reads the stored document and applies its settings.
  void InitGcc();
  // Applies the settings of `document`, the text of a whole configuration document.
  void Apply(std::string_view document);
};

}  // namespace pianino
