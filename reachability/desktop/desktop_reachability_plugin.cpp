/*
 * Binds the native reachability methods to one background worker and puts them on the channel as a
 * plugin class, under the class name the Android bridge holds. Each bound function unpacks its
 * argument list and hands the values to the worker, whose own thread then does the checks and
 * sends the messages. The functions hold the worker weakly, so a class that outlives its worker
 * does nothing when called.
 */
#include "reachability/desktop/desktop_reachability_plugin.h"

#include <memory>

#include "reachability/android_bridge.h"
#include "reachability/desktop/reachability_worker.h"
#include "reachability/reachability_native_methods.h"

namespace pianino::RilNetworkReachability {

namespace {

using Methods = ReachabilityNativeMethods;
using engine::NativeArguments;
using engine::NativeResult;

// Kept for the process; a later Register stops the earlier worker's thread.
std::shared_ptr<ReachabilityWorker>& worker() {
  static std::shared_ptr<ReachabilityWorker> worker;
  return worker;
}

}  // namespace

void DesktopReachabilityPlugin::Register() {
  // The old worker goes first: its destructor joins its thread, so the two never send messages
  // side by side.
  worker().reset();
  worker() = std::make_shared<ReachabilityWorker>();
  std::weak_ptr<ReachabilityWorker> running = worker();
  const auto with = [running](auto action) {
    return [running, action](const NativeArguments& arguments) -> NativeResult {
      if (auto worker = running.lock()) action(*worker, arguments);
      return {};
    };
  };
  auto plugin =
      std::make_shared<engine::NativeClass>(std::string(AndroidBridge::PLUGIN_CLASS_NAME));
  plugin->Define(std::string(Methods::ACTIVATE),
                 with([](ReachabilityWorker& w, const NativeArguments& a) {
                   w.SetDelegate(std::get<std::shared_ptr<engine::NativeProxy>>(a.at(0)));
                 }));
  plugin->Define(std::string(Methods::CHECK_INTERNET_ACCESS),
                 with([](ReachabilityWorker& w, const NativeArguments& a) {
                   // No argument becomes nullopt, a check of the system's state; an empty string
                   // would still count as an address to load.
                   if (a.empty()) {
                     w.CheckNow(std::nullopt);
                   } else {
                     w.CheckNow(std::get<std::string>(a.at(0)));
                   }
                 }));
  plugin->Define(std::string(Methods::START_INTERNET_CHECKING),
                 with([](ReachabilityWorker& w, const NativeArguments& a) {
                   // std::get throws on another type, so the caller must pass a string and then an
                   // int.
                   w.StartPeriodic(std::get<std::string>(a.at(0)), std::get<int>(a.at(1)));
                 }));
  plugin->Define(std::string(Methods::STOP_INTERNET_CHECKING),
                 with([](ReachabilityWorker& w, const NativeArguments&) { w.StopPeriodic(); }));
  engine::NativeChannel::Register(std::move(plugin));
}

}  // namespace pianino::RilNetworkReachability
