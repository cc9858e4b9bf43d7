#pragma once
// An open C file that closes itself, and the error of the last failed file call, for the
// recording's files.

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

namespace pianino {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

inline std::error_code LastFileError() {
  return {errno, std::generic_category()};
}

}  // namespace pianino
