/*
 * Tests corner placement by opening and closing a cross and a countdown under one window. The
 * fixture gives four anchors distinct offsets, Open enables both elements, and Corner turns each
 * resulting offset back into an anchor's index. The cases change the option objects between
 * openings, and the placers see the change because they hold the same objects.
 */
#include "interstitials/cross_promo/element_position.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"

namespace pianino {
namespace {

// A window with four corner anchors, a cross and a countdown placed by them.
class ElementPositionTest : public ::testing::Test {
 protected:
  ElementPositionTest() {
    window = engine::SceneObject::Create("window");
    window->AddComponent<engine::UiRect>();
    // The order gives the corner indices: top left 0, top right 1, bottom left 2, bottom right 3.
    // The points all differ, so an offset names one corner.
    const engine::Point places[] = {{-100, 50}, {100, 50}, {-100, -50}, {100, -50}};
    for (const engine::Point& place : places) {
      auto* anchor =
          engine::SceneObject::Create("anchor", &window->node())->AddComponent<engine::UiRect>();
      anchor->offset = place;
      anchors.push_back(anchor);
    }
    cross = Placed<CrossElementPosition>("cross");
    // Replaces the process-wide asset with the fixture's own options, so a case can change them
    // without affecting other users of the asset.
    cross->crossOptions = crossOptions;
    timer = Placed<TimerElementPosition>("timer");
    timer->timerOptions = timerOptions;
  }
  template <typename T>
  T* Placed(const char* name) {
    engine::SceneObject* object = engine::SceneObject::Create(name, &window->node());
    // Made inactive before the placer is added, so that it is not enabled until Open, when its
    // anchors and options are set.
    object->SetActiveOwn(false);
    object->AddComponent<engine::UiRect>();
    T* placer = object->AddComponent<T>();
    placer->topLeft = anchors[0];
    placer->topRight = anchors[1];
    placer->bottomLeft = anchors[2];
    placer->bottomRight = anchors[3];
    return placer;
  }
  // The corner (0..3) an element sits in after its window opens.
  static int Corner(ElementPosition& element, const std::vector<engine::UiRect*>& anchors) {
    const engine::Point at = static_cast<engine::UiRect&>(element.node()).offset;
    for (int i = 0; i < 4; ++i) {
      // Exact comparison is enough, since the offset is copied from an anchor and not computed.
      if (anchors[i]->offset.x == at.x && anchors[i]->offset.y == at.y) return i;
    }
    return -1;
  }
  std::pair<int, int> Open() {
    // The cross is enabled before the countdown at each opening, so random draws fall in a fixed
    // order and a seed can repeat them.
    cross->sceneObject().SetActiveOwn(true);
    timer->sceneObject().SetActiveOwn(true);
    const std::pair<int, int> corners{Corner(*cross, anchors), Corner(*timer, anchors)};
    // Hidden again so that the next Open enables both once more and makes them take their corners
    // anew.
    cross->sceneObject().SetActiveOwn(false);
    timer->sceneObject().SetActiveOwn(false);
    return corners;
  }

  engine::Engine engine;
  engine::SceneObject* window = nullptr;
  std::vector<engine::UiRect*> anchors;
  std::shared_ptr<CrossOptions> crossOptions = std::make_shared<CrossOptions>();
  std::shared_ptr<TimerOptions> timerOptions = std::make_shared<TimerOptions>();
  CrossElementPosition* cross = nullptr;
  TimerElementPosition* timer = nullptr;
};

TEST_F(ElementPositionTest, EachCornerByName) {
  using P = ObjectPosition;
  // Each row puts the two in diagonally opposite corners, so a placer that read the other's
  // options would fail.
  const struct {
    P cross, timer;
    int crossCorner, timerCorner;
  } cases[] = {{P::top_left, P::bottom_right, 0, 3},
               {P::top_right, P::bottom_left, 1, 2},
               {P::bottom_left, P::top_right, 2, 1},
               {P::bottom_right, P::top_left, 3, 0}};
  for (const auto& c : cases) {
    crossOptions->crossPosition = c.cross;
    timerOptions->timerPosition = c.timer;
    EXPECT_EQ(Open(), std::make_pair(c.crossCorner, c.timerCorner));
  }
}

TEST_F(ElementPositionTest, RandomDrawsANewCornerEachOpeningForEachElementAndASeedRepeatsThem) {
  crossOptions->crossPosition = ObjectPosition::random;
  timerOptions->timerPosition = ObjectPosition::random;
  auto draw = [&] {
    // Seeding at the start of each series makes its 40 openings comparable with those of the other
    // series.
    engine::Random::Seed(42);
    std::vector<std::pair<int, int>> openings;
    for (int i = 0; i < 40; ++i) openings.push_back(Open());
    return openings;
  };
  const auto first = draw();
  EXPECT_EQ(draw(), first);
  std::set<int> crossCorners, timerCorners;
  int apart = 0;
  for (const auto& [c, t] : first) {
    crossCorners.insert(c);
    timerCorners.insert(t);
    // The comparison adds 0 or 1, so this counts the openings where the corners differ; two
    // elements sharing one draw would leave it at 0.
    apart += c != t;
  }
  EXPECT_EQ(crossCorners, (std::set<int>{0, 1, 2, 3}));
  EXPECT_EQ(timerCorners, (std::set<int>{0, 1, 2, 3}));
  EXPECT_GT(apart, 0) << "the two draw their corners independently";
}

}  // namespace
}  // namespace pianino
