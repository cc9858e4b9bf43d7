#pragma once
// The tables write a line break as the two characters backslash and n.

#include <string>

namespace pianino::internal {

std::string WithLineBreaks(std::string text);

}  // namespace pianino::internal
