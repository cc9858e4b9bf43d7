/*
 * Turns keys into text in one chosen language. Init settles the language first, from the stored
 * debug language in development or by matching the device's against the supported tokens, then
 * fills the strings table from the XML resources and raises onInitedEvent. Both GetString forms
 * call Init when nothing is loaded yet, and Localize sends each bracketed key through GetString.
 * All state is static: another Init rebuilds strings but only adds to languageTags and
 * AvailableLanguages.
 */
#include "localization/localizator.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <stdexcept>

#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/storage/resources.h"
#include "engine/storage/settings_store.h"
#include "localization/internal/loc_file.h"

namespace pianino {

using engine::Log;

std::map<std::string, Localizator::Translations> Localizator::strings;
std::map<std::string, SystemLanguage> Localizator::languageTags;
// Several tokens share a language, and the match is exact, so "en" would be refused. Listing both
// "US" and "EN" as supported would put English into languages twice.
const std::map<std::string, SystemLanguage> Localizator::LanguageKeyCompare{
    {"US", SystemLanguage::English},  {"EN", SystemLanguage::English},
    {"GB", SystemLanguage::English},  {"AU", SystemLanguage::English},
    {"DE", SystemLanguage::German},   {"ES", SystemLanguage::Spanish},
    {"FR", SystemLanguage::French},   {"CN", SystemLanguage::Chinese},
    {"ZH", SystemLanguage::Chinese},  {"JP", SystemLanguage::Japanese},
    {"JA", SystemLanguage::Japanese}, {"RU", SystemLanguage::Russian},
    {"KR", SystemLanguage::Korean},   {"KO", SystemLanguage::Korean},
    {"IT", SystemLanguage::Italian},  {"PT", SystemLanguage::Portuguese},
    {"AR", SystemLanguage::Arabic},   {"VI", SystemLanguage::Vietnamese},
    {"TR", SystemLanguage::Turkish},  {"CZ", SystemLanguage::Czech},
};
std::map<std::string, SystemLanguage> Localizator::AvailableLanguages;
std::vector<SystemLanguage> Localizator::languages;
SystemLanguage Localizator::DefaultLanguage = SystemLanguage::English;
SystemLanguage Localizator::DebugLanguage = SystemLanguage::English;
// True once a token list has yielded a DefaultLanguage, even by fallback. UseDebugLanguage leaves
// it alone.
bool Localizator::DefLangLoaded = false;
bool Localizator::isInited = false;
engine::Event<> Localizator::onInitedEvent;
bool Localizator::DebugMode = true;
std::string Localizator::basic_filename = "loc";
std::vector<std::string> Localizator::ext_filenames{"user_loc", "fake_update_loc"};
std::string Localizator::DebugLanguageEntry = "debug_language";
std::string Localizator::EditorDebugEntry = "localizator_editor_debug";

namespace {

constexpr const char* kPrefix = "Localizator: ";

void Diagnostic(const std::string& message) {
  if (Localizator::DebugMode) Log::Info(kPrefix + message);
}

std::string Joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += item + "; ";
  return text;
}

bool IsWordOrSpace(char c) {
  // The <cctype> calls are undefined for a negative char, which a UTF-8 byte can be.
  const auto byte = static_cast<unsigned char>(c);
  // Bytes of multi-byte UTF-8 characters count as letters, as the letters they spell do.
  return std::isalnum(byte) || c == '_' || std::isspace(byte) || byte >= 0x80;
}

}  // namespace

const std::vector<std::string>& Localizator::SupportedTokens() {
  static const std::vector<std::string> tokens{"EN", "RU", "DE", "ES", "FR", "ZH", "JP",
                                               "KR", "IT", "PT", "AR", "VI", "TR", "CZ"};
  return tokens;
}

void Localizator::Init() {
  // The setting defaults to 1, so development uses the debug language until a 0 is stored.
  const bool debugLanguage =
      engine::Device::isDevelopment() && engine::SettingsStore::GetInt(EditorDebugEntry, 1) == 1;
  if (debugLanguage) {
    // This path leaves languages unfilled; while it is empty, CheckLang answers DefaultLanguage
    // for everything.
    UseDebugLanguage();
  } else {
    SelectSupportedLanguages(SupportedTokens());
  }
  ImportStrings();
  // Set even when the import failed, so later lookups report missing keys instead of loading again
  // each time.
  SetIsInited(true);
}

void Localizator::SetIsInited(bool inited) {
  // The flag goes up before the event, because a handler that calls GetString would otherwise
  // start Init again.
  isInited = inited;
  if (inited) onInitedEvent.Invoke();
}

SystemLanguage Localizator::SafeSystemLanguage() {
  const SystemLanguage real =
      LanguageNamed(engine::Device::systemLanguage()).value_or(SystemLanguage::Unknown);
  // The token list knows only plain Chinese, so without this both variants would fall back to
  // English.
  if (real == SystemLanguage::ChineseSimplified || real == SystemLanguage::ChineseTraditional) {
    return SystemLanguage::Chinese;
  }
  return real;
}

void Localizator::SelectSupportedLanguages(const std::vector<std::string>& tokens) {
  Diagnostic("available_tokens (app_config.txt): " + Joined(tokens));
  std::vector<SystemLanguage> list;
  std::vector<std::string> names;
  for (const std::string& token : tokens) {
    const auto known = LanguageKeyCompare.find(token);
    if (known == LanguageKeyCompare.end()) {
      Log::Error(std::string(kPrefix) + "Language token " + token + " is invalid!");
      // A bad token costs only itself; the rest of the list still counts.
      continue;
    }
    list.push_back(known->second);
    names.emplace_back(NameOf(known->second));
    AvailableLanguages[token] = known->second;
  }
  Diagnostic("Languages converted: " + Joined(names));
  // With no valid token languages stays as it was, and GetString still has English as its last
  // choice.
  if (list.empty()) {
    DefaultLanguage = SystemLanguage::Unknown;
    DefLangLoaded = false;
    return;
  }

  const SystemLanguage system = SafeSystemLanguage();
  Diagnostic("Real SystemLanguage is " + engine::Device::systemLanguage());
  Diagnostic("Safe SystemLanguage is " + std::string(NameOf(system)));
  languages = list;
  bool matched = false;
  for (SystemLanguage language : languages) {
    if (language != system) continue;
    Diagnostic("Default Language is " + std::string(NameOf(language)));
    DefaultLanguage = language;
    DefLangLoaded = matched = true;
  }
  if (matched) return;

  Diagnostic("Default Language not loaded;");
  // No supported language matches the device: English if it is in the list, otherwise the first
  // entry. A Polish device with the standard tokens gets English.
  SystemLanguage fallback = languages.front();
  if (std::find(languages.begin(), languages.end(), SystemLanguage::English) != languages.end()) {
    Diagnostic("Inconsistent: Can set English");
    fallback = SystemLanguage::English;
  } else {
    Diagnostic("Inconsistent: Can't set English, get first");
  }
  // DebugLanguage moves too, so that GetString in development asks for the same language.
  DefaultLanguage = DebugLanguage = fallback;
  Diagnostic("Inconsistent: DefaultLanguage is " + std::string(NameOf(fallback)));
  DefLangLoaded = true;
}

void Localizator::UseDebugLanguage() {
  const std::string name = engine::SettingsStore::GetString(DebugLanguageEntry, "English");
  try {
    const std::optional<SystemLanguage> language = LanguageNamed(name);
    // Thrown to reach the catch below, which handles an unknown name such as "Elvish": both
    // languages keep their values.
    if (!language) throw std::invalid_argument("'" + name + "' is not a language");
    DebugLanguage = *language;
    Diagnostic("DebugLanguage is " + name);
    DefaultLanguage = DebugLanguage;
  } catch (const std::exception& failure) {
    Log::Exception(failure);
    Log::Error(std::string(kPrefix) + "Cant set debug language");
    // Written back so that the next start reads a valid name.
    engine::SettingsStore::SetString(DebugLanguageEntry, "English");
    engine::SettingsStore::Save();
  }
}

void Localizator::ImportStrings() {
  strings.clear();
  try {
    const engine::Result<std::string> base = engine::Resources::LoadText(basic_filename);
    // A base file that cannot be loaded ends in the same catch as a malformed one.
    if (!base.ok()) throw std::runtime_error(base.error().message);
    pugi::xml_document document;
    internal::ParseLocDocument(document, base.value(), basic_filename);
    if (const pugi::xml_node body = internal::BodyOf(document)) {
      internal::ReadLanguageTags(body, languageTags);
      languageTags.emplace("", SystemLanguage::English);
      internal::AddLines(body, languageTags, strings);
    } else {
      Log::Error(std::string(kPrefix) + "<body> tag in loc file could not found!");
    }
    // Extensions come after the base file and AddLines never replaces a text, so they can add keys
    // and languages but not change any. They are read with the base file's tags; a Languages
    // element of their own is not looked at.
    for (const std::string& extension : ext_filenames) {
      const engine::Result<std::string> text = engine::Resources::LoadText(extension);
      // An absent extension is normal and passes silently, whereas a malformed one throws and
      // empties the table.
      if (!text.ok()) continue;
      pugi::xml_document extra;
      internal::ParseLocDocument(extra, text.value(), extension);
      const pugi::xml_node body = internal::BodyOf(extra);
      if (!body) {
        Log::Error(std::string(kPrefix) + "<body> tag in user_loc file could not found!");
        continue;
      }
      internal::AddLines(body, languageTags, strings);
    }
  } catch (const std::exception& failure) {
    // Drops what was added before the failure, so the table is either complete or empty.
    strings.clear();
    Log::Error(std::string(kPrefix) + "Can't load loc file! (" + failure.what() + ")");
  }
}

std::string Localizator::GetString(const std::string& key) {
  if (!isInited) Init();
  // Worked out again at each call, so a changed device language is followed. If the new one is
  // unsupported, CheckLang returns the current default: German, then Polish, stays German.
  DefaultLanguage = CheckLang(SafeSystemLanguage());
  const SystemLanguage language =
      engine::Device::isDevelopment() ? CheckLang(DebugLanguage) : DefaultLanguage;
  return GetString(key, language);
}

std::string Localizator::GetString(const std::string& key, SystemLanguage language) {
  if (!isInited) Init();
  if (const auto entry = strings.find(key); entry != strings.end()) {
    for (SystemLanguage choice : {language, DefaultLanguage, SystemLanguage::English}) {
      if (const auto text = entry->second.find(choice); text != entry->second.end()) {
        return text->second;
      }
    }
  }
  // Reached for an unknown key, and also for a known key that has none of the three languages.
  const std::string missing =
      "String '" + key + "' not found (dl: " + (DefLangLoaded ? "True" : "False") + ")";
  Log::Error(kPrefix + missing);
  return missing;
}

std::string Localizator::Localize(const std::string& text) {
  std::string out;
  // Everything in text before this index is already in out, as copied text or as a replacement.
  std::size_t copied = 0;
  for (std::size_t open = text.find('['); open != std::string::npos;
       open = text.find('[', open + 1)) {
    std::size_t end = open + 1;
    while (end < text.size() && IsWordOrSpace(text[end])) ++end;
    // Not a key, so the bracket stays as text and the search resumes one character later. In
    // "[[a]]" the first bracket fails on the second, which then opens the key "a".
    if (end == text.size() || text[end] != ']') continue;
    out.append(text, copied, open - copied);
    out += GetString(text.substr(open + 1, end - open - 1));
    copied = end + 1;
    // The search goes on in the source text, so brackets inside a replacement are not expanded.
    open = end;
  }
  out.append(text, copied);
  return out;
}

// Unlike GetString this does not load, so it answers false before Init.
bool Localizator::HasString(const std::string& key) {
  return strings.contains(key);
}

bool Localizator::HasString(const std::string& key, SystemLanguage language) {
  const auto entry = strings.find(key);
  return entry != strings.end() && entry->second.contains(language);
}

bool Localizator::IsEastLanguage(SystemLanguage language) {
  return language == SystemLanguage::Chinese || language == SystemLanguage::Japanese ||
         language == SystemLanguage::Korean;
}

// Also the answer before languages is filled, when nothing counts as supported.
SystemLanguage Localizator::CheckLang(SystemLanguage language) {
  return std::find(languages.begin(), languages.end(), language) != languages.end()
             ? language
             : DefaultLanguage;
}

void Localizator::SetEditorDebug(bool state) {
  Log::Info(std::string("Editor Debug Set State: ") + (state ? "True" : "False"));
  engine::SettingsStore::SetInt(EditorDebugEntry, state ? 1 : 0);
}

}  // namespace pianino
