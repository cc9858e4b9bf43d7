// A dialog kept whole inside its parent: scaled down evenly by the tighter side, never up, and
// grown back as the parent does.
#include "layout/scale_to_fit.h"

#include <gtest/gtest.h>

#include "engine/ui/builders.h"
#include "engine/ui/testing/ui_scene.h"

namespace pianino {
namespace {

TEST(ScaleToFitTest, ScalesDownByTheTighterSideAndBackUpToOne) {
  engine::testing::UiScene scene;
  engine::UiRect* room = engine::ui::MakeRect("window", *scene.canvas);
  room->Place({0.5f, 0.5f}, {1440, 1080});
  engine::UiRect* box = engine::ui::MakeRect("box", room->sceneObject());
  box->Place({0.5f, 0.5f}, {1360, 1000});
  box->sceneObject().AddComponent<ScaleToFit>()->margin = 20;
  EXPECT_EQ(box->localScale.x, 1.0f) << "fits with its margins";

  struct Case {
    engine::Point room;
    float scale;
  };
  const Case cases[] = {
      {{1060, 1080}, 0.75f},  // (1060 - 40) / 1360 wide; 1.04 high
      {{2340, 540}, 0.5f},    // (540 - 40) / 1000 high
      {{3000, 2000}, 1.0f},   // never larger
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.room.x << "x" << c.room.y);
    room->size = c.room;
    scene.engine.Tick();
    EXPECT_FLOAT_EQ(box->localScale.x, c.scale);
    EXPECT_FLOAT_EQ(box->localScale.y, c.scale);
    EXPECT_EQ(box->localScale.z, 1.0f);
  }
}

}  // namespace
}  // namespace pianino
