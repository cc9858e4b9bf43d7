// The ad manager's class-wide state as a fresh process holds it (testing/state_reset.h).
#include "testing/state_reset.h"
#include "engine/base/testing/reseed.h"
#include "interstitials/ads/android_bridge.h"
#include "interstitials/ads/manager.h"
#include "interstitials/ads/native_bridge.h"
#include "startup/testing/plugin_bridge_reset.h"

namespace pianino::RilManager {

// Registers the ad manager's reset once: plain static fields are handed over in a single call,
// while the events and the plugin bridge go through a callback that runs before each test case.
struct AdsStateReset {
  static void Register() {
    testing::KeepInitialValues(Manager::DebugMode_, Manager::Instance_, Manager::currentObjectName_,
                               Manager::eventStandardBanner_, Manager::bannerParameters_,
                               Manager::subscription_, Manager::presented_, Manager::contentReady_,
                               Manager::standardBannerReady_, AndroidBridge::plugin_);
    testing::ResetBeforeEveryCase([] {
      using engine::testing::Reseed;
      // The events need two loops because a braced list of pointers must have one element type,
      // and TextEvent and EmptyEvent are separate types here.
      for (TextEvent* event :
           {&Manager::ContentIsReady, &Manager::FullscreenContentWillAppear,
            &Manager::FullscreenContentDidDisappear, &Manager::ContentViewIsFailedToShow,
            &Manager::RewardedVideoDidDisappear, &Manager::RewardedVideoIsFailedToShow,
            &Manager::ShouldShowInternalContent}) {
        Reseed(*event);
      }
      for (EmptyEvent* event :
           {&Manager::StandardBannerIsReady, &Manager::DidPresentProductViewController,
            &Manager::DidDismissProductViewController, &Manager::StandardBannerCloseButtonClicked,
            &Manager::RewardedVideoIsReady, &Manager::RewardedVideoWillAppear}) {
        Reseed(*event);
      }
      testing::ResetPluginBridge<NativeBridge, AndroidBridge>();
    });
  }
};

namespace {
// Register returns void, so the comma operator supplies the true that initializes this constant.
// The call therefore happens during static initialization, without a test having to ask for it.
const bool registered = (AdsStateReset::Register(), true);
}  // namespace

}  // namespace pianino::RilManager
