#pragma once
// BannerController: two operations for scene events that put the standard banner up and take it
// down. Its event name is the older spelling the native plugin's placements also know, not the
// bottom banner's default. Main thread only.

#include <string_view>

#include "engine/core/component.h"

namespace pianino {

class BannerController : public engine::Component {
 public:
  static constexpr std::string_view BANNER_KEY = "present_standart_banner";

  void BannerON();
  void BannerOFF();
};

}  // namespace pianino
