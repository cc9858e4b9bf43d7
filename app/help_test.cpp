#include "app/help.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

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
  EXPECT_THAT(help, HasSubstr("\n  Down, Up                 switch to the other octave\n"));
  EXPECT_THAT(help, HasSubstr("by their place on the\nkeyboard whatever its layout"));
  EXPECT_THAT(help, HasSubstr("the bottom letter row\n"));
}

// What --licenses prints is the notice file the install puts beside the program, as it is now.
TEST(HelpTest, TheLicencesAreTheNoticeFile) {
  std::ifstream file(PIANINO_NOTICE_FILE);
  ASSERT_TRUE(file) << PIANINO_NOTICE_FILE;
  std::ostringstream notice;
  notice << file.rdbuf();
  EXPECT_EQ(LicensesText(), notice.str());
  EXPECT_THAT(HelpText(), HasSubstr("\n  --licenses "));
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
