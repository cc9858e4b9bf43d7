// The page has no libcurl: the path is percent-encoded here, every byte but the unreserved ones
// and the slashes, as libcurl's URL encoding does on the desktop.

#include "engine/net/file_url.h"

#include <cctype>

namespace engine {

std::string FileUrl(const std::filesystem::path& absolutePath) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string address = "file://";
  for (const unsigned char c : absolutePath.string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      address += static_cast<char>(c);
    } else {
      address += '%';
      address += kHex[c >> 4];
      address += kHex[c & 0xF];
    }
  }
  return address;
}

}  // namespace engine
