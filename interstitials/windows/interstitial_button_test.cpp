/*
 * Clicks engine buttons wired to one window and checks both whether that window is open and which
 * calls reach a fake native plugin. A click travels from the button view through the window and
 * the event hub to a real controller, so the whole chain is exercised. The modes are chosen by
 * writing the static flags directly, and the tests count on those flags being false when they
 * start.
 */
#include "interstitials/windows/interstitial_button.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/testing/log_capture.h"
#include "engine/ui/button.h"
#include "interstitials/ads/ad_native_methods.h"
#include "interstitials/ads/testing/fake_ads_plugin.h"
#include "interstitials/config/acs_info_manager.h"
#include "interstitials/timing/interstitial_event_manager.h"
#include "interstitials/windows/cycle_interstitial.h"
#include "interstitials/windows/interstitial_window_controller.h"
#include "interstitials/windows/testing/window_templates.h"

namespace pianino {
namespace {

using engine::SceneObject;

// As a string_view it makes std::count compare text, not addresses.
constexpr std::string_view kCloseInternalContent =
    RilManager::AdNativeMethods::CLOSE_INTERNAL_CONTENT;

class InterstitialButtonTest : public ::testing::Test {
 protected:
  // Reads `window`, so that member has to be declared before the two buttons that are initialized
  // through this call.
  engine::Button& Button(InterstitialAction action) {
    SceneObject* object = SceneObject::Create("button");
    auto* button = object->AddComponent<engine::Button>();
    auto* view = object->AddComponent<InterstitialButton>();
    view->interstitialWindow = window.get();
    view->interstitialAction = action;
    return *button;
  }
  bool IsOpen() const { return controller->currentInterstitialWindow() != nullptr; }
  long NativeCloses() const {
    // Kept in a local so that begin and end belong to the same sequence, even if Methods() returns
    // a new one on each call.
    const auto methods = plugin.Methods();
    return std::count(methods.begin(), methods.end(), kCloseInternalContent);
  }

  // Members are built from top to bottom: the engine comes before anything that creates scene
  // objects, and the window and controller come before the buttons.
  engine::testing::LogCapture capture;
  RilManager::testing::FakeAdsPlugin plugin;
  engine::Engine engine;
  testing::WindowTemplates templates;
  std::shared_ptr<InterstitialWindow> window = templates.Window("offer");
  InterstitialWindowController* controller =
      SceneObject::Create("windows")->AddComponent<InterstitialWindowController>();
  engine::Button& open = Button(InterstitialAction::Open);
  engine::Button& close = Button(InterstitialAction::Close);
};

TEST_F(InterstitialButtonTest, InOwnTimerModeTheButtonsOnlyOpenAndCloseTheirWindow) {
  // The second round reopens a window that has already been created and closed, which takes a
  // different path in the controller from the first opening.
  for (int round = 0; round < 2; ++round) {
    open.onClick.Invoke();
    EXPECT_TRUE(IsOpen());
    close.onClick.Invoke();
    EXPECT_FALSE(IsOpen());
  }
  // With IsOrusystemsTimer unset the close skips the native branch altogether, so neither the
  // count nor the flag moves.
  EXPECT_EQ(NativeCloses(), 0);
  EXPECT_FALSE(InterstitialButton::isFirstOffer);
}

TEST_F(InterstitialButtonTest, InNativeTimingTheFirstCloseOfTheProcessEndsTheNativeContent) {
  AcsInfoManager::IsOrusystemsTimer = true;
  // Opened by the app itself, not for the ad manager: the first close still tells it.
  open.onClick.Invoke();
  close.onClick.Invoke();
  // isFirstOffer was still false, so the close took the early-return path, which has to close the
  // window as well as make the call.
  EXPECT_EQ(NativeCloses(), 1);
  EXPECT_TRUE(InterstitialButton::isFirstOffer);
  EXPECT_FALSE(IsOpen());

  // Later closes tell it only for a window opened for a cycle request.
  open.onClick.Invoke();
  close.onClick.Invoke();
  // Now isFirstOffer is true and IsCycleInterstitial is false, so the close goes straight to the
  // window and the count stays at 1.
  EXPECT_EQ(NativeCloses(), 1);
  EXPECT_FALSE(IsOpen());

  // Stands for a cycle request; the close uses it up and takes the count from 1 to 2.
  CycleInterstitial::IsCycleInterstitial = true;
  open.onClick.Invoke();
  close.onClick.Invoke();
  EXPECT_EQ(NativeCloses(), 2);
  EXPECT_FALSE(CycleInterstitial::IsCycleInterstitial);
  EXPECT_FALSE(IsOpen());
}

TEST_F(InterstitialButtonTest,
       OpeningNeverEndsTheNativeContentAndAButtonWithoutAWindowDoesNothing) {
  AcsInfoManager::IsOrusystemsTimer = true;
  // With both flags set a close would make the native call, so the zero below is due to the Open
  // action alone.
  CycleInterstitial::IsCycleInterstitial = true;
  open.onClick.Invoke();
  EXPECT_TRUE(IsOpen());
  EXPECT_EQ(NativeCloses(), 0);

  // The null check comes before any flag is read, so this click leaves the open window, the count
  // and both flags untouched.
  close.sceneObject().GetComponent<InterstitialButton>()->interstitialWindow = nullptr;
  close.onClick.Invoke();
  EXPECT_TRUE(IsOpen());
  EXPECT_EQ(NativeCloses(), 0);
  EXPECT_FALSE(InterstitialButton::isFirstOffer);
  EXPECT_TRUE(CycleInterstitial::IsCycleInterstitial);
}

TEST_F(InterstitialButtonTest, TheResetButtonStartsTheCycleAgain) {
  int resets = 0;
  const auto token = InterstitialEventManager::onResetCycle.Add([&] { ++resets; });
  SceneObject* object = SceneObject::Create("reset");
  auto* button = object->AddComponent<engine::Button>();
  object->AddComponent<ResetButton>();
  button->onClick.Invoke();
  EXPECT_EQ(resets, 1);
  // The event is static and the callback refers to a local, so it must not stay registered after
  // the test returns.
  InterstitialEventManager::onResetCycle.Remove(token);
}

}  // namespace
}  // namespace pianino
