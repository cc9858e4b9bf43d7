#include "engine/storage/data_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/platform/log.h"

namespace engine {

namespace {

// The home folder: $HOME, else the password database's entry of the user, else none.
std::optional<std::filesystem::path> HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home);
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir && *found->pw_dir) {
    return std::filesystem::path(found->pw_dir);
  }
  return std::nullopt;
}

// Makes every missing level of `folder` open to its owner only.
std::error_code MakeFolders(const std::filesystem::path& folder) {
  std::filesystem::path level;
  for (const std::filesystem::path& part : folder) {
    level /= part;
    // The root always exists; a page's file system answers a mkdir of it with EINVAL.
    if (level == level.root_path()) continue;
    if (::mkdir(level.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
      return std::error_code(errno, std::generic_category());
    }
  }
  return {};
}

// The folder holds the player's recordings and install id: one that an earlier version made
// open to everyone is closed to all but its owner.
void ClosePrivateFolder(const std::filesystem::path& folder) {
  using std::filesystem::perms;
  std::error_code error;
  const perms now = std::filesystem::status(folder, error).permissions();
  if (error || (now & (perms::group_all | perms::others_all)) == perms::none) return;
  std::filesystem::permissions(folder, now & perms::owner_all,
                               std::filesystem::perm_options::replace, error);
  if (error) {
    Log::Warning("the private data folder " + folder.string() +
                 " is open to other users and cannot be closed: " + error.message());
  }
}

struct Folders {
  std::filesystem::path read_only;
  std::filesystem::path private_data;
};

Folders& folders() {
  static Folders folders;
  return folders;
}

}  // namespace

std::filesystem::path DataFolders::DefaultPrivateData() {
  // A relative path is no base directory by the XDG rules, and is ignored.
  if (const char* data_home = std::getenv("XDG_DATA_HOME");
      data_home && std::filesystem::path(data_home).is_absolute()) {
    return std::filesystem::path(data_home) / "pianino";
  }
  if (const auto home = HomeFolder()) return *home / ".local" / "share" / "pianino";
  // No home at all: a folder of this user's own, never one that every user shares.
  return std::filesystem::temp_directory_path() / ("pianino-" + std::to_string(::getuid()));
}

const std::filesystem::path& DataFolders::readOnly() {
  return folders().read_only;
}

void DataFolders::SetReadOnly(std::filesystem::path folder) {
  folders().read_only = std::move(folder);
}

const std::filesystem::path& DataFolders::privateData() {
  if (folders().private_data.empty()) UseDefaultPrivateData();
  return folders().private_data;
}

void DataFolders::UseDefaultPrivateData() {
  SetPrivateData(DefaultPrivateData());
  ClosePrivateFolder(folders().private_data);
}

void DataFolders::SetPrivateData(std::filesystem::path folder) {
  std::error_code error = MakeFolders(folder);
  if (error) {
    Log::Error("cannot create the private data folder " + folder.string() + ": " + error.message());
  }
  const std::filesystem::path absolute = std::filesystem::weakly_canonical(folder, error);
  folders().private_data = error ? folder : absolute;
}

bool DataFolders::IsInsidePrivateData(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
  if (error) return false;
  const std::filesystem::path& base = privateData();
  // Compares whole components, not characters: against base /d/data, the path /d/database.wav
  // already differs at the second one. The base must be used up, with something left over, so the
  // folder itself is not inside.
  auto [base_end, _] = std::mismatch(base.begin(), base.end(), resolved.begin(), resolved.end());
  return base_end == base.end() && resolved != base;
}

}  // namespace engine
