#pragma once
// The web build's file:// addresses: FileUrl's percent-encoding read back into the path it was
// made of, for GetLocalFile, which reads the file from the page's own file system.

#include <optional>
#include <string>

namespace engine {

// Empty when `url` is no file:// address or holds a broken escape.
std::optional<std::string> PathOfFileUrl(const std::string& url);

}  // namespace engine
