/*
 * Checks the naming functions against tables of input and expected text, and the search for a free
 * name against real files in a temporary folder. The tables run in loops under SCOPED_TRACE, so a
 * failure tells which entry it came from. The free-name test builds up step by step, with later
 * checks relying on the files written before them.
 */
#include "recording/record_name.h"

#include <gtest/gtest.h>

#include "engine/storage/testing/temp_folder.h"

namespace pianino {
namespace {

// Takes calendar values and stores them as std::tm counts them, years from 1900 and months from 0:
// 2003 and 1 become 103 and 0. The weekday and day of the year stay 0, as the name's format does
// not read them.
std::tm At(int year, int month, int day, int hour, int minute, int second) {
  std::tm time{};
  time.tm_year = year - 1900;
  time.tm_mon = month - 1;
  time.tm_mday = day;
  time.tm_hour = hour;
  time.tm_min = minute;
  time.tm_sec = second;
  return time;
}

TEST(RecordNameTest, DefaultNameUsesTheTwelveHourClock) {
  struct Case {
    std::tm time;
    const char* name;
  };
  for (const Case& c : {
           Case{At(2003, 1, 2, 4, 5, 6), "Record 01-02-03_04-05-06"},
           Case{At(2026, 12, 20, 15, 46, 12), "Record 12-20-26_03-46-12"},
           Case{At(2026, 12, 20, 0, 0, 0), "Record 12-20-26_12-00-00"},
           Case{At(2026, 12, 20, 12, 30, 59), "Record 12-20-26_12-30-59"},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DefaultRecordName(c.time), c.name);
  }
}

TEST(RecordNameTest, CorrectTrackNameDropsForbiddenCharactersAndJoinsWords) {
  struct Case {
    const char* name;
    const char* corrected;
  };
  for (const Case& c : {
           Case{"Record 01-02-03_04-05-06", "Record_01-02-03_04-05-06"},
           Case{"a\\b/c:d*e?f!g\"h<i>j|k", "abcdefghijk"},
           Case{" two  spaces ", "_two__spaces_"},
           Case{"Ünï 名前", "Ünï_名前"},
           Case{"", ""},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CorrectTrackName(c.name), c.corrected);
  }
}

TEST(RecordNameTest, FreeNameCountsOnPastTheRecordingsThatExist) {
  engine::testing::TempFolder folder;
  EXPECT_EQ(FreeRecordName(folder.path(), "take"), "take");
  folder.Write("take.txt", "not a recording");
  EXPECT_EQ(FreeRecordName(folder.path(), "take"), "take");
  // An empty file is enough, since only its existence counts.
  folder.Write("take.wav", "");
  EXPECT_EQ(FreeRecordName(folder.path(), "take"), "take_2");
  folder.Write("take_2.wav", "");
  EXPECT_EQ(FreeRecordName(folder.path(), "take"), "take_3");
}

TEST(RecordNameTest, CleanRecordNameKeepsWholeCharactersAndDropsWhatCannotShow) {
  std::string longCyrillic;
  for (int i = 0; i < 50; ++i) longCyrillic += "\u0416";  // two bytes each
  struct Case {
    std::string typed;
    std::string clean;
  };
  // Some literals are split because a hex escape takes in every hex digit after it: unsplit, \x01b
  // would be the one character 0x1B. With "x" in front, 1 + 39 * 2 = 79 bytes fit and one more
  // letter would make 81, hence 78 bytes of Cyrillic.
  const Case cases[] = {
      {"Evening take", "Evening take"},
      {"  both ends  ", "both ends"},
      {"a\x01"
       "b\x1f"
       "c\x7f"
       "d",
       "abcd"},
      {"bad \xff\xfe byte", "bad  byte"},
      {"cut \xe2\x82", "cut"},  // a character cut short at the end
      {"\xc0\xaf"
       "slash",
       "slash"},  // an over-long form of "/"
      {std::string(100, 'x'), std::string(kLongestRecordName, 'x')},
      {longCyrillic, longCyrillic.substr(0, kLongestRecordName)},
      {"x" + longCyrillic, "x" + longCyrillic.substr(0, kLongestRecordName - 2)},
      {" \t ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(CleanRecordName(c.typed), c.clean);
  }
}

}  // namespace
}  // namespace pianino
