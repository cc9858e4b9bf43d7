#pragma once
// The case options of the localized text components, for every script the tables use.

#include <string>

namespace pianino {

struct TextCase {
  bool upperText = false;     // the whole text in upper case
  bool firstToUpper = false;  // then: lower case with the first character in upper case
};

std::string Apply(const TextCase& options, std::string text);

}  // namespace pianino
