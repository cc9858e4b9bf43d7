#pragma once
// The text of `pianino --help`: the flags, the headless script's commands and the computer
// keys that play the instrument.

#include <string>
#include <string_view>

namespace pianino {

std::string HelpText();

// One entry of the text: `head` indented, `help` in a column after it, a line break in `help`
// continuing it in that column.
std::string HelpLine(std::string_view head, std::string_view help);

}  // namespace pianino
