#include "app/help.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace pianino {
namespace {

using ::testing::HasSubstr;

TEST(HelpTest, ListsTheFlagsTheScriptCommandsAndTheComputerKeys) {
  const std::string help = HelpText();
  EXPECT_THAT(help, HasSubstr("\n  --scene NAME|INDEX       start in this scene"));
  EXPECT_THAT(help, HasSubstr("\n  click PATH               the mouse goes down and up on PATH"));
  // The instrument's own map, read off it: the lower row, then the upper one.
  EXPECT_THAT(help, HasSubstr("\n  Z S X D C V G B H N J M  the left octave"));
  EXPECT_THAT(help, HasSubstr("\n  Q 2 W 3 E R 5 T 6 Y 7 U  the right octave"));
  EXPECT_THAT(help, HasSubstr("\n  Left, Right "));
  EXPECT_THAT(help, HasSubstr("\n  Down, Up "));
}

TEST(HelpTest, ALongEntryContinuesInItsColumn) {
  EXPECT_EQ(HelpLine("--flag X", "first\nsecond"),
            "  --flag X                 first\n"
            "                           second\n");
  EXPECT_EQ(HelpLine("a-head-longer-than-the-column", "help"),
            "  a-head-longer-than-the-column help\n");
}

}  // namespace
}  // namespace pianino
