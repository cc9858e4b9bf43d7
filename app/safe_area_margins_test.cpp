// The --safe-area rectangle as margins: kept through resizes, clipped to the screen, and given up
// on a side where they would leave nothing.
#include "app/safe_area_margins.h"

#include <gtest/gtest.h>

namespace pianino {
namespace {

using engine::Rect;

TEST(SafeAreaMarginsTest, KeepTheNotchesSizeAsTheScreenChanges) {
  const SafeAreaMargins notch = SafeAreaMargins::Around({132, 63, 2076, 1017}, 2340, 1080);
  EXPECT_EQ(notch.On(2340, 1080), (Rect{132, 63, 2076, 1017}));
  struct Case {
    int width, height;
    Rect safe;
  };
  const Case cases[] = {
      {1920, 1080, {132, 63, 1656, 1017}},
      {1280, 2000, {132, 63, 1016, 1937}},
      {200, 1080, {0, 63, 200, 1017}},  // no room across: the whole width
      {1280, 60, {132, 0, 1016, 60}},   // nor down
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    EXPECT_EQ(notch.On(c.width, c.height), c.safe);
  }
}

TEST(SafeAreaMarginsTest, WhatLiesOutsideTheScreenIsNotSafeArea) {
  const SafeAreaMargins past = SafeAreaMargins::Around({-50, 100, 3000, 500}, 1920, 1080);
  EXPECT_EQ(past.On(1920, 1080), (Rect{0, 100, 1920, 500}));
}

}  // namespace
}  // namespace pianino
