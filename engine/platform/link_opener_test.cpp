/*
 * Checks that links reach the opener set last, that its result comes back through OpenLink, and
 * that the earlier opener is in force again once the inner scope ends, with no link of the inner
 * one in its list.
 */
#include "engine/platform/platform.h"

#include <gtest/gtest.h>

#include "engine/platform/testing/recorded_links.h"

namespace engine {
namespace {

TEST(LinkOpenerTest, LinksGoToTheOpenerInForceAndTheOneBeforeComesBack) {
  testing::RecordedLinks outer;
  EXPECT_TRUE(Platform::OpenLink("https://example.org/pianino"));
  {
    testing::RecordedLinks failing(false);
    EXPECT_FALSE(Platform::OpenLink("market://details?id=pianino"));
    EXPECT_EQ(failing.links(), (std::vector<std::string>{"market://details?id=pianino"}));
  }
  EXPECT_TRUE(Platform::OpenLink("https://example.org/chords"));
  EXPECT_EQ(outer.links(), (std::vector<std::string>{"https://example.org/pianino",
                                                     "https://example.org/chords"}));
}

}  // namespace
}  // namespace engine
