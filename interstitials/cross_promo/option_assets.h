#pragma once
// The cross-promotion's option assets: made at build time as JSON resources under "CrossPromo/"
// (VideoOptions, TimerOptions, CrossOptions, PositionOptions), loaded once and shared by every
// component that refers to them; the configuration overwrites their fields in memory
// (acs_cross_promo_manager.h). Main thread only.
//
// An asset's file holds its fields by name, enumerations by their names:
//   {"timerPosition": "random", "crossTime": 15}
// A missing or unreadable asset, or a field that is not of its type, is logged as an error; the
// fields keep their defaults.

#include <memory>

#include "interstitials/cross_promo/cross_promo_enums.h"

namespace pianino {

struct VideoOptions {
  int timerForNextVideo = 0;            // seconds, the period of the banner timer
  URLType uRLType = URLType::standard;  // which link of the banner the download action opens

  static const std::shared_ptr<VideoOptions>& Asset();  // "CrossPromo/VideoOptions"

 private:
  friend struct CrossPromoStateReset;
  static inline std::shared_ptr<VideoOptions> loaded_;  // on the first Asset()
};

struct TimerOptions {
  ObjectPosition timerPosition = ObjectPosition::top_left;  // corner of the countdown
  int crossTime = 15;  // seconds of countdown before the cross shows

  static const std::shared_ptr<TimerOptions>& Asset();  // "CrossPromo/TimerOptions"

 private:
  friend struct CrossPromoStateReset;
  static inline std::shared_ptr<TimerOptions> loaded_;  // on the first Asset()
};

struct CrossOptions {
  ObjectPosition crossPosition = ObjectPosition::top_right;  // corner of the cross
  CrossAction crossAction = CrossAction::close;              // what the cross does

  static const std::shared_ptr<CrossOptions>& Asset();  // "CrossPromo/CrossOptions"

 private:
  friend struct CrossPromoStateReset;
  static inline std::shared_ptr<CrossOptions> loaded_;  // on the first Asset()
};

struct PositionOptions {
  ObjectPosition objectPosition = ObjectPosition::top_left;

  static const std::shared_ptr<PositionOptions>& Asset();  // "CrossPromo/PositionOptions"

 private:
  friend struct CrossPromoStateReset;
  static inline std::shared_ptr<PositionOptions> loaded_;  // on the first Asset()
};

}  // namespace pianino
