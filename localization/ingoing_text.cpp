/*
 * Computes each text on demand by asking the nested ingoing texts first, so a tree of them
 * resolves from the leaves up through FormatText and Localizator.
 */
#include "localization/ingoing_text.h"

#include <cstdio>

#include "localization/composite_format.h"
#include "localization/localizator.h"

namespace pianino {

namespace {

// A null part counts as empty text, so later arguments keep their numbers.
std::string TextOf(const IngoingTextPtr& ingoing) {
  return ingoing ? ingoing->Text() : std::string();
}

}  // namespace

std::string IngoingLocalize::Text() const {
  return Localizator::GetString(key);
}

std::string IngoingFormatedText::Text() const {
  std::vector<std::string> arguments;
  arguments.reserve(inputTexts.size());
  for (const IngoingTextPtr& input : inputTexts) arguments.push_back(TextOf(input));
  return FormatText(TextOf(formatedText), arguments);
}

std::string IngoingColor::Text() const {
  // Six hex digits and the terminator; a byte of 10 prints as 0A.
  char hex[7];
  std::snprintf(hex, sizeof hex, "%02X%02X%02X", engine::Color::Byte(color.r),
                engine::Color::Byte(color.g), engine::Color::Byte(color.b));
  return FormatText(COLOR_TAG, {hex, TextOf(abstractIngoingText)});
}

}  // namespace pianino
