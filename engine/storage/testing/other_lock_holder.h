#pragma once
// OtherLockHolder: another process, forked for a test, that takes the lock on a data folder and
// keeps it until it is killed, as a second running instance would.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/storage/data_folder_lock.h"

namespace engine::testing {

class OtherLockHolder {
 public:
  explicit OtherLockHolder(const std::filesystem::path& folder) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      const char held = DataFolderLock::Hold(folder) == DataFolderLock::Outcome::Held ? 'y' : 'n';
      [[maybe_unused]] const ssize_t told = ::write(ready[1], &held, 1);
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char held = 'n';
    held_ = ::read(ready[0], &held, 1) == 1 && held == 'y';
    ::close(ready[0]);
  }
  ~OtherLockHolder() { Kill(); }
  bool held() const { return held_; }
  pid_t pid() const { return pid_; }
  // As a crash or SIGKILL would end it.
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool held_ = false;
};

}  // namespace engine::testing
