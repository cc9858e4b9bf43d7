#pragma once
// Localizator: every text a player sees, in the supported languages, from the XML text resources
// "loc", "user_loc" and "fake_update_loc". The language follows the device, limited to the
// supported list, with the default language and then English as fallbacks. Loads itself on
// first use and never reloads. Main thread only.

#include <map>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "localization/system_language.h"

namespace pianino {

class Localizator {
 public:
  using Translations = std::map<SystemLanguage, std::string>;

  static std::map<std::string, Translations> strings;         // key → language → text
  static std::map<std::string, SystemLanguage> languageTags;  // XML tag → language
  static const std::map<std::string, SystemLanguage> LanguageKeyCompare;  // token → language
  static std::map<std::string, SystemLanguage> AvailableLanguages;        // supported, by token
  static std::vector<SystemLanguage> languages;  // supported, in list order
  static SystemLanguage DefaultLanguage;
  static SystemLanguage DebugLanguage;
  static bool DefLangLoaded;
  static bool isInited;
  static engine::Event<> onInitedEvent;
  static bool DebugMode;  // the diagnostic log lines; nothing turns it off
  static std::string basic_filename;
  static std::vector<std::string> ext_filenames;  // read after the base file, in this order
  static std::string DebugLanguageEntry;          // settings key: the debug language's name
  static std::string EditorDebugEntry;            // settings key: 1 enables the debug language

  // The supported-language tokens, in their order.
  static const std::vector<std::string>& SupportedTokens();

  static void Init();
  static bool IsInited() { return isInited; }
  // Setting true also raises onInitedEvent.
  static void SetIsInited(bool inited);

  // The key's text in the device's language (the debug language in the development environment).
  static std::string GetString(const std::string& key);
  // The key's text in `language`, else in DefaultLanguage, else in English; a missing key gives
  // (and logs) "String '<key>' not found (dl: True|False)".
  static std::string GetString(const std::string& key, SystemLanguage language);
  // Replaces every "[key]" whose key holds only letters, digits, underscores and white space.
  static std::string Localize(const std::string& text);
  static bool HasString(const std::string& key);
  static bool HasString(const std::string& key, SystemLanguage language);
  static bool IsEastLanguage(SystemLanguage language);
  // The language when it is supported, otherwise DefaultLanguage.
  static SystemLanguage CheckLang(SystemLanguage language);
  static const std::map<std::string, Translations>& GetStrings() { return strings; }
  static void SetEditorDebug(bool state);

 private:
  static void SelectSupportedLanguages(const std::vector<std::string>& tokens);
  static void UseDebugLanguage();
  static void ImportStrings();
  static SystemLanguage SafeSystemLanguage();
};

}  // namespace pianino
