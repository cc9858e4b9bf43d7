#pragma once
// The connection-check page that the checker and the probe load: a setting of the build
// (app_config.json, "build_settings", CONNECTION_CHECK_PAGE_KEY), empty until the file is read.

#include <string>
#include <string_view>

#include "startup/ril_app_params_inside.h"

namespace pianino::RilNetworkReachability {

inline constexpr std::string_view CONNECTION_CHECK_PAGE_KEY = "connection_check_page";

inline std::string ConnectionCheckPage() {
  return RilAppParamsInside::buildSetting(CONNECTION_CHECK_PAGE_KEY);
}

}  // namespace pianino::RilNetworkReachability
