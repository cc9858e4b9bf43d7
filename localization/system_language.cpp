/*
 * Converts between SystemLanguage and its English name through one table in which a name's
 * position is the enumerator's value. NameOf indexes the table directly, while LanguageNamed
 * searches it from the front and casts the found position back, so the two undo each other as long
 * as table and enumeration keep the same order.
 */
#include "localization/system_language.h"

#include <array>

namespace pianino {

namespace {

// In the enumeration's order.
constexpr std::array<std::string_view, 43> kNames{"Afrikaans",
                                                  "Arabic",
                                                  "Basque",
                                                  "Belarusian",
                                                  "Bulgarian",
                                                  "Catalan",
                                                  "Chinese",
                                                  "Czech",
                                                  "Danish",
                                                  "Dutch",
                                                  "English",
                                                  "Estonian",
                                                  "Faroese",
                                                  "Finnish",
                                                  "French",
                                                  "German",
                                                  "Greek",
                                                  "Hebrew",
                                                  "Hungarian",
                                                  "Icelandic",
                                                  "Indonesian",
                                                  "Italian",
                                                  "Japanese",
                                                  "Korean",
                                                  "Latvian",
                                                  "Lithuanian",
                                                  "Norwegian",
                                                  "Polish",
                                                  "Portuguese",
                                                  "Romanian",
                                                  "Russian",
                                                  "SerboCroatian",
                                                  "Slovak",
                                                  "Slovenian",
                                                  "Spanish",
                                                  "Swedish",
                                                  "Thai",
                                                  "Turkish",
                                                  "Ukrainian",
                                                  "Vietnamese",
                                                  "ChineseSimplified",
                                                  "ChineseTraditional",
                                                  "Unknown"};
// Unknown comes last with value 42, so 42 + 1 must equal the table's 43 entries. An enumerator
// inserted before Unknown without enlarging the table stops the build here. Only the count is
// compared: two swapped names would still compile and make both functions answer wrongly.
static_assert(kNames.size() == static_cast<std::size_t>(SystemLanguage::Unknown) + 1);

}  // namespace

std::string_view NameOf(SystemLanguage language) {
  // The index is not range-checked, so the argument must be a declared enumerator. The view refers
  // to a string literal and stays valid for the whole run.
  return kNames[static_cast<std::size_t>(language)];
}

std::optional<SystemLanguage> LanguageNamed(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    // Case counts: "German" is found at 15 and returned as German, while "german" matches nothing.
    // "Unknown" is an entry like the others and gives Unknown, not an empty result.
    if (kNames[i] == name) return static_cast<SystemLanguage>(i);
  }
  return std::nullopt;
}

}  // namespace pianino
