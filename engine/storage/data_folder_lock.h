#pragma once
// DataFolderLock: one running program per private data folder. The lock is an flock on the file
// ".lock" in the folder, held until the process ends (a killed process loses it at once), so
// that a second instance can tell the folder is in use, and nothing removes what another
// process may still be writing. The file holds the holder's process id, for the message.
// Main thread only.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class DataFolderLock {
 public:
  static constexpr const char* kFileName = ".lock";

  enum class Outcome {
    Held,         // by this process, from now or from before
    InUse,        // another process holds it
    Unavailable,  // the lock file can be neither made nor opened (no such folder, no access)
  };
  // Takes the lock on `folder` for this process unless it holds it already.
  static Outcome Hold(const std::filesystem::path& folder);
  // The process id written by the holder of `folder`'s lock; none when unreadable.
  static std::optional<long> HolderOf(const std::filesystem::path& folder);
};

}  // namespace engine
