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
  SettingsStore::Open(file);
  SettingsStore::SetInt("lostRec", 3);
  SettingsStore::SetFloat("timeRec_2", 65.4f);
  SettingsStore::SetString("nameRec_2", "Record 01-02-03_04-05-06 «ü»");
  SettingsStore::SetInt("lostRec", 4);
  SettingsStore::SetString("gone", "x");
  SettingsStore::DeleteKey("gone");
  // No Save and no orderly close: every write must already be in the file.
  SettingsStore::Open(file);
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

TEST_F(SettingsStoreTest, CorruptFileIsMovedAsideAndStoreStartsFresh) {
  folder.Write("settings.db", std::string(4096, '\x5a'));
  testing::LogCapture log;
  SettingsStore::Open(file);
  ASSERT_EQ(log.Messages(LogType::Error).size(), 1u);
  EXPECT_THAT(log.Messages(LogType::Error)[0], ::testing::HasSubstr("moved aside"));
  SettingsStore::SetInt("fresh", 1);
  SettingsStore::Open(file);
  EXPECT_EQ(SettingsStore::GetInt("fresh"), 1);
  int aside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    if (entry.path().filename().string().starts_with("settings.db.corrupt-")) ++aside;
  }
  EXPECT_EQ(aside, 1) << "the unreadable file is kept for inspection";
}

}  // namespace
}  // namespace engine
