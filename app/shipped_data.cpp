/*
 * Derives the data folders from the executable's path: the install layout is tried first, and the
 * marker file is read only if that folder is absent. Failures come back as Io or Format errors for
 * the caller to report.
 */
#include "app/shipped_data.h"

#include <fstream>
#include <string>
#include <system_error>

namespace pianino {

namespace {

using engine::Error;

// The marker's lines: "resources=FOLDER" for each resource root in order, "app-data=FOLDER".
engine::Result<ShippedData> ReadMarker(const std::filesystem::path& marker) {
  std::ifstream file(marker);
  if (!file) return Error{Error::Category::Io, "cannot read " + marker.string()};
  ShippedData data;
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    const std::size_t equals = line.find('=');
    // Without '=', equals is npos and the whole line becomes the key with an empty value, which
    // ends in the Format error below unless the line is blank. Only the first '=' splits, so
    // "app-data=/a=b" gives "/a=b".
    const std::string key = line.substr(0, equals);
    const std::string value = equals == std::string::npos ? "" : line.substr(equals + 1);
    if (key == "resources" && !value.empty()) {
      data.resources.emplace_back(value);
    } else if (key == "app-data" && !value.empty()) {
      // A repeated app-data line replaces the earlier one, while resources lines add up in file
      // order, which is their search order.
      data.appData = value;
    } else if (!line.empty()) {
      return Error{Error::Category::Format,
                   marker.string() + ":" + std::to_string(number) +
                       ": wants resources=FOLDER or app-data=FOLDER, not " + line};
    }
  }
  if (data.appData.empty() || data.resources.empty()) {
    return Error{Error::Category::Format,
                 marker.string() + " names no app-data folder or no resources folder"};
  }
  return data;
}

}  // namespace

engine::Result<ShippedData> FindShippedData(const std::filesystem::path& program) {
  if (program.empty()) {
    return Error{Error::Category::Io, "no data folder: the system does not say where pianino lies"};
  }
  const std::filesystem::path folder = program.parent_path();
  // For /opt/p/bin/pianino this gives /opt/p/share/pianino. The ".." is removed from the text
  // alone, without asking the file system.
  const std::filesystem::path installed = (folder / ".." / "share" / "pianino").lexically_normal();
  std::error_code error;
  // With the error_code overload, a folder that cannot be examined counts as absent instead of
  // throwing.
  if (std::filesystem::is_directory(installed, error)) {
    return ShippedData{installed, {installed / "Resources"}};
  }
  const std::filesystem::path marker = folder / kBuildDataMarker;
  if (std::filesystem::exists(marker, error)) return ReadMarker(marker);
  return Error{Error::Category::Io,
               "no data folder: looked for " + installed.string() + " (an install's) and " +
                   marker.string() +
                   " (a build's); install pianino again or run it from its build"};
}

std::filesystem::path RunningProgram() {
#ifdef __EMSCRIPTEN__
  // A page's files are laid out as an install (web/data.cmake), the program in its bin/.
  return "/pianino/bin/pianino";
#else
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : program;
#endif
}

}  // namespace pianino
