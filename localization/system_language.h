#pragma once
// SystemLanguage: the languages a device can report, written by their English names in the
// localization files and in the stored debug language.

#include <optional>
#include <string>
#include <string_view>

namespace pianino {

enum class SystemLanguage {
  Afrikaans,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
  ChineseSimplified,
  ChineseTraditional,
  Unknown,
};

std::string_view NameOf(SystemLanguage language);
// The language of that exact name; nothing for any other text.
std::optional<SystemLanguage> LanguageNamed(std::string_view name);

}  // namespace pianino
