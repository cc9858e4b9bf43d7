/*
 * Checks the inside test of the private data folder against real files, a symbolic link and paths
 * that only look as if they were inside.
 */
#include "engine/storage/data_folders.h"

#include <gtest/gtest.h>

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
  // A file need not exist to count as inside. The link lies in the folder but resolves to a file
  // beside it, and "database.wav" merely shares its first letters with "data".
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

}  // namespace
}  // namespace engine
