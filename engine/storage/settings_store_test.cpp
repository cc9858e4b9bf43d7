#include "engine/storage/settings_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/testing/log_capture.h"
#include "engine/storage/testing/temp_folder.h"

namespace engine {
namespace {

class SettingsStoreTest : public ::testing::Test {
 protected:
  void TearDown() override { SettingsStore::Close(); }
  testing::TempFolder folder;
  std::filesystem::path file = folder / "settings.db";
};

TEST_F(SettingsStoreTest, ValuesPersistAcrossReopen) {
  ASSERT_TRUE(SettingsStore::Open(file));
  SettingsStore::SetInt("lostRec", 3);
  SettingsStore::SetFloat("timeRec_2", 65.4f);
  SettingsStore::SetString("nameRec_2", "Record 01-02-03_04-05-06 «ü»");
  SettingsStore::SetInt("lostRec", 4);
  SettingsStore::SetString("gone", "x");
  SettingsStore::DeleteKey("gone");
  // No Save and no orderly close: every write must already be in the file.
  ASSERT_TRUE(SettingsStore::Open(file));
  EXPECT_EQ(SettingsStore::GetInt("lostRec"), 4);
  EXPECT_FLOAT_EQ(SettingsStore::GetFloat("timeRec_2"), 65.4f);
  EXPECT_EQ(SettingsStore::GetString("nameRec_2"), "Record 01-02-03_04-05-06 «ü»");
  EXPECT_FALSE(SettingsStore::HasKey("gone"));
  EXPECT_EQ(
      SettingsStore::DumpJson(),
      R"({"lostRec":4,"nameRec_2":"Record 01-02-03_04-05-06 «ü»","timeRec_2":65.4000015258789})");
}

TEST_F(SettingsStoreTest, ReadingAnotherTypeGivesTheDefault) {
  SettingsStore::SetInt("count", 7);
  SettingsStore::SetFloat("ratio", 0.5f);
  SettingsStore::SetString("name", "12");
  EXPECT_EQ(SettingsStore::GetString("count", "none"), "none");
  EXPECT_FLOAT_EQ(SettingsStore::GetFloat("count", -1.0f), -1.0f);
  EXPECT_EQ(SettingsStore::GetInt("ratio", -1), -1);
  EXPECT_EQ(SettingsStore::GetInt("name", -1), -1);
  EXPECT_EQ(SettingsStore::GetInt("missing", 42), 42);
  EXPECT_TRUE(SettingsStore::HasKey("count"));
  SettingsStore::SetString("count", "now text");
  EXPECT_EQ(SettingsStore::GetInt("count", -1), -1) << "a rewrite changes the stored type";
}

TEST_F(SettingsStoreTest, KeysAndValuesAreDataNotSql) {
  const std::string hostile = "x'); DROP TABLE settings; --";
  SettingsStore::SetString(hostile, hostile);
  SettingsStore::SetInt("kept", 1);
  EXPECT_EQ(SettingsStore::GetString(hostile), hostile);
  EXPECT_EQ(SettingsStore::GetInt("kept"), 1);
  SettingsStore::DeleteAll();
  EXPECT_FALSE(SettingsStore::HasKey("kept"));
}

TEST_F(SettingsStoreTest, KeysStartingWithAPrefixComeInKeyOrder) {
  for (const char* key : {"stateRecord_2", "stateRecord_10", "nameRec_2", "stateRecord", "state",
                          "stateRecord_%", "xstateRecord_3"}) {
    SettingsStore::SetInt(key, 1);
  }
  EXPECT_THAT(SettingsStore::KeysStartingWith("stateRecord_"),
              ::testing::ElementsAre("stateRecord_%", "stateRecord_10", "stateRecord_2"));
  EXPECT_THAT(SettingsStore::KeysStartingWith("none"), ::testing::IsEmpty());
}

int FilesMovedAside(const std::filesystem::path& folder) {
  int aside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) ++aside;
  }
  return aside;
}

TEST_F(SettingsStoreTest, CorruptFileIsMovedAsideAndStoreStartsFresh) {
  folder.Write("settings.db", std::string(4096, '\x5a'));
  testing::LogCapture log;
  const auto opened = SettingsStore::Open(file);
  ASSERT_TRUE(opened.ok()) << opened.error().message;
  ASSERT_TRUE(opened->has_value());
  EXPECT_EQ((*opened)->why, "file is not a database");
  EXPECT_TRUE(std::filesystem::exists((*opened)->movedTo));
  EXPECT_EQ((*opened)->movedTo.parent_path(), folder.path());
  EXPECT_THAT(log.All(), ::testing::IsEmpty()) << "the caller logs, not the store";
  SettingsStore::SetInt("fresh", 1);
  const auto reopened = SettingsStore::Open(file);
  ASSERT_TRUE(reopened.ok());
  EXPECT_FALSE(reopened->has_value()) << "a healthy store is left where it is";
  EXPECT_EQ(SettingsStore::GetInt("fresh"), 1);
  EXPECT_EQ(FilesMovedAside(folder.path()), 1) << "the unreadable file is kept for inspection";
}

TEST_F(SettingsStoreTest, AnUnusablePlaceFailsWithWhatFailedMovesNothingAndKeepsSettingsInMemory) {
  struct Case {
    std::filesystem::path file;
    std::string message;
  };
  folder.Write("plain_file", "not a folder");
  std::filesystem::create_directory(folder / "folder_named_settings.db");
  const Case cases[] = {
      {folder / "plain_file" / "settings.db",
       "settings store " + (folder / "plain_file" / "settings.db").string() +
           ": cannot create the folder " + (folder / "plain_file").string() + ": "},
      {folder / "folder_named_settings.db",
       "settings store " + (folder / "folder_named_settings.db").string() + ": "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    testing::LogCapture log;
    const auto opened = SettingsStore::Open(c.file);
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.error().category, Error::Category::Io);
    EXPECT_THAT(opened.error().message, ::testing::StartsWith(c.message));
    EXPECT_GT(opened.error().message.size(), c.message.size()) << "the reason follows";
    EXPECT_THAT(opened.error().message, ::testing::Not(::testing::HasSubstr("moved")));
    EXPECT_THAT(log.All(), ::testing::IsEmpty());
    EXPECT_EQ(FilesMovedAside(folder.path()), 0);
    SettingsStore::SetInt("kept", 5);
    EXPECT_EQ(SettingsStore::GetInt("kept"), 5) << "the store works in memory";
  }
}

}  // namespace
}  // namespace engine
