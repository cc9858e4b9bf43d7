#pragma once

namespace pianino {

enum class NotificationType {
  NoInternet = 0,  // the device has no usable connection
  Load = 1,        // a loading indicator
};

}  // namespace pianino
