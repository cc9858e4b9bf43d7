// A page has no libuuid: the 16 bytes come from getentropy (the browser's crypto source), laid
// out as libuuid's random identifiers are.

#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <stdexcept>

#include "startup/guid.h"

namespace pianino {

namespace {

constexpr std::size_t kHyphens[] = {8, 13, 18, 23};

bool IsHyphenAt(std::size_t at) {
  for (const std::size_t hyphen : kHyphens) {
    if (at == hyphen) return true;
  }
  return false;
}

}  // namespace

std::string NewGuid() {
  std::uint8_t id[16];
  if (getentropy(id, sizeof id) != 0)
    throw std::runtime_error("no random source for an identifier");
  id[6] = (id[6] & 0x0F) | 0x40;  // version 4
  id[8] = (id[8] & 0x3F) | 0x80;  // the RFC 4122 variant
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (const std::uint8_t byte : id) {
    if (IsHyphenAt(text.size())) text += '-';
    text += kHex[byte >> 4];
    text += kHex[byte & 0xF];
  }
  return text;
}

bool IsGuid(const std::string& text) {
  if (text.size() != 36) return false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const bool ok =
        IsHyphenAt(at) ? text[at] == '-' : std::isxdigit(static_cast<unsigned char>(text[at])) != 0;
    if (!ok) return false;
  }
  return true;
}

}  // namespace pianino
