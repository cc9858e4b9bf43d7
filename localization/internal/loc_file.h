#pragma once
// The localization files' XML: a top-level body (the last one counts) with a Languages element
// naming each language's tag and a Text element of Line elements, one child per translation.

#include <map>
#include <string>

#include <pugixml.hpp>

#include "localization/system_language.h"

namespace pianino::internal {

using LanguageTags = std::map<std::string, SystemLanguage>;
using Strings = std::map<std::string, std::map<SystemLanguage, std::string>>;

// Throws std::runtime_error naming `name` and the fault when `xml` is not well formed.
void ParseLocDocument(pugi::xml_document& document, const std::string& xml,
                      const std::string& name);

// The last top-level body element; empty when the document has none.
pugi::xml_node BodyOf(const pugi::xml_document& document);

// The tags of the body's last Languages element. A language that names a tag already taken does
// not get it. Throws std::runtime_error for an element whose name is no language.
void ReadLanguageTags(pugi::xml_node body, LanguageTags& tags);

// Adds the body's last Text element, last line first and, within a line, last child first, so
// that later entries win; a (key, language) already present is kept. An empty translation is
// stored as the key itself; children with unknown tags are ignored.
void AddLines(pugi::xml_node body, const LanguageTags& tags, Strings& strings);

}  // namespace pianino::internal
