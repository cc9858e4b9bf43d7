#pragma once
// Random (version 4) identifiers as 36 lower-case hyphenated characters: libuuid on the desktop,
// the browser's random source in a page (web/guid.cpp).

#include <string>

namespace pianino {

std::string NewGuid();
// Whether `text` is one such identifier, in either case.
bool IsGuid(const std::string& text);

}  // namespace pianino
