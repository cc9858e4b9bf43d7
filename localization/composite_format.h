#pragma once
// Composite formats as the tables write them: "{0}", "{1}", ... stand for the arguments, "{{" and
// "}}" for braces. An item that names no argument, or is not closed, stays as written.

#include <string>
#include <vector>

namespace pianino {

std::string FormatText(const std::string& format, const std::vector<std::string>& arguments);

}  // namespace pianino
