/*
 * Opens sessions that must fail and checks that the error tells the user what to do, then that
 * Session::Open succeeds once the obstacle is gone. Each test has its own temporary data folder,
 * declared first so that it is destroyed after the sessions using it.
 */
#include "app/session.h"

#include "app/scenes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/testing/other_lock_holder.h"
#include "engine/storage/testing/temp_folder.h"

namespace pianino {
namespace {

using ::testing::HasSubstr;

TEST(SessionTest, WhatCannotStartIsReportedAndWhatWasOpenedIsReleased) {
  const engine::testing::TempFolder data;
  Options options;
  options.dataDir = data.path();
  options.headless = false;  // the tests' video driver is the offscreen one: no display
  {
    const auto session = Session::Open(options);
    ASSERT_FALSE(session);
    EXPECT_EQ(session.error().category, engine::Error::Category::Io);
    // VideoSubsystem::Start puts this hint in its error both when neither DISPLAY nor
    // WAYLAND_DISPLAY is set and when SDL came up with the offscreen driver, so the check does not
    // depend on those variables.
    EXPECT_THAT(session.error().message, HasSubstr("--headless"));
  }
  // The failed attempt leaves nothing half-open in the way of the next one.
  options.headless = true;
  options.scene = *FindScene("UiGallery");
  const auto session = Session::Open(options);
  ASSERT_TRUE(session) << session.error().message;
  EXPECT_NE(session.value()->window(), nullptr);
  EXPECT_NE(session.value()->renderer(), nullptr);
}

TEST(SessionTest, ASecondInstanceOnTheSameDataFolderRefusesToStartAndSaysWhy) {
  const engine::testing::TempFolder data;
  engine::testing::OtherLockHolder first(data.path());
  ASSERT_TRUE(first.held());
  Options options;
  options.dataDir = data.path();
  options.headless = true;
  options.scene = *FindScene("UiGallery");
  {
    const auto session = Session::Open(options);
    ASSERT_FALSE(session);
    EXPECT_THAT(session.error().message,
                HasSubstr("another Pianino (process " + std::to_string(first.pid()) +
                          ") is running with the data folder " + data.path().string()));
    EXPECT_THAT(session.error().message, HasSubstr("--data-dir"));
  }
  // Nothing but the holder changes before the retry, so the refusal must have hung on the living
  // process.
  first.Kill();
  EXPECT_TRUE(Session::Open(options)) << "once the first has ended";
}

}  // namespace
}  // namespace pianino
