/*
 * Gives a test its own uniquely named directory under the system's temporary folder, with helpers
 * to build paths and write files in it, and ties the directory's life to the object's.
 */
#pragma once
// TempFolder: a fresh folder for one test, removed with everything in it afterwards.

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace engine::testing {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "pianino-test-XXXXXX";
    // mkdtemp overwrites the six X's in place, so it needs a writable buffer, and pattern holds
    // the real name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw std::filesystem::filesystem_error("cannot make a temporary folder", pattern,
                                              std::error_code(errno, std::generic_category()));
    }
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    // The overload taking an error_code does not throw on a file system error, which matters in a
    // destructor.
    std::filesystem::remove_all(path_, ignored);
  }
  // Two copies would share one folder, and the first destroyed would delete it under the other.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& relative) const {
    return path_ / relative;
  }

  // Writes `contents` to `relative`, making the folders on the way.
  std::filesystem::path Write(const std::filesystem::path& relative,
                              const std::string& contents) const {
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the contents are written
    // out before the path is returned.
    std::ofstream(file, std::ios::binary) << contents;
    return file;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace engine::testing
