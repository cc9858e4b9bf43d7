#pragma once
// The texts of `pianino --help` (the flags, the headless script's commands and the computer
// keys that play the instrument) and of `pianino --licenses`.

#include <string>
#include <string_view>

namespace pianino {

std::string HelpText();

// The text of `pianino --licenses`: the licences and notices of what the program ships, links and
// draws with, as third_party/NOTICE says them.
std::string_view LicensesText();

// One entry of the text: `head` indented, `help` in a column after it, a line break in `help`
// continuing it in that column.
std::string HelpLine(std::string_view head, std::string_view help);

}  // namespace pianino
