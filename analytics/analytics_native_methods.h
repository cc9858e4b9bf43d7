/*
 * Compile-time names give callers and the plugin one spelling of each native method. The names are
 * matched as text at run time, so the compiler cannot notice a caller and a plugin that disagree.
 */
#pragma once
// The static methods of the native analytics plugin class, shared by the bridge that calls them
// and the desktop plugin that serves them, so that both spell them alike.

#include <array>
#include <string_view>

namespace pianino::AnalyticsManager {

struct AnalyticsNativeMethods {
  // AndroidBridge::CallNative hands the name it receives to CallStatic unchanged, so editing one
  // of these strings changes which method is looked up on the plugin class, even though every use
  // still compiles.
  static constexpr std::string_view LOG_EVENT = "logEvent";
  static constexpr std::string_view LOG_EVENT_WITH_DATA = "logEventWithData";
  static constexpr std::string_view SET_CUSTOM_DATA = "setCustomData";
  static constexpr std::string_view LOG_REVENUE = "logRevenue";
  static constexpr std::string_view LOG_REVENUE_WITH_DATA = "logRevenueWithData";
  static constexpr std::string_view SET_USER_PROPERTY = "setUserProperty";
  static constexpr std::string_view SET_ONCE_USER_PROPERTY = "setOnceUserProperty";
  static constexpr std::string_view UNSET_USER_PROPERTY = "unsetUserProperty";
  static constexpr std::string_view ADD_USER_PROPERTY = "addUserProperty";
  static constexpr std::string_view APPEND_USER_PROPERTY = "appendUserProperty";
  static constexpr std::string_view PREPEND_USER_PROPERTY = "prependUserProperty";
  static constexpr std::string_view SET_USER_PROPERTIES = "setUserProperties";
  static constexpr std::string_view APPLY_USER_PROPERTIES = "applyUserProperties";
  static constexpr std::string_view CLEAR_USER_PROPERTIES = "clearUserProperties";

  // The element type and the size, fourteen string views, are deduced from the list. A constant
  // declared above but left out here still compiles, and is then simply absent from ALL.
  static constexpr std::array ALL = {
      LOG_EVENT,
      LOG_EVENT_WITH_DATA,
      SET_CUSTOM_DATA,
      LOG_REVENUE,
      LOG_REVENUE_WITH_DATA,
      SET_USER_PROPERTY,
      SET_ONCE_USER_PROPERTY,
      UNSET_USER_PROPERTY,
      ADD_USER_PROPERTY,
      APPEND_USER_PROPERTY,
      PREPEND_USER_PROPERTY,
      SET_USER_PROPERTIES,
      APPLY_USER_PROPERTIES,
      CLEAR_USER_PROPERTIES,
  };
};

}  // namespace pianino::AnalyticsManager
