#pragma once
// The headless driver's script language: one command a line, words separated by blanks, a word
// with blanks in double quotes (\" and \\ inside), "#" at the start of a word begins a comment
// (so a name like btn_c# keeps its sign). Which commands there are, and what each takes, is the
// driver's table (headless_driver.h).

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pianino {

struct Command {
  std::string name;
  std::vector<std::string> arguments;
  std::string rest;  // the line after the command word, for echo
};

// The command's words, nothing for a blank or comment line, or what is wrong with the line.
std::variant<std::monostate, Command, std::string> ParseScriptLine(std::string_view line);

}  // namespace pianino
