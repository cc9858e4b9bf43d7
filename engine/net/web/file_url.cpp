// FileUrl without libcurl, which the web build does not link: every byte but the unreserved
// characters and the slashes is escaped, as libcurl's URL encoding does.
#include "engine/net/file_url.h"

#include <cctype>
#include <string_view>

#include "engine/net/web/file_path.h"

namespace engine {

namespace {

constexpr std::string_view kScheme = "file://";
constexpr char kHex[] = "0123456789abcdef";

bool KeptAsIs(unsigned char c) {
  return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

}  // namespace

std::string FileUrl(const std::filesystem::path& absolutePath) {
  std::string address(kScheme);
  for (const unsigned char c : absolutePath.string()) {
    if (KeptAsIs(c)) {
      address += static_cast<char>(c);
    } else {
      address += '%';
      address += kHex[c >> 4];
      address += kHex[c & 0xf];
    }
  }
  return address;
}

std::optional<std::string> PathOfFileUrl(const std::string& url) {
  if (!url.starts_with(kScheme)) return std::nullopt;
  std::string path;
  for (std::size_t i = kScheme.size(); i < url.size(); ++i) {
    if (url[i] != '%') {
      path += url[i];
      continue;
    }
    const int high = i + 2 < url.size() ? HexValue(url[i + 1]) : -1;
    const int low = high < 0 ? -1 : HexValue(url[i + 2]);
    if (low < 0) return std::nullopt;
    path += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return path;
}

}  // namespace engine
