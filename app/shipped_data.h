#pragma once
// Where the program finds what it ships, from its own location, so that an installed tree can be
// moved anywhere and no path of the build machine is compiled in: an install's share/pianino
// beside its bin/ folder (the read-only data folder, with the resource tree in Resources/), else
// the build tree that a marker file next to the program names (pianino_build_data_marker).

#include <filesystem>
#include <vector>

#include "engine/base/result.h"

namespace pianino {

struct ShippedData {
  std::filesystem::path appData;                 // the configuration files
  std::vector<std::filesystem::path> resources;  // resource roots; the first holding a path wins
};

// The marker's name, in the program's folder of a build tree.
inline constexpr const char* kBuildDataMarker = "pianino-build-data.txt";

// What `program` (the executable's path) ships; the error names every place it looked in.
engine::Result<ShippedData> FindShippedData(const std::filesystem::path& program);

// The running executable's path; empty if the system does not say.
std::filesystem::path RunningProgram();

}  // namespace pianino
