/*
 * Holds the two folder paths in one static pair and answers whether a path lies in the private
 * one. The private folder is created and resolved when it is set, or on its first read from a
 * default taken from the environment, so the inside check compares two resolved paths.
 */
#include "engine/storage/data_folders.h"

#include <cstdlib>
#include <system_error>

#include "engine/platform/log.h"

namespace engine {

namespace {

std::filesystem::path DefaultPrivateData() {
  if (const char* data_home = std::getenv("XDG_DATA_HOME"); data_home && *data_home) {
    return std::filesystem::path(data_home) / "pianino";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "pianino";
  }
  return std::filesystem::temp_directory_path() / "pianino";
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

const std::filesystem::path& DataFolders::readOnly() {
  return folders().read_only;
}

void DataFolders::SetReadOnly(std::filesystem::path folder) {
  folders().read_only = std::move(folder);
}

const std::filesystem::path& DataFolders::privateData() {
  if (folders().private_data.empty()) SetPrivateData(DefaultPrivateData());
  return folders().private_data;
}

void DataFolders::SetPrivateData(std::filesystem::path folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    Log::Error("cannot create the private data folder " + folder.string() + ": " + error.message());
  }
  // Resolves symbolic links in the part that exists and normalises the rest; if that fails, the
  // folder is kept as given.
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
