/*
 * Runs the folder lock against a real second process and real file modes. Each case has its own
 * TempFolder because Hold keeps a lock until the process ends, so a reused folder would answer
 * Held from an earlier case.
 */
#include "engine/storage/data_folder_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/storage/testing/other_lock_holder.h"
#include "engine/storage/testing/temp_folder.h"

namespace engine {
namespace {

using Outcome = DataFolderLock::Outcome;

TEST(DataFolderLockTest, OneProcessHoldsAFolderUntilItEnds) {
  testing::TempFolder folder;
  testing::OtherLockHolder other(folder.path());
  ASSERT_TRUE(other.held());
  EXPECT_EQ(DataFolderLock::Hold(folder.path()), Outcome::InUse);
  EXPECT_EQ(DataFolderLock::HolderOf(folder.path()), other.pid());

  other.Kill();
  EXPECT_EQ(DataFolderLock::Hold(folder.path()), Outcome::Held) << "a killed holder frees it";
  EXPECT_EQ(DataFolderLock::HolderOf(folder.path()), ::getpid());
  // weakly_canonical reduces this spelling to the key already held. Opening the file again instead
  // would conflict with this process's own flock and give InUse.
  EXPECT_EQ(DataFolderLock::Hold(folder.path() / "." / ""), Outcome::Held) << "held already";

  // Another process's attempt: an open file of its own.
  const int other_file = ::open((folder / DataFolderLock::kFileName).c_str(), O_RDONLY);
  ASSERT_GE(other_file, 0);
  // An flock belongs to the open file description, not to the process, so a second open is refused
  // even here.
  EXPECT_NE(::flock(other_file, LOCK_EX | LOCK_NB), 0) << "while this process holds it";
  ::close(other_file);
}

TEST(DataFolderLockTest, AFolderThatCannotHoldTheFileIsUnavailable) {
  testing::TempFolder folder;
  EXPECT_EQ(DataFolderLock::Hold(folder / "missing"), Outcome::Unavailable);
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder";
  ::chmod(folder.path().c_str(), 0500);
  // Mode 0500 stops O_CREAT, and the read-only fallback finds no lock file to open.
  EXPECT_EQ(DataFolderLock::Hold(folder.path()), Outcome::Unavailable);
  ::chmod(folder.path().c_str(), 0700);
}

TEST(DataFolderLockTest, TheLockFileIsPrivate) {
  testing::TempFolder folder;
  ASSERT_EQ(DataFolderLock::Hold(folder.path()), Outcome::Held);
  struct stat status {};
  ASSERT_EQ(::stat((folder / DataFolderLock::kFileName).c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace engine
