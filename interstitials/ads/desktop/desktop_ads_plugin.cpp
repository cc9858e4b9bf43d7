/*
 * Builds a native class from lambdas keyed by the shared method names and registers it under the
 * name AndroidBridge looks up. When simulating, the handlers forward to a SimulatedAdNetwork owned
 * by a static pointer; otherwise they answer nothing or false. The status pair and the close
 * method are the same for both kinds. Registration comes last, once every method is defined.
 */
#include "interstitials/ads/desktop/desktop_ads_plugin.h"

#include <memory>

#include "interstitials/ads/ad_native_methods.h"
#include "interstitials/ads/android_bridge.h"
#include "interstitials/ads/desktop/simulated_ad_network.h"
#include "startup/gcc_configs_handler.h"

namespace pianino::RilManager {

namespace {

using Methods = AdNativeMethods;
using engine::NativeArguments;
using engine::NativeResult;

// Both at() and std::get throw, so a missing argument or one of another type stops the call before
// it reaches the network.
std::shared_ptr<engine::NativeProxy> ProxyArgument(const NativeArguments& arguments) {
  return std::get<std::shared_ptr<engine::NativeProxy>>(arguments.at(0));
}

std::string TextArgument(const NativeArguments& arguments) {
  return std::get<std::string>(arguments.at(0));
}

// Kept for the process; a later Register stops the earlier network's thread.
std::shared_ptr<SimulatedAdNetwork>& network() {
  static std::shared_ptr<SimulatedAdNetwork> network;
  return network;
}

void DefineSimulated(engine::NativeClass& plugin) {
  network() = std::make_shared<SimulatedAdNetwork>();
  // The handlers hold the network weakly. A strong pointer would keep it alive as long as the old
  // plugin class is held, and a later Register could not stop its thread.
  std::weak_ptr<SimulatedAdNetwork> simulated = network();
  // Wraps an action as a native method with an empty result. The lock keeps the network alive
  // while the action runs; once the network is gone, the call does nothing.
  const auto with = [simulated](auto action) {
    return [simulated, action](const NativeArguments& arguments) -> NativeResult {
      if (auto network = simulated.lock()) action(*network, arguments);
      return {};
    };
  };
  plugin.Define(std::string(Methods::SET_DELEGATE_HANDLER),
                with([](SimulatedAdNetwork& n, const NativeArguments& a) {
                  n.SetDelegate(ProxyArgument(a));
                }));
  plugin.Define(std::string(Methods::SET_INTERNAL_CONTENT),
                with([](SimulatedAdNetwork& n, const NativeArguments& a) {
                  n.SetInternalContent(ProxyArgument(a));
                }));
  plugin.Define(std::string(Methods::PRESENT_STANDARD_BANNER),
                with([](SimulatedAdNetwork& n, const NativeArguments& a) {
                  n.PresentBanner(TextArgument(a));
                }));
  plugin.Define(std::string(Methods::DISMISS_STANDARD_BANNER),
                with([](SimulatedAdNetwork& n, const NativeArguments&) { n.DismissBanner(); }));
  // Readiness does not ask the network, so it is true for any event name, even before a delegate
  // is set.
  plugin.Define(std::string(Methods::IS_CONTENT_READY),
                [](const NativeArguments&) -> NativeResult { return true; });
  plugin.Define(std::string(Methods::IS_REWARDED_VIDEO_READY),
                [](const NativeArguments&) -> NativeResult { return true; });
  // The interval is read when the callback runs, not at registration. The network is locked again
  // there, so a callback that comes after a replacement starts nothing.
  GCCconfigsHandler::isInitPlugin([simulated] {
    if (auto network = simulated.lock()) {
      network->StartInternalContent(GCCconfigsHandler::GetParamFloat(
          "kelvo_behaviour", std::string(DesktopAdsPlugin::INTERNAL_CONTENT_INTERVAL)));
    }
  });
}

// Nothing to show: the messages' receivers are taken and dropped, nothing is ever ready.
void DefineEmpty(engine::NativeClass& plugin) {
  // Drops the network of an earlier simulated registration, whose handlers then find their weak
  // pointer expired.
  network().reset();
  // The methods are defined even though they do nothing, so that the bridge's calls find them
  // instead of failing.
  for (std::string_view method :
       {Methods::SET_DELEGATE_HANDLER, Methods::SET_INTERNAL_CONTENT,
        Methods::PRESENT_STANDARD_BANNER, Methods::DISMISS_STANDARD_BANNER}) {
    plugin.Define(std::string(method), [](const NativeArguments&) -> NativeResult { return {}; });
  }
  for (std::string_view method : {Methods::IS_CONTENT_READY, Methods::IS_REWARDED_VIDEO_READY}) {
    plugin.Define(std::string(method),
                  [](const NativeArguments&) -> NativeResult { return false; });
  }
}

}  // namespace

void DesktopAdsPlugin::Register(bool simulate) {
  auto plugin =
      std::make_shared<engine::NativeClass>(std::string(AndroidBridge::PLUGIN_CLASS_NAME));
  if (simulate) {
    DefineSimulated(*plugin);
  } else {
    DefineEmpty(*plugin);
  }
  // The status is only ever read back by the app; both kinds keep it.
  auto status = std::make_shared<std::string>();
  // Both lambdas share this one string, which lives as long as either does. Each Register makes a
  // new one, so the status starts empty again.
  plugin->Define(std::string(Methods::SET_AD_STATUS),
                 [status](const NativeArguments& arguments) -> NativeResult {
                   *status = TextArgument(arguments);
                   return {};
                 });
  plugin->Define(std::string(Methods::GET_AD_STATUS),
                 [status](const NativeArguments&) -> NativeResult { return *status; });
  plugin->Define(std::string(Methods::CLOSE_INTERNAL_CONTENT),
                 [](const NativeArguments&) -> NativeResult { return {}; });
  // Replacing only a finished class means that no caller can find it with methods still undefined.
  engine::NativeChannel::Register(std::move(plugin));
}

}  // namespace pianino::RilManager
