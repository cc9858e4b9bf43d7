#pragma once
// An open libsndfile file, closed when it goes, and the error that names a file.

#include <sndfile.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace banks {

struct SndfileCloser {
  void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndfileHandle = std::unique_ptr<SNDFILE, SndfileCloser>;

inline std::runtime_error FileError(const std::filesystem::path& path, const std::string& what) {
  return std::runtime_error(path.string() + ": " + what);
}

}  // namespace banks
