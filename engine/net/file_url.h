#pragma once
// The file:// address of a local file, percent-encoded, so that a folder with a space, "#" or
// "%" in its name still reads.

#include <filesystem>
#include <string>

namespace engine {

// Empty (logged) when the path cannot be made into an address.
std::string FileUrl(const std::filesystem::path& absolutePath);

}  // namespace engine
