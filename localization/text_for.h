#pragma once
// TextFor: a text that code sets at run time, in the player's language when the tables hold its
// key, otherwise the built-in English text, so that a screen still reads right without tables.
// A table's \n is a line break, as for the localized text components.

#include <string>
#include <string_view>
#include <vector>

namespace pianino {

std::string TextFor(std::string_view key, std::string_view builtIn);
// `english` in the player's language where the tables translate that very text under `key`:
// for texts that a build may set otherwise (a setting), whose translations then no longer fit.
std::string TranslationOf(std::string_view key, std::string_view english);
// The same for a composite format ("Loading {0}%"), filled with `arguments`.
std::string TextFor(std::string_view key, std::string_view builtInFormat,
                    const std::vector<std::string>& arguments);

}  // namespace pianino
