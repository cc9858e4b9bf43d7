/*
 * Runs an animator in a small scene and compares the rect it moves with the expected poses. The
 * fixture gives a panel one half-second track, and the cases flip its parameter and tick the
 * engine to let time pass. Offsets are compared exactly at the ends of a tween and only by range
 * in the middle.
 */
#include <gtest/gtest.h>

#include "engine/platform/testing/log_capture.h"
#include "engine/ui/animator.h"
#include "engine/ui/testing/ui_scene.h"

namespace engine {
namespace {

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneObject* panel = scene.Box("panel", 0, 0, 400, 300);
    rect = static_cast<UiRect*>(&panel->node());
    animator = panel->AddComponent<Animator>();
    Animator::BoolTrack slide;
    slide.parameter = "boolRec";
    slide.whenFalse.offset = Point{-400, 0};
    slide.whenTrue.offset = Point{0, 0};
    // Only the pose for true has a scale, which exercises the one-sided branch of Blend.
    slide.whenTrue.localScale = Vector3{1.2f, 1.2f, 1};
    slide.duration = 0.5f;
    animator->AddBool(slide);
    animator->OnEnable();  // the pose for false, as when the scene woke
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene.engine.Tick();
  }

  testing::UiScene scene;
  UiRect* rect = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ReachesEachPoseAndStaysThere) {
  EXPECT_EQ(rect->offset, (Point{-400, 0}));
  animator->SetBool("boolRec", true);
  Frames(30);  // 0.5 s at 1/60 s
  EXPECT_EQ(rect->offset, (Point{0, 0}));
  EXPECT_EQ(rect->localScale, (Vector3{1.2f, 1.2f, 1}));
  EXPECT_FALSE(animator->isAnimating());
  // Further frames must not move a finished tween.
  Frames(10);
  EXPECT_EQ(rect->offset, (Point{0, 0}));

  animator->SetBool("boolRec", false);
  Frames(30);
  EXPECT_EQ(rect->offset, (Point{-400, 0}));
  // A property the pose for false leaves alone keeps what the other pose set.
  EXPECT_EQ(rect->localScale, (Vector3{1.2f, 1.2f, 1}));
}

TEST_F(AnimatorTest, ReversingHalfWayGlidesBackFromWhereItIs) {
  animator->SetBool("boolRec", true);
  // Half the duration brings progress to about 0.5, which eases to 0.5, so the offset is near
  // -200.
  Frames(15);
  const float halfWay = rect->offset.x;
  EXPECT_GT(halfWay, -400);
  EXPECT_LT(halfWay, 0);
  animator->SetBool("boolRec", false);
  Frames(1);
  EXPECT_LT(rect->offset.x, halfWay);
  // One frame back takes progress to about 14/30, eased to 0.45, so the offset is near -220. A
  // jump to the pose for false would give -400 and fail here.
  EXPECT_GT(rect->offset.x, halfWay - 100);
  Frames(15);
  EXPECT_EQ(rect->offset, (Point{-400, 0}));
}

TEST_F(AnimatorTest, AnUnknownParameterIsReportedByName) {
  testing::LogCapture log;
  // No track matches, so the warning is the call's only effect.
  animator->SetBool("boolChord", true);
  EXPECT_EQ(log.Messages(LogType::Warning),
            std::vector<std::string>{"the animator on panel has no parameter named boolChord"});
}

}  // namespace
}  // namespace engine
