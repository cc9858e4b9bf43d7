/*
 * Runs the banner components against the real ad manager with a fake plugin as its native side,
 * and checks what reaches that plugin or the log. Screens are switched on and off inside During,
 * which turns the resulting traffic into short strings that a test can compare. The layout and
 * close-button cases instead send a plugin message and tick the engine before looking at the
 * outcome. The managers' state is class-wide, so the expectations rely on every case starting with
 * the banner counted as shown.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/testing/log_capture.h"
#include "engine/ui/ui_rect.h"
#include "interstitials/ads/ad_native_methods.h"
#include "interstitials/ads/manager.h"
#include "interstitials/ads/testing/fake_ads_plugin.h"
#include "interstitials/banners/banner_controller.h"
#include "interstitials/banners/banner_space.h"
#include "interstitials/banners/bottom_banner_manager.h"
#include "interstitials/banners/cross_handlers.h"
#include "interstitials/timing/interstitial_event_manager.h"

namespace pianino {
namespace {

using engine::SceneObject;
using RilManager::AdNativeMethods;
using RilManager::Manager;
using ::testing::ElementsAre;
using ::testing::FloatEq;
using Calls = std::vector<std::string>;

// The ad manager over a fake plugin that has content for every banner.
class BannerTest : public ::testing::Test {
 protected:
  // The fixture's members already exist when this body runs, so the manager is created inside a
  // live engine and with the plugin ready to say yes.
  BannerTest() {
    plugin.contentReady = true;
    SceneObject::Create("RilManager")->AddComponent<Manager>();
  }

  // What the manager did about the banner while `act` ran: "show <event>(<parameters>)" for a
  // request, "dismiss" for a dismissal (which reaches the plugin only when a banner is shown).
  Calls During(const std::function<void()>& act) {
    // The plugin and the log both accumulate over the whole case, so the sizes taken here mark
    // where the output of `act` begins.
    const std::size_t callsBefore = plugin.Calls().size();
    const std::size_t logsBefore = capture.Messages(engine::LogType::Info).size();
    act();
    Calls made;
    const auto calls = plugin.Calls();
    for (std::size_t i = callsBefore; i < calls.size(); ++i) {
      if (calls[i].method == AdNativeMethods::DISMISS_STANDARD_BANNER) made.push_back("dismiss");
      // A show request is recognized by the readiness question, whose first two arguments are the
      // event name and its parameters. With empty parameters the entry reads "show
      // present_standard_banner()".
      if (calls[i].method == AdNativeMethods::IS_CONTENT_READY) {
        made.push_back("show " + std::get<std::string>(calls[i].arguments.at(0)) + "(" +
                       std::get<std::string>(calls[i].arguments.at(1)) + ")");
      }
    }
    // With no banner on display a dismissal leaves only a log line, so the log is searched too.
    // These entries come after all plugin calls, so the result does not keep the order between the
    // two sources.
    const auto logs = capture.Messages(engine::LogType::Info);
    for (std::size_t i = logsBefore; i < logs.size(); ++i) {
      if (logs[i].find("no display of the standard banner") != std::string::npos) {
        made.push_back("dismiss");
      }
    }
    return made;
  }
  // The returned function holds a reference to the screen and does nothing until During calls it,
  // so the screen must still exist then.
  static std::function<void()> Enable(SceneObject& screen, bool active) {
    return [&screen, active] { screen.SetActiveOwn(active); };
  }
  // A screen, inactive until the test enables it, carrying `T`.
  template <typename T>
  T& Screen(const std::string& name, BottomBannerOnEnable onEnable) {
    SceneObject* screen = SceneObject::Create(name);
    // Deactivating the object before the component is added keeps OnEnable from running with the
    // default mode; the caller can also set a key before enabling it.
    screen->SetActiveOwn(false);
    auto* manager = screen->AddComponent<T>();
    manager->bottomBannerOnEnable = onEnable;
    return *manager;
  }

  // Members are destroyed in reverse order, so the engine goes first, while the plugin and the log
  // capture that its components may still use are alive.
  engine::testing::LogCapture capture;
  RilManager::testing::FakeAdsPlugin plugin;
  engine::Engine engine;
};

// The shared state goes from true to false on enable, and the saved true comes back on disable,
// which is why closing a Hide screen results in a show request.
TEST_F(BannerTest, AHideScreenTakesTheBannerAwayAndPutsItBackWhenItGoes) {
  SceneObject* screen = nullptr;
  // Nothing is asked before a screen is enabled.
  EXPECT_TRUE(During([&] {
                screen =
                    &Screen<BottomBannerManager>("songs", BottomBannerOnEnable::Hide).sceneObject();
              }).empty());
  EXPECT_EQ(During(Enable(*screen, true)), Calls{"dismiss"});
  EXPECT_FALSE(BottomBannerManager::CurrentActivity());
  EXPECT_EQ(During(Enable(*screen, false)), Calls{"show present_standard_banner()"});
  EXPECT_TRUE(BottomBannerManager::CurrentActivity());
}

// The state runs true, false, true, false, true: outer saves true and inner saves false, and each
// puts its own value back. The last request carries outer's default key, because the key belongs
// to the screen that makes the change and not to the shared state.
TEST_F(BannerTest, NestedScreensBehaveLikeAStackAndTheScreensKeyIsTheOneAskedFor) {
  SceneObject& outer =
      Screen<BottomBannerManager>("outer", BottomBannerOnEnable::Hide).sceneObject();
  auto& inner = Screen<BottomBannerManager>("inner", BottomBannerOnEnable::Show);
  inner.bottomBannerKey = "present_inner_banner";
  EXPECT_EQ(During(Enable(outer, true)), Calls{"dismiss"});
  EXPECT_EQ(During(Enable(inner.sceneObject(), true)), Calls{"show present_inner_banner()"});
  EXPECT_EQ(During(Enable(inner.sceneObject(), false)), Calls{"dismiss"});
  EXPECT_EQ(During(Enable(outer, false)), Calls{"show present_standard_banner()"});
  EXPECT_TRUE(BottomBannerManager::CurrentActivity());
}

// Restoring works like a stack only when screens close in reverse order. Each screen holds one
// saved value and nothing counts the open ones, so the last to close decides the final state.
TEST_F(BannerTest, TwoHideScreensClosedInTheOrderTheyOpenedLeaveTheBannerHidden) {
  SceneObject& first =
      Screen<BottomBannerManager>("first", BottomBannerOnEnable::Hide).sceneObject();
  SceneObject& second =
      Screen<BottomBannerManager>("second", BottomBannerOnEnable::Hide).sceneObject();
  first.SetActiveOwn(true);
  second.SetActiveOwn(true);
  // The first puts back the shown state it found; the second the hidden state the first left.
  EXPECT_EQ(During(Enable(first, false)), Calls{"show present_standard_banner()"});
  EXPECT_EQ(During(Enable(second, false)), Calls{"dismiss"});
  EXPECT_FALSE(BottomBannerManager::CurrentActivity());
}

// Each manager class has its own static flag, so hiding through the custom one turns only that
// flag false. Its BannerVisible is empty, hence no request or dismissal in either direction.
TEST_F(BannerTest, TheCustomManagerKeepsAStateOfItsOwnAndLeavesTheBannerAlone) {
  auto& custom = Screen<CustomBottomBannerManager>("custom", BottomBannerOnEnable::Hide);
  EXPECT_TRUE(During(Enable(custom.sceneObject(), true)).empty());
  EXPECT_FALSE(CustomBottomBannerManager::CurrentActivity());
  EXPECT_TRUE(BottomBannerManager::CurrentActivity());
  // This is the true found on enabling, and the value that disabling puts back below.
  EXPECT_TRUE(custom.previousActivity);
  EXPECT_TRUE(During(Enable(custom.sceneObject(), false)).empty());
  EXPECT_TRUE(CustomBottomBannerManager::CurrentActivity());
}

// The spelling is part of the expectation: BANNER_KEY differs by one letter from the bottom
// banner's default key, so changing it would ask for a different event.
TEST_F(BannerTest, TheControllerAsksForTheOldSpellingOfTheBannerEvent) {
  auto* controller = SceneObject::Create("banner")->AddComponent<BannerController>();
  EXPECT_EQ(During([controller] { controller->BannerON(); }),
            Calls{"show present_standart_banner()"});
  EXPECT_EQ(During([controller] { controller->BannerOFF(); }), Calls{"dismiss"});
}

// A screen of three bands, top to bottom: a bar, an area, and keys that the banner must not touch.
TEST_F(BannerTest, WhileTheBannerIsPresentedTheBarMovesDownAndTheAreaGivesUpTheRoom) {
  SceneObject* canvas = SceneObject::Create("canvas");
  // Anchors are fractions of the parent's height counted from the bottom, so the bar at 0.9 to 1
  // is the topmost band. The full width, 0 to 1, is the same for all three.
  auto band = [canvas](const std::string& name, float bottom, float top) {
    SceneObject* object = SceneObject::Create(name, &canvas->node());
    auto* rect = object->AddComponent<engine::UiRect>();
    rect->SetAnchors({0, bottom}, {1, top});
    return rect;
  };
  engine::UiRect* bar = band("bar", 0.9f, 1);
  engine::UiRect* area = band("area", 0.5f, 0.9f);
  engine::UiRect* keys = band("keys", 0, 0.5f);
  auto* space = canvas->AddComponent<BannerSpace>();
  // A share of 0.1 in place of the default 0.11 keeps the expected anchors at round values.
  space->bannerShare = 0.1f;
  space->moved = {bar};
  space->shortened = area;
  auto anchors = [](const engine::UiRect* rect) {
    return std::vector<float>{rect->anchorMin.y, rect->anchorMax.y};
  };

  Manager::ShowStandardBanner("present_standard_banner", "");
  engine.Tick();
  EXPECT_FALSE(space->reserved());  // asked for, not yet presented
  plugin.Send(std::string(RilManager::AdMessages::STANDARD_BANNER_IS_READY));
  // Two frames leave room for the message to be delivered in one and for BannerSpace::Update to
  // see the presented banner in the next.
  engine.Tick();
  engine.Tick();
  ASSERT_TRUE(Manager::IsStandardBannerPresented());
  EXPECT_TRUE(space->reserved());
  // The bar keeps its height and moves down by 0.1 at both edges. The area loses 0.1 at its top
  // only, shrinking from 0.4 to 0.3, so the two bands still meet, now at 0.8.
  EXPECT_THAT(anchors(bar), ElementsAre(FloatEq(0.8f), FloatEq(0.9f)));
  EXPECT_THAT(anchors(area), ElementsAre(FloatEq(0.5f), FloatEq(0.8f)));
  EXPECT_THAT(anchors(keys), ElementsAre(FloatEq(0), FloatEq(0.5f)));

  Manager::DismissStandardBanner();
  engine.Tick();
  // Removing the banner must restore the exact starting layout; FloatEq allows for the rounding
  // left by subtracting and adding the share.
  EXPECT_THAT(anchors(bar), ElementsAre(FloatEq(0.9f), FloatEq(1)));
  EXPECT_THAT(anchors(area), ElementsAre(FloatEq(0.5f), FloatEq(0.9f)));
  EXPECT_THAT(anchors(keys), ElementsAre(FloatEq(0), FloatEq(0.5f)));
}

// The banner's close button, pressed on the native side, with both handlers in the scene.
class CrossTest : public BannerTest {
 protected:
  CrossTest() {
    // The event also reports windows with a false status; only those with a true one are recorded.
    opened = InterstitialEventManager::onActivateInterstitialWindow.Add(
        [this](InterstitialWindow* window, bool status) {
          if (status) openedWindows.push_back(window->Id());
        });
  }
  // The event is static and its handler captures this fixture, so leaving the handler subscribed
  // would let a later case call into a destroyed object.
  ~CrossTest() override { InterstitialEventManager::onActivateInterstitialWindow.Remove(opened); }

  void PressTheBannersCross() {
    plugin.Send(std::string(RilManager::AdMessages::STANDARD_BANNER_CLOSE_CLICKED));
    engine.Tick();
  }

  InterstitialWindow offer{"banner_offer_window", nullptr};
  std::vector<std::string> openedWindows;
  int customEvents = 0;
  engine::EventToken opened = 0;
};

TEST_F(CrossTest, BothHandlersReactFromTheirStartUntilTheyAreDestroyed) {
  SceneObject* handlers = SceneObject::Create("banner handlers");
  handlers->AddComponent<CrossClickedOffer>()->interstitialWindow = &offer;
  handlers->AddComponent<CustomBottomCrossHandler>()->CustomEvent = [this] { ++customEvents; };
  // The handlers subscribe in Start, so without this frame the first press would find nobody
  // listening.
  engine.Tick();  // they start
  PressTheBannersCross();
  EXPECT_EQ(openedWindows, std::vector<std::string>{"banner_offer_window"});
  EXPECT_EQ(customEvents, 1);

  engine::Object::Destroy(handlers);
  // The frame lets the destruction finish, so that OnDestroy has removed both subscriptions before
  // the second press. The counts then stay at 1.
  engine.Tick();
  PressTheBannersCross();
  EXPECT_EQ(openedWindows.size(), 1u);
  EXPECT_EQ(customEvents, 1);
}

// Covers a null window and an empty CustomEvent. Calling an empty std::function throws, so getting
// through the press without an exception is itself part of the check.
TEST_F(CrossTest, HandlersWithNothingSetDoNothing) {
  SceneObject* handlers = SceneObject::Create("banner handlers");
  handlers->AddComponent<CrossClickedOffer>();
  handlers->AddComponent<CustomBottomCrossHandler>();
  engine.Tick();
  PressTheBannersCross();
  EXPECT_TRUE(openedWindows.empty());
}

}  // namespace
}  // namespace pianino
