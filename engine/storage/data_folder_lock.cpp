#include "engine/storage/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>

namespace engine {
namespace {

// The folders whose lock this process holds, each with its open lock file. Never closed: the
// lock goes with the process.
std::map<std::filesystem::path, int>& HeldFolders() {
  static std::map<std::filesystem::path, int> held;
  return held;
}

std::filesystem::path Key(const std::filesystem::path& folder) {
  std::error_code ignored;
  return std::filesystem::weakly_canonical(folder, ignored);
}

}  // namespace

DataFolderLock::Outcome DataFolderLock::Hold(const std::filesystem::path& folder) {
  const std::filesystem::path key = Key(folder);
  if (HeldFolders().contains(key)) return Outcome::Held;
  const std::filesystem::path file = folder / kFileName;
  // Not inherited by programs this one starts, which would keep the folder locked after it.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  // A folder made read-only still locks through the file it has.
  if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Outcome::Unavailable;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    ::close(fd);
    return why == EWOULDBLOCK ? Outcome::InUse : Outcome::Unavailable;
  }
  const std::string pid = std::to_string(::getpid()) + "\n";
  // The id is only for the message: a failure to write it leaves the lock as good.
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
  }
  HeldFolders().emplace(key, fd);
  return Outcome::Held;
}

std::optional<long> DataFolderLock::HolderOf(const std::filesystem::path& folder) {
  std::ifstream file(folder / kFileName);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  long pid = 0;
  const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), pid);
  if (failed != std::errc() || pid <= 0) return std::nullopt;
  return pid;
}

}  // namespace engine
