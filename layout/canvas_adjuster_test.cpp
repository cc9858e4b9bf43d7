// The canvas adjuster: the scaler's own resolution standing in for the ones left at zero, one
// row per class of screen, and nothing touched nor raised while the class's canvas type holds.
#include "layout/canvas_adjuster.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/screen_scaler.h"
#include "engine/ui/testing/ui_scene.h"

namespace pianino {
namespace {

using CanvasType = CanvasAdjuster::CanvasType;
using engine::Point;

// A canvas whose scaler has a resolution and weighting of its own, on a screen of `width` x
// `height` pixels.
struct AdjusterScene {
  AdjusterScene(int width, int height) {
    scene.ui.Resize(width, height);
    scaler = scene.canvas->AddComponent<engine::ScreenScaler>();
    scaler->referenceResolution = {1920, 1080};
    scaler->heightWeight = 0.25f;
  }
  // Made inactive, its fields set, then woken and started, as a scene's is.
  CanvasAdjuster* Adjuster(Point ipad, Point iphoneX, CanvasType type = CanvasType::None) {
    scene.canvas->SetActiveOwn(false);
    auto* adjuster = scene.canvas->AddComponent<CanvasAdjuster>();
    adjuster->referenceResolutionIpad = ipad;
    adjuster->referenceResolutionIphoneX = iphoneX;
    adjuster->canvasType = type;
    adjuster->OnAspectChange.Add([this](CanvasType raisedType) { raised.push_back(raisedType); });
    scene.canvas->SetActiveOwn(true);
    scene.engine.Tick();
    return adjuster;
  }

  engine::testing::UiScene scene;
  engine::ScreenScaler* scaler = nullptr;
  std::vector<CanvasType> raised;
};

TEST(CanvasAdjusterTest, EachClassGetsItsResolutionAndWeighting) {
  struct Case {
    int width, height;
    CanvasType type;
    Point reference;
    float match;
  };
  const Case cases[] = {
      {2048, 1536, CanvasType::Ipad, {1440, 1080}, 1.0f},
      {2340, 1080, CanvasType::IphoneX, {2340, 1080}, 0.0f},
      // Iphone and Other share a type; the phone's resolution was left at zero: the scaler's.
      {1920, 1080, CanvasType::Other, {1920, 1080}, 0.5f},
      {1280, 800, CanvasType::Other, {1920, 1080}, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    AdjusterScene at(c.width, c.height);
    CanvasAdjuster* adjuster = at.Adjuster({1440, 1080}, {2340, 1080});
    EXPECT_EQ(adjuster->canvasType, c.type);
    EXPECT_EQ(at.scaler->referenceResolution, c.reference);
    EXPECT_EQ(at.scaler->heightWeight, c.match);
    EXPECT_EQ(at.raised, std::vector<CanvasType>{c.type}) << "raised once, with the new type";
  }
}

TEST(CanvasAdjusterTest, ResolutionsLeftAtZeroAreTheScalersAtStart) {
  AdjusterScene at(2048, 1536);
  CanvasAdjuster* adjuster = at.Adjuster({}, {2340, 1080});
  EXPECT_EQ(adjuster->referenceResolutionIpad, (Point{1920, 1080}));
  EXPECT_EQ(adjuster->referenceResolutionIphone, (Point{1920, 1080}));
  EXPECT_EQ(adjuster->referenceResolutionIphoneX, (Point{2340, 1080}));
  EXPECT_EQ(at.scaler->referenceResolution, (Point{1920, 1080}));
}

TEST(CanvasAdjusterTest, AnOtherCanvasOnAPhoneScreenTouchesNothingAndRaisesNothing) {
  AdjusterScene at(1920, 1080);
  at.Adjuster({1440, 1080}, {2340, 1080}, CanvasType::Other);
  EXPECT_EQ(at.scaler->referenceResolution, (Point{1920, 1080}));
  EXPECT_EQ(at.scaler->heightWeight, 0.25f) << "not the phone's 0.5";
  EXPECT_TRUE(at.raised.empty());
  EXPECT_TRUE(CanvasAdjuster::IsOther());
}

TEST(CanvasAdjusterTest, SetCanvasFollowsAResizeAndIgnoresOneWithinTheSameType) {
  AdjusterScene at(1920, 1080);
  CanvasAdjuster* adjuster = at.Adjuster({1440, 1080}, {2340, 1080});
  at.scene.ui.Resize(1280, 800);  // Iphone to Other: the same canvas type
  adjuster->SetCanvas();
  at.scene.ui.Resize(1024, 768);
  adjuster->SetCanvas();
  EXPECT_TRUE(CanvasAdjuster::IsIpad());
  adjuster->SetCanvas();
  at.scene.ui.Resize(2340, 1080);
  adjuster->SetCanvas();
  EXPECT_TRUE(CanvasAdjuster::IsIphoneX());
  EXPECT_FALSE(CanvasAdjuster::IsOther());
  EXPECT_EQ(at.raised,
            (std::vector<CanvasType>{CanvasType::Other, CanvasType::Ipad, CanvasType::IphoneX}));
  EXPECT_EQ(at.scaler->referenceResolution, (Point{2340, 1080}));
  EXPECT_EQ(at.scaler->heightWeight, 0.0f);
}

}  // namespace
}  // namespace pianino
