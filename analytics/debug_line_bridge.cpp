/*
 * Turns each analytics operation into a native call followed by a readable debug line. The
 * operations share one shape: Command gets the method's name and a function that builds its
 * arguments, then WriteLine gets the text that comes after the platform's prefix. The helpers at
 * the top produce the two forms of the same values, native arguments for the call and text for the
 * line. The bridge's dialect and its optional plugin, both fixed at construction, account for the
 * differences between platforms.
 */
#include "analytics/debug_line_bridge.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "analytics/analytics_native_methods.h"
#include "analytics/event_manager.h"
#include "engine/platform/log.h"
#include "engine/storage/json_text.h"

namespace pianino::AnalyticsManager {

namespace {

using Methods = AnalyticsNativeMethods;

// Up to seven significant digits, the precision a 32-bit float carries.
std::string PriceText(float price) {
  // The longest finite result, such as "-1.234567e-38", takes 13 characters, so 32 leave ample
  // room. 1.99f is really about 1.99000001 as a double, and seven digits bring it back to "1.99".
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(price));
  return text;
}

// Starts from an explicit object, so that empty data reads "{}" and not "null". The ordered type
// keeps the entries in DataMap's order, where plain nlohmann::json would sort them by key.
std::string DataJson(const DataMap& data) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& [key, value] : data) object[key] = value;
  return engine::JsonText(object);
}

// Copies the entries in their order and byte for byte; the replacement of invalid UTF-8 concerns
// the text form only.
engine::NativeStringMap NativeMap(const DataMap& data) {
  return engine::NativeStringMap(data.begin(), data.end());
}

// For "coins", 1.99f and 3 this gives "ProductID: coins, Price: 1.99, Quantity: 3", the part both
// revenue lines have in common.
std::string RevenueDetail(const std::string& productID, float price, int quantity) {
  return "ProductID: " + productID + ", Price: " + PriceText(price) +
         ", Quantity: " + std::to_string(quantity);
}

// This and WriteToConsole have the same signature, so either can be passed as the destination of a
// line. The logger adds the "AnalyticsManager: " prefix; the console writes the line bare.
void WriteToLogger(const std::string& line) {
  EventManager::rilLogger().Log(line);
}

void WriteToConsole(const std::string& line) {
  engine::Log::Info(line);
}

std::string PropertyDetail(const std::string& property, const std::string& value) {
  return "Property: " + property + ", Value: " + value;
}

}  // namespace

// The logger is the default destination, used by each WriteLine that names no other. A null plugin
// gives a bridge that only writes lines.
DebugLineBridge::DebugLineBridge(BridgeDialect dialect, engine::NativePlugin* plugin)
    : dialect_(dialect), calls_(dialect.platform, &WriteToLogger, plugin) {}

// The callers have already written "Data: ", so a nested label makes it read "Data: data: {...}".
std::string DebugLineBridge::DataDetail(const DataMap& data) const {
  return (dialect_.nestedDataLabel ? "data: " : "") + DataJson(data);
}

// Makes no native call: opening the plugin is left to the override that has one. This is the only
// line whose destination depends on the dialect.
void DebugLineBridge::Activate(const std::string& objectName) {
  calls_.WriteLine("Activate: " + objectName,
                   dialect_.activateOnConsole ? &WriteToConsole : &WriteToLogger);
}

void DebugLineBridge::LogEvent(const std::string& logEventName) {
  // The builder captures the parameters by reference, so it must run before this method returns
  // and must not be stored.
  calls_.Command(Methods::LOG_EVENT, [&] { return engine::NativeArguments{logEventName}; });
  calls_.WriteLine("Log Event, Log Event Name: " + logEventName);
}

void DebugLineBridge::LogEventWithData(const std::string& logEventName, const DataMap& data) {
  calls_.Command(Methods::LOG_EVENT_WITH_DATA, [&] {
    return engine::NativeArguments{logEventName, NativeMap(data)};
  });
  calls_.WriteLine("Log Event With Data, Log Event Name: " + logEventName +
                   ", Data: " + DataDetail(data));
}

void DebugLineBridge::SetCustomData(const DataMap& data) {
  calls_.Command(Methods::SET_CUSTOM_DATA,
                 [&] { return engine::NativeArguments{NativeMap(data)}; });
  // Uses DataJson directly and not DataDetail, so this line has a single "Data: " even on
  // platforms with the nested label.
  calls_.WriteLine("Set Custom Data, Data: " + DataJson(data));
}

void DebugLineBridge::LogRevenue(const std::string& productID, float price, int quantity) {
  calls_.Command(Methods::LOG_REVENUE, [&] {
    // The price travels as the float itself and the quantity as an int; the rounding to seven
    // digits affects the line alone.
    return engine::NativeArguments{productID, price, quantity};
  });
  calls_.WriteLine("Log Revenue, " + RevenueDetail(productID, price, quantity));
}

void DebugLineBridge::LogRevenueWithData(const std::string& productID, float price, int quantity,
                                         const std::string& type, const std::string& receipt,
                                         const DataMap& data) {
  calls_.Command(Methods::LOG_REVENUE_WITH_DATA, [&] {
    // The order here is the order in which the native method receives its arguments, so it must
    // change together with the native side.
    return engine::NativeArguments{productID, price, quantity, type, receipt, NativeMap(data)};
  });
  calls_.WriteLine("Log Revenue With Data, " + RevenueDetail(productID, price, quantity) +
                   ", Type: " + type + ", Receipt: " + receipt + ", Data: " + DataDetail(data));
}

void DebugLineBridge::SetUserProperty(const std::string& property, const std::string& value) {
  calls_.Command(Methods::SET_USER_PROPERTY, [&] {
    return engine::NativeArguments{property, value};
  });
  calls_.WriteLine("Set User Property, " + PropertyDetail(property, value));
}

void DebugLineBridge::SetOnceUserProperty(const std::string& property, const std::string& value) {
  calls_.Command(Methods::SET_ONCE_USER_PROPERTY, [&] {
    return engine::NativeArguments{property, value};
  });
  calls_.WriteLine("Set Once User Property, " + PropertyDetail(property, value));
}

void DebugLineBridge::UnsetUserProperty(const std::string& property) {
  calls_.Command(Methods::UNSET_USER_PROPERTY, [&] { return engine::NativeArguments{property}; });
  calls_.WriteLine("Unset User Property, Property: " + property);
}

void DebugLineBridge::AddUserProperty(const std::string& property, int amount) {
  calls_.Command(Methods::ADD_USER_PROPERTY, [&] {
    // The amount stays an int and may be negative: -2 is passed on and printed as it is.
    return engine::NativeArguments{property, amount};
  });
  calls_.WriteLine("Add User Property, Property: " + property +
                   ", Amount: " + std::to_string(amount));
}

void DebugLineBridge::AppendUserProperty(const std::string& property, const std::string& value) {
  calls_.Command(Methods::APPEND_USER_PROPERTY, [&] {
    return engine::NativeArguments{property, value};
  });
  calls_.WriteLine("Append User Property, " + PropertyDetail(property, value));
}

void DebugLineBridge::PrependUserProperty(const std::string& property, const std::string& value) {
  calls_.Command(Methods::PREPEND_USER_PROPERTY, [&] {
    return engine::NativeArguments{property, value};
  });
  calls_.WriteLine("Prepend User Property, " + PropertyDetail(property, value));
}

void DebugLineBridge::SetUserProperties(const std::string& properties) {
  // The JSON text goes out as one string, without being parsed or checked here.
  calls_.Command(Methods::SET_USER_PROPERTIES, [&] { return engine::NativeArguments{properties}; });
  calls_.WriteLine("Set User Properties, Properties: " + properties);
}

void DebugLineBridge::ApplyUserProperties() {
  // No builder is given, so the native method is called with an empty argument list.
  calls_.Command(Methods::APPLY_USER_PROPERTIES);
  calls_.WriteLine("Apply User Properties");
}

void DebugLineBridge::ClearUserProperties() {
  calls_.Command(Methods::CLEAR_USER_PROPERTIES);
  calls_.WriteLine("Clear User Properties");
}

}  // namespace pianino::AnalyticsManager
