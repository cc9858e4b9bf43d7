/*
 * Reads a localization document in steps: ParseLocDocument fills the document, BodyOf finds the
 * body, ReadLanguageTags maps tags to languages, and AddLines uses that map to store translations.
 * The nodes are handles into the document, so it must outlive them.
 */
#include "localization/internal/loc_file.h"

#include <optional>
#include <stdexcept>
#include <vector>

namespace pianino::internal {

namespace {

// Gives a null node when nothing matches; its children are an empty range, so callers loop zero
// times without a check.
pugi::xml_node LastChildNamed(pugi::xml_node parent, const char* name) {
  pugi::xml_node found;
  for (pugi::xml_node child : parent.children(name)) found = child;
  return found;
}

template <typename Range>
std::vector<pugi::xml_node> Reversed(Range range) {
  std::vector<pugi::xml_node> nodes(range.begin(), range.end());
  return {nodes.rbegin(), nodes.rend()};
}

}  // namespace

void ParseLocDocument(pugi::xml_document& document, const std::string& xml,
                      const std::string& name) {
  const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
  if (!parsed) {
    throw std::runtime_error(name + ": " + parsed.description() + " at byte " +
                             std::to_string(parsed.offset));
  }
}

pugi::xml_node BodyOf(const pugi::xml_document& document) {
  return LastChildNamed(document, "body");
}

void ReadLanguageTags(pugi::xml_node body, LanguageTags& tags) {
  for (pugi::xml_node language : LastChildNamed(body, "Languages").children()) {
    // Comments and stray text are nodes too, and would fail the name test below.
    if (language.type() != pugi::node_element) continue;
    const std::optional<SystemLanguage> named = LanguageNamed(language.name());
    if (!named)
      throw std::runtime_error(std::string("'") + language.name() + "' is not a language");
    tags.emplace(language.attribute("tag").value(), *named);
  }
}

void AddLines(pugi::xml_node body, const LanguageTags& tags, Strings& strings) {
  for (pugi::xml_node line : Reversed(LastChildNamed(body, "Text").children("Line"))) {
    const std::string key = line.attribute("text").value();
    for (pugi::xml_node translation : Reversed(line.children())) {
      if (translation.type() != pugi::node_element) continue;
      const auto tag = tags.find(translation.name());
      if (tag == tags.end()) continue;
      std::string text = translation.text().get();
      // try_emplace keeps the first text stored, so reading backwards makes the last one win, and
      // a later call fills only gaps.
      strings[key].try_emplace(tag->second, text.empty() ? key : std::move(text));
    }
  }
}

}  // namespace pianino::internal
