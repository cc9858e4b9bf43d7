// Region views: a view for the US shown only there and one for everywhere else only outside it,
// hidden views letting touches through to what lies behind, and the two lists of objects.
#include <gtest/gtest.h>

#include "engine/platform/device.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/testing/ui_scene.h"
#include "layout/region_view.h"
#include "layout/us_region_object.h"

namespace pianino {
namespace {

using engine::SceneObject;
using Type = USRegionObject::Type;

// Each RegionObject call adds its boxes to the one scene of the test and points view at the
// newest, so a touch check belongs before the next call.
class RegionTest : public ::testing::Test {
 protected:
  // A region view over a box that would take the touch if the view let it through.
  engine::FadeGroup* RegionObject(const char* region, Type type) {
    // Set before the tick below, because the view reads the device's region when it starts.
    engine::Device::state().region = region;
    scene.Box("behind", 0, 0, 400, 400);
    view = scene.Box("offer", 100, 100, 200, 200);
    // Inactive while its components are added, so that it starts with the type asked for and not
    // with the default one.
    view->SetActiveOwn(false);
    auto* group = view->AddComponent<engine::FadeGroup>();
    view->AddComponent<USRegionObject>()->type = type;
    view->SetActiveOwn(true);
    scene.engine.Tick();
    return group;
  }
  // The point (200, 200) lies inside both boxes, so the hit tells whether the offer in front took
  // the touch or let it through.
  SceneObject* Touched() { return scene.ui.pointers().HitTest({200, 200}); }

  engine::testing::UiScene scene;
  SceneObject* view = nullptr;
};

TEST_F(RegionTest, AUSViewOutsideTheUSIsInvisibleAndLetsTouchesThrough) {
  const engine::FadeGroup* group = RegionObject("DE", Type::USRegionObject);
  EXPECT_EQ(group->alpha(), 0.0f);
  EXPECT_FALSE(group->blocksPointers);
  EXPECT_EQ(Touched(), SceneObject::Find("behind"));
  EXPECT_TRUE(view->activeOwn()) << "the object stays active";
}

TEST_F(RegionTest, AnAllRegionsViewOutsideTheUSIsShown) {
  const engine::FadeGroup* group = RegionObject("DE", Type::AllRegionsObject);
  EXPECT_EQ(group->alpha(), 1.0f);
  EXPECT_TRUE(group->blocksPointers);
  EXPECT_EQ(Touched(), view);
}

TEST_F(RegionTest, InTheUSEachTypeTurnsTheOtherWay) {
  EXPECT_EQ(RegionObject("US", Type::USRegionObject)->alpha(), 1.0f);
  EXPECT_EQ(Touched(), view);
  EXPECT_EQ(RegionObject("US", Type::AllRegionsObject)->alpha(), 0.0f);
}

TEST(RegionViewTest, ActivatesTheListOfTheRegionAndDeactivatesTheOther) {
  struct Case {
    const char* region;
    const char* USRegion;
    bool us;
  };
  // The CA row matches a USRegion of CA, which shows that the field decides and not a fixed US.
  const Case cases[] = {{"US", "US", true}, {"RU", "US", false}, {"CA", "CA", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.region);
    engine::testing::UiScene scene;
    engine::Device::state().region = c.region;
    SceneObject* terms = scene.Box("us_terms", 0, 0, 10, 10);
    SceneObject* privacy = scene.Box("us_privacy", 0, 0, 10, 10);
    SceneObject* other = scene.Box("terms", 0, 0, 10, 10);
    // Off beforehand while terms stays on, so the US case has to switch privacy on and the RU case
    // has to switch terms off.
    privacy->SetActiveOwn(false);
    SceneObject* holder = SceneObject::Create("region_view");
    // Held inactive until both lists and USRegion are filled in, since Start reads them once.
    holder->SetActiveOwn(false);
    auto* regions = holder->AddComponent<RegionView>();
    regions->USView = {terms, privacy};
    regions->notUSView = {other};
    regions->USRegion = c.USRegion;
    holder->SetActiveOwn(true);
    scene.engine.Tick();
    EXPECT_EQ(terms->activeOwn(), c.us);
    EXPECT_EQ(privacy->activeOwn(), c.us);
    EXPECT_EQ(other->activeOwn(), !c.us);
  }
}

}  // namespace
}  // namespace pianino
