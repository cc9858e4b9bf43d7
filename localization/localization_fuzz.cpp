// libFuzzer target for the localization tables: any text is read into strings or refused with a
// message naming the file, and every string read formats against any arguments.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "localization/composite_format.h"
#include "localization/internal/loc_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pianino::internal;
  const std::string xml(reinterpret_cast<const char*>(data), size);
  pugi::xml_document document;
  LanguageTags tags;
  Strings strings;
  try {
    ParseLocDocument(document, xml, "fuzz.xml");
    const pugi::xml_node body = BodyOf(document);
    ReadLanguageTags(body, tags);
    AddLines(body, tags, strings);
  } catch (const std::runtime_error& error) {
    if (std::string(error.what()).empty()) std::abort();
    return 0;
  }
  for (const auto& [key, translations] : strings) {
    for (const auto& [language, text] : translations) {
      (void)pianino::FormatText(text, {key, "1", ""});
      (void)pianino::FormatText(text, {});
    }
  }
  // The text itself as a format, for items the tables never hold.
  (void)pianino::FormatText(xml, {"a", "b"});
  return 0;
}
