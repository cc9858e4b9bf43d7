#include "interstitials/timing/interstitial_event_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pianino {
namespace {

using ::testing::ElementsAre;

// Each operation reaches the listeners of its own event and no other, with the window as given.
TEST(InterstitialEventManagerTest, EachOperationRaisesOnlyItsOwnEvent) {
  // The hub never looks inside a window, so any address stands for one.
  static int storage = 0;
  auto* const window = reinterpret_cast<InterstitialWindow*>(&storage);
  std::vector<std::string> heard;
  const auto listen = [&heard](engine::Event<>& event, std::string name) {
    return event.Add([&heard, name] { heard.push_back(name); });
  };
  listen(InterstitialEventManager::onShowInterstitial, "show");
  listen(InterstitialEventManager::onTestShowInterstitial, "test show");
  listen(InterstitialEventManager::onResetCycle, "reset");
  InterstitialEventManager::onActivateInterstitialWindow.Add(
      [&heard, window](InterstitialWindow* given, bool status) {
        heard.push_back(given != window ? "another window" : status ? "open" : "close");
      });

  const std::vector<std::pair<std::string, std::function<void()>>> operations = {
      {"show", InterstitialEventManager::ShowInterstitial},
      {"test show", InterstitialEventManager::ShowTestInterstitial},
      {"reset", InterstitialEventManager::ResetCycle},
      {"open", [window] { InterstitialEventManager::ActivateInterstitialWindow(window, true); }},
      {"close", [window] { InterstitialEventManager::ActivateInterstitialWindow(window, false); }},
  };
  for (const auto& [name, operation] : operations) {
    SCOPED_TRACE(name);
    heard.clear();
    operation();
    EXPECT_THAT(heard, ElementsAre(name));
  }
}

}  // namespace
}  // namespace pianino
