/*
 * Runs one scenario through the registry's life: two containers wake while the first holds the
 * place, lookups go through the first, and after its destruction a third takes over.
 */
#include "interstitials/windows/interstitial_container.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace pianino {
namespace {

using engine::SceneObject;

TEST(InterstitialContainerTest, TheFirstToWakeIsTheRegistryAndFindsTheFirstRecordOfAnId) {
  engine::Engine engine;
  InterstitialData first, second, other;
  // The shared id makes list order decide: `first` stands before `second` below, so it must be the
  // one found.
  first.id = second.id = "video_ad";
  other.id = "cross_promo";
  auto* container = SceneObject::Create("registry")->AddComponent<InterstitialContainer>();
  container->interstitialDatas = {&other, &first, &second};
  // Wakes while the place is taken, so it is neither registered nor kept across scenes.
  auto* later = SceneObject::Create("another")->AddComponent<InterstitialContainer>();
  later->interstitialDatas = {&second};

  ASSERT_EQ(InterstitialContainer::Instance(), container);
  EXPECT_TRUE(container->sceneObject().isKeptAcrossScenes());
  EXPECT_FALSE(later->sceneObject().isKeptAcrossScenes());
  EXPECT_EQ((*container)["video_ad"], &first);
  EXPECT_EQ((*container)["cross_promo"], &other);
  // The beginning of an id is not a match, and neither is an empty string.
  EXPECT_EQ((*container)["video"], nullptr);
  EXPECT_EQ((*container)[""], nullptr);

  // Once the registry is gone, the next container to wake takes its place.
  engine::Object::Destroy(&container->sceneObject());
  // The tick lets the destruction finish; after it the static reference reads as null.
  engine.Tick();
  EXPECT_EQ(InterstitialContainer::Instance(), nullptr);
  auto* next = SceneObject::Create("next")->AddComponent<InterstitialContainer>();
  EXPECT_EQ(InterstitialContainer::Instance(), next);
}

}  // namespace
}  // namespace pianino
