/*
 * Picks between a table's text and the text built into the code, initializing the localizator on
 * first use. The other two functions end in the two-argument TextFor, so they share its fallback.
 */
#include "localization/text_for.h"

#include "localization/composite_format.h"
#include "localization/internal/line_breaks.h"
#include "localization/localizator.h"

namespace pianino {

std::string TextFor(std::string_view key, std::string_view builtIn) {
  if (!Localizator::IsInited()) Localizator::Init();
  const std::string name(key);
  return Localizator::HasString(name) ? internal::WithLineBreaks(Localizator::GetString(name))
                                      : std::string(builtIn);
}

std::string TranslationOf(std::string_view key, std::string_view english) {
  if (!Localizator::IsInited()) Localizator::Init();
  const std::string name(key);
  // Line breaks are converted before comparing, since `english` holds real ones.
  const bool translatesIt =
      Localizator::HasString(name, SystemLanguage::English) &&
      internal::WithLineBreaks(Localizator::GetString(name, SystemLanguage::English)) == english;
  return translatesIt ? TextFor(key, english) : std::string(english);
}

std::string TextFor(std::string_view key, std::string_view builtInFormat,
                    const std::vector<std::string>& arguments) {
  // Arguments go in last, so a backslash and n inside an argument is not turned into a line break.
  return FormatText(TextFor(key, builtInFormat), arguments);
}

}  // namespace pianino
