/*
 * Tests the settings store through its public calls, mostly against a real file in a temporary
 * folder. They reopen the file to see what was kept, damage it to see it renamed, and take away
 * write access to see changes stay in memory. The store is one static object shared by all tests,
 * so the fixture closes it after each. Tests that never call Open run on the store in memory.
 */
#include "engine/storage/settings_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "engine/platform/testing/log_capture.h"
#include "engine/storage/testing/read_only_folder.h"
#include "engine/storage/testing/temp_folder.h"

namespace engine {
namespace {

class SettingsStoreTest : public ::testing::Test {
 protected:
  // Runs before the members are destroyed, so the database is closed before its folder goes, and
  // no values leak into the next test.
  void TearDown() override { SettingsStore::Close(); }
  testing::TempFolder folder;
  // Built from `folder`, which must therefore be declared above it.
  std::filesystem::path file = folder / "settings.db";
};

TEST_F(SettingsStoreTest, ValuesPersistAcrossReopen) {
  ASSERT_TRUE(SettingsStore::Open(file));
  SettingsStore::SetInt("lostRec", 3);
  SettingsStore::SetFloat("timeRec_2", 65.4f);
  SettingsStore::SetString("nameRec_2", "Record 01-02-03_04-05-06 «ü»");
  // The second write to this key must replace the first, not add a row.
  SettingsStore::SetInt("lostRec", 4);
  SettingsStore::SetString("gone", "x");
  SettingsStore::DeleteKey("gone");
  // No Save and no orderly close: every write must already be in the file.
  ASSERT_TRUE(SettingsStore::Open(file));
  EXPECT_EQ(SettingsStore::GetInt("lostRec"), 4);
  EXPECT_FLOAT_EQ(SettingsStore::GetFloat("timeRec_2"), 65.4f);
  EXPECT_EQ(SettingsStore::GetString("nameRec_2"), "Record 01-02-03_04-05-06 «ü»");
  EXPECT_FALSE(SettingsStore::HasKey("gone"));
  // The dump shows the float as the double it is stored as: the float nearest 65.4 is
  // 65.4000015258789. Keys come out sorted, not in the order they were set.
  EXPECT_EQ(
      SettingsStore::DumpJson(),
      R"({"lostRec":4,"nameRec_2":"Record 01-02-03_04-05-06 «ü»","timeRec_2":65.4000015258789})");
}

TEST_F(SettingsStoreTest, ADumpOfTextInAnotherEncodingHasReplacementCharacters) {
  // A lone 0xE9 is no complete UTF-8 sequence, so the dump shows U+FFFD (EF BF BD) in its place,
  // while the valid pair C3 A9 passes unchanged.
  SettingsStore::SetString("nameRec_1", "caf\xE9");
  SettingsStore::SetString("ok", "\xC3\xA9");
  EXPECT_EQ(SettingsStore::DumpJson(), "{\"nameRec_1\":\"caf\xEF\xBF\xBD\",\"ok\":\"\xC3\xA9\"}");
  EXPECT_EQ(SettingsStore::GetString("nameRec_1"), "caf\xE9") << "the stored bytes are kept";
}

TEST_F(SettingsStoreTest, ReadingAnotherTypeGivesTheDefault) {
  SettingsStore::SetInt("count", 7);
  SettingsStore::SetFloat("ratio", 0.5f);
  // Text made of digits, to show that it is not converted when read as an integer.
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
  // Would end the statement and drop the table if keys or values were pasted into the SQL; as
  // bound parameters they stay plain text.
  const std::string hostile = "x'); DROP TABLE settings; --";
  SettingsStore::SetString(hostile, hostile);
  SettingsStore::SetInt("kept", 1);
  EXPECT_EQ(SettingsStore::GetString(hostile), hostile);
  EXPECT_EQ(SettingsStore::GetInt("kept"), 1);
  SettingsStore::DeleteAll();
  EXPECT_FALSE(SettingsStore::HasKey("kept"));
}

TEST_F(SettingsStoreTest, KeysStartingWithAPrefixComeInKeyOrder) {
  // The near misses matter: "stateRecord" lacks the underscore, "xstateRecord_3" has the prefix in
  // the wrong place, and "stateRecord_%" holds a LIKE wildcard.
  for (const char* key : {"stateRecord_2", "stateRecord_10", "nameRec_2", "stateRecord", "state",
                          "stateRecord_%", "xstateRecord_3"}) {
    SettingsStore::SetInt(key, 1);
  }
  // The order is by bytes, not by number: '%' (0x25) sorts before '1' (0x31), and '1' before '2',
  // so 10 comes ahead of 2.
  EXPECT_THAT(SettingsStore::KeysStartingWith("stateRecord_"),
              ::testing::ElementsAre("stateRecord_%", "stateRecord_10", "stateRecord_2"));
  EXPECT_THAT(SettingsStore::KeysStartingWith("none"), ::testing::IsEmpty());
}

// Counts every entry with the marker in its name, so a renamed journal would count as well as the
// database.
int FilesMovedAside(const std::filesystem::path& folder) {
  int aside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) ++aside;
  }
  return aside;
}

TEST_F(SettingsStoreTest, CorruptFileIsMovedAsideAndStoreStartsFresh) {
  // The bytes lack the header every SQLite file begins with, so the file is refused as no database
  // at all.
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
  // The second Open checks that the replacement is itself a healthy file and is not renamed in
  // turn.
  const auto reopened = SettingsStore::Open(file);
  ASSERT_TRUE(reopened.ok());
  EXPECT_FALSE(reopened->has_value()) << "a healthy store is left where it is";
  EXPECT_EQ(SettingsStore::GetInt("fresh"), 1);
  EXPECT_EQ(FilesMovedAside(folder.path()), 1) << "the unreadable file is kept for inspection";
}

// A settings database whose rows were stored in another key order than its table declares:
// every page reads well, so only the full check finds it out.
void WriteRowsOutOfKeyOrder(const std::filesystem::path& file) {
  // NOCASE stores the rows as a, B, c, Session. The schema text is then rewritten without it, and
  // by bytes 'B' (0x42) and 'S' (0x53) belong before 'a' (0x61), so the stored order no longer
  // fits the declared one.
  sqlite3* handle = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &handle), SQLITE_OK);
  for (const char* sql :
       {"CREATE TABLE settings (key TEXT PRIMARY KEY COLLATE NOCASE NOT NULL, "
        "kind INTEGER NOT NULL, value) WITHOUT ROWID",
        "INSERT INTO settings VALUES ('a', 0, 1), ('B', 0, 2), ('c', 0, 3), ('Session', 0, 4)",
        "PRAGMA writable_schema = ON",
        "UPDATE sqlite_schema SET sql = 'CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, "
        "kind INTEGER NOT NULL, value) WITHOUT ROWID' WHERE name = 'settings'"}) {
    EXPECT_EQ(sqlite3_exec(handle, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  }
  // Closing matters: the next connection reads the edited schema afresh.
  sqlite3_close(handle);
}

TEST_F(SettingsStoreTest, RowsOutOfKeyOrderAreFoundAndTheFileIsMovedAside) {
  WriteRowsOutOfKeyOrder(file);
  const auto opened = SettingsStore::Open(file);
  ASSERT_TRUE(opened.ok()) << opened.error().message;
  ASSERT_TRUE(opened->has_value()) << "the file was used as it was";
  EXPECT_THAT((*opened)->why, ::testing::HasSubstr("row not in PRIMARY KEY order"));
  EXPECT_FALSE(SettingsStore::HasKey("Session"));
  // Writing the same key twice and finding one entry after a reopen shows that lookups and the
  // upsert agree in the fresh file.
  SettingsStore::SetInt("Session", 5);
  SettingsStore::SetInt("Session", 6);
  ASSERT_TRUE(SettingsStore::Open(file));
  EXPECT_EQ(SettingsStore::DumpJson(), R"({"Session":6})");
  EXPECT_EQ(FilesMovedAside(folder.path()), 1);
}

TEST_F(SettingsStoreTest, AReadOnlyFolderIsReadAndChangesStayInMemory) {
  ASSERT_TRUE(SettingsStore::Open(file).ok());
  SettingsStore::SetString("uniqueID", "kept");
  SettingsStore::SetInt("Session", 3);
  // Closing the last connection moves the WAL into the database file, so the time taken next
  // belongs to a file that is complete.
  SettingsStore::Close();
  const auto before = std::filesystem::last_write_time(file);
  {
    const testing::ReadOnlyFolder readOnly(folder.path());
    ASSERT_TRUE(readOnly.works());
    const auto opened = SettingsStore::Open(file);
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    EXPECT_FALSE(opened->has_value());
    EXPECT_THAT(SettingsStore::readOnlyBecause(), ::testing::Not(::testing::IsEmpty()));
    EXPECT_EQ(SettingsStore::GetString("uniqueID"), "kept");
    SettingsStore::SetInt("Session", 4);
    SettingsStore::SetInt("new", 1);
    // A checkpoint on the copy must not reach the file either, which the unchanged write time
    // below confirms.
    SettingsStore::Save();
    EXPECT_EQ(SettingsStore::GetInt("Session"), 4);
    EXPECT_EQ(SettingsStore::GetInt("new"), 1);
    // Closes the copy, and with it the changed values, while the folder is still read-only.
    SettingsStore::Close();
  }
  EXPECT_EQ(std::filesystem::last_write_time(file), before);
  ASSERT_TRUE(SettingsStore::Open(file).ok());
  EXPECT_THAT(SettingsStore::readOnlyBecause(), ::testing::IsEmpty());
  // Session is back to 3 and "new" is absent: the changes made on the copy ended with it.
  EXPECT_EQ(SettingsStore::DumpJson(), R"({"Session":3,"uniqueID":"kept"})");
}

TEST_F(SettingsStoreTest, AnUnusablePlaceFailsWithWhatFailedMovesNothingAndKeepsSettingsInMemory) {
  struct Case {
    std::filesystem::path file;
    std::string message;
  };
  // Two different failures: a plain file where the folder should be stops the creation of the
  // folder, and a folder where the database should be stops both the open and the copy.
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
    // The only message with this word comes from a failed rename, so its absence shows that none
    // was tried.
    EXPECT_THAT(opened.error().message, ::testing::Not(::testing::HasSubstr("moved")));
    EXPECT_THAT(log.All(), ::testing::IsEmpty());
    EXPECT_EQ(FilesMovedAside(folder.path()), 0);
    // The failed Open left nothing open, so this write starts a store in memory. The Open of the
    // next case closes it again.
    SettingsStore::SetInt("kept", 5);
    EXPECT_EQ(SettingsStore::GetInt("kept"), 5) << "the store works in memory";
  }
}

}  // namespace
}  // namespace engine
