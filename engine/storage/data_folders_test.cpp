/*
 * Exercises DataFolders on real temporary folders and on environment variables that are put back
 * afterwards. The private folder is one value for the whole process, so a case that depends on it
 * sets it first. The cases cover which paths count as inside it, which modes its levels get, and
 * how the default location is chosen.
 */
#include "engine/storage/data_folders.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/storage/testing/temp_folder.h"

namespace engine {
namespace {

TEST(DataFoldersTest, InsidePrivateDataRejectsEscapes) {
  testing::TempFolder root;
  DataFolders::SetPrivateData(root / "data");
  root.Write("data/Record_1.wav", "");
  root.Write("outside.wav", "");
  std::filesystem::create_symlink(root / "outside.wav", root / "data" / "link.wav");
  struct Case {
    std::filesystem::path path;
    bool inside;
  };
  // Both sides are resolved and then compared part by part. For database.wav the part "data" meets
  // "database.wav" and differs, where a plain string prefix test would let it pass. link.wav
  // resolves to outside.wav, and the folder itself does not count as inside.
  const Case cases[] = {
      {root / "data" / "Record_1.wav", true},
      {root / "data" / "not yet written.wav", true},
      {root / "data" / ".." / "outside.wav", false},
      {root / "data" / "link.wav", false},
      {root / "data", false},
      {root / "database.wav", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    EXPECT_EQ(DataFolders::IsInsidePrivateData(c.path), c.inside);
  }
}

std::filesystem::perms Permissions(const std::filesystem::path& path) {
  return std::filesystem::status(path).permissions();
}

TEST(DataFoldersTest, EveryLevelMadeForTheFolderIsTheOwnersAlone) {
  using std::filesystem::perms;
  testing::TempFolder root;
  // Others must be able to read the root beforehand, or the last check could not show that an
  // existing level keeps its mode.
  std::filesystem::permissions(root.path(), perms::owner_all | perms::group_read |
                                                perms::group_exec | perms::others_read |
                                                perms::others_exec);
  DataFolders::SetPrivateData(root / "share" / "pianino");
  EXPECT_EQ(Permissions(root / "share"), perms::owner_all);
  EXPECT_EQ(Permissions(root / "share" / "pianino"), perms::owner_all);
  EXPECT_EQ(Permissions(root.path()) & perms::others_read, perms::others_read)
      << "a level that was there is left as it was";
}

// Sets an environment variable (or unsets it, given none) for the life of the object.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    // The old value is copied before setenv, which may invalidate the pointer that getenv
    // returned. A variable that was set but empty stays distinct from one that was unset.
    if (const char* was = std::getenv(name)) was_ = was;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedVariable() { was_ ? ::setenv(name_, was_->c_str(), 1) : ::unsetenv(name_); }

 private:
  // Kept as a bare pointer, so the name must outlive the object; the callers pass literals.
  const char* name_;
  std::optional<std::string> was_;
};

TEST(DataFoldersTest, TheDefaultFolderLeftOpenByAnEarlierVersionIsClosedAndAGivenOneIsNot) {
  using std::filesystem::perms;
  testing::TempFolder root;
  const perms open = perms::owner_all | perms::group_read | perms::group_exec | perms::others_read |
                     perms::others_exec;
  for (const char* folder : {"given", "pianino"}) {
    std::filesystem::create_directory(root / folder);
    std::filesystem::permissions(root / folder, open);
  }
  DataFolders::SetPrivateData(root / "given");
  EXPECT_EQ(Permissions(root / "given"), open);
  // Makes the default folder root/pianino, which already exists with mode 0755. Creating it again
  // changes nothing, so the 0700 checked below comes from the closing step that only
  // UseDefaultPrivateData takes.
  const ScopedVariable dataHome("XDG_DATA_HOME", root.path().c_str());
  DataFolders::UseDefaultPrivateData();
  EXPECT_EQ(DataFolders::privateData(), root / "pianino");
  EXPECT_EQ(Permissions(root / "pianino"), perms::owner_all);
}

std::filesystem::path PasswordDatabaseHome() {
  const passwd* entry = ::getpwuid(::getuid());
  return entry ? std::filesystem::path(entry->pw_dir) : std::filesystem::path();
}

TEST(DataFoldersTest, TheDefaultFolderFollowsTheXdgRulesAndNeverASharedOne) {
  struct Case {
    const char* what;
    const char* dataHome;
    const char* home;
    std::filesystem::path folder;
  };
  // A null pointer unsets the variable, while "" sets it to an empty value. These folders need not
  // exist, since DefaultPrivateData only composes a path.
  const Case cases[] = {
      {"XDG_DATA_HOME", "/data/home", "/home/player", "/data/home/pianino"},
      {"a relative XDG_DATA_HOME is ignored", "data/home", "/home/player",
       "/home/player/.local/share/pianino"},
      {"an empty XDG_DATA_HOME is ignored", "", "/home/player",
       "/home/player/.local/share/pianino"},
      {"HOME", nullptr, "/home/player", "/home/player/.local/share/pianino"},
      {"without HOME, the password database's home", nullptr, nullptr,
       PasswordDatabaseHome() / ".local" / "share" / "pianino"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ScopedVariable dataHome("XDG_DATA_HOME", c.dataHome);
    const ScopedVariable home("HOME", c.home);
    EXPECT_EQ(DataFolders::DefaultPrivateData(), c.folder);
  }
}

}  // namespace
}  // namespace engine
