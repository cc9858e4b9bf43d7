#pragma once
// Runs the app headless with a script, its output kept in a log file beside the script.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/result.h"

namespace promo {

// Runs `program` with `arguments` and waits for it; an exit code other than 0 is an error that
// names the log file.
engine::Result<void> RunToEnd(const std::filesystem::path& program,
                              const std::vector<std::string>& arguments,
                              const std::filesystem::path& log);

}  // namespace promo
