// The per-class fixers of single views: the element fixer's groups applied to the base values
// (never adding up over enables, reset on any other screen) beside the form that adds to the
// current values, and the layout switch per class.
#include <gtest/gtest.h>

#include "engine/ui/builders.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/testing/ui_scene.h"
#include "layout/advanced_fix_ui_element_new.h"
#include "layout/custom_fix_layout.h"

namespace pianino {
namespace {

using Device = DeviceType::Device;
using engine::Point;
using engine::Vector3;

class ElementFixerTest : public ::testing::Test {
 protected:
  // A view laid out somewhere else than its base values, the fixer's fields set before it wakes.
  AdvancedFixUIElementNew* Fixer(int width, int height) {
    scene.ui.Resize(width, height);
    view = engine::ui::MakeRect("offer_button", *scene.canvas);
    view->offset = {7, 7};
    view->size = {7, 7};
    view->localScale = {3, 3, 3};
    view->sceneObject().SetActiveOwn(false);
    auto* fixer = view->sceneObject().AddComponent<AdvancedFixUIElementNew>();
    fixer->baseAnchoredPosition = {100, 50};
    fixer->baseSizeDelta = {300, 80};
    fixer->iPad = {{0, -20}, {60, 10}, {1.2f, 1.1f}};
    fixer->iPhoneX = {{40, 0}, {-50, 0}, {0.9f, 0.9f}};
    view->sceneObject().SetActiveOwn(true);
    return fixer;
  }

  engine::testing::UiScene scene;
  engine::UiRect* view = nullptr;
};

TEST_F(ElementFixerTest, EachClassGetsItsGroupAgainstTheBaseValues) {
  struct Case {
    int width, height;
    Device applied;
    Point offset, size;
    Vector3 scale;
  };
  const Case cases[] = {
      {2048, 1536, Device::Ipad, {100, 30}, {360, 90}, {1.2f, 1.1f, 1}},
      {2340, 1080, Device::IphoneX, {140, 50}, {250, 80}, {0.9f, 0.9f, 1}},
      {1920, 1080, Device::Iphone, {100, 50}, {300, 80}, {1, 1, 1}},
      // Other screens take the phone's layout: the base values at scale 1.
      {1280, 800, Device::Iphone, {100, 50}, {300, 80}, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    const AdvancedFixUIElementNew* fixer = Fixer(c.width, c.height);
    EXPECT_EQ(fixer->currentDeviceType, c.applied);
    EXPECT_EQ(view->offset, c.offset);
    EXPECT_EQ(view->size, c.size);
    EXPECT_EQ(view->localScale, c.scale);
  }
}

TEST_F(ElementFixerTest, EnablingAgainNeverAddsTheOffsetsTwice) {
  Fixer(2048, 1536);
  for (int again = 0; again < 3; ++again) {
    view->sceneObject().SetActiveOwn(false);
    view->sceneObject().SetActiveOwn(true);
  }
  EXPECT_EQ(view->offset, (Point{100, 30}));
  EXPECT_EQ(view->size, (Point{360, 90}));
}

TEST_F(ElementFixerTest, SelectAndSetFollowsTheScreenWhenCalledAgain) {
  AdvancedFixUIElementNew* fixer = Fixer(2340, 1080);
  scene.ui.Resize(1280, 800);
  fixer->SelectAndSet();
  EXPECT_EQ(fixer->currentDeviceType, Device::Iphone);
  EXPECT_EQ(view->offset, (Point{100, 50}));
  EXPECT_EQ(view->localScale, (Vector3{1, 1, 1}));
}

TEST(DeviceGroupTest, TheSecondFormAddsToTheCurrentValues) {
  engine::testing::UiScene scene;
  engine::UiRect* view = engine::ui::MakeRect("view", *scene.canvas);
  view->offset = {10, 20};
  view->size = {30, 40};
  const DeviceGroup group{{1, 2}, {3, 4}, {0.5f, 2}};
  group.Apply(*view);
  group.Apply(*view);
  EXPECT_EQ(view->offset, (Point{12, 24}));
  EXPECT_EQ(view->size, (Point{36, 48}));
  EXPECT_EQ(view->localScale, (Vector3{0.5f, 2, 1}));
}

TEST(CustomFixLayoutTest, EachClassSetsTheLayoutElementAndOtherKeepsTheScenes) {
  struct Case {
    int width, height;
    bool scene;  // the element's state as the scene set it
    bool enabled;
  };
  const Case cases[] = {
      {1920, 1080, false, true},  // Iphone: enabledOnIPhone
      {2340, 1080, true, false},  // IphoneX: enabledOnIPhoneX
      {1024, 768, false, true},   // Ipad: enabledOnIPad
      {1280, 800, false, false},  // Other: the scene's
      {1280, 800, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    engine::testing::UiScene scene;
    scene.ui.Resize(c.width, c.height);
    engine::UiRect* row = engine::ui::MakeRect("row", *scene.canvas);
    row->sceneObject().SetActiveOwn(false);
    auto* element = row->sceneObject().AddComponent<engine::LayoutElement>();
    element->SetEnabled(c.scene);
    auto* fix = row->sceneObject().AddComponent<CustomFixLayout>();
    fix->enabledOnIPhone = true;
    fix->enabledOnIPhoneX = false;
    fix->enabledOnIPad = true;
    row->sceneObject().SetActiveOwn(true);
    scene.engine.Tick();
    EXPECT_EQ(element->enabled(), c.enabled);
  }
}

}  // namespace
}  // namespace pianino
