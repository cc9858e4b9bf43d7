#pragma once
// Device: what the program knows of the machine it runs on. The app hands in its version and fills
// the overrides from its flags (--language, --region); tests set them directly. Main thread only.

#include <string>

namespace engine {

class Device {
 public:
  // The system language as an English name ("English", "Russian", ...), from the locale
  // (LC_ALL, LC_MESSAGES, LANG) unless overridden; "Unknown" when it cannot be told.
  static std::string systemLanguage();
  // Two upper-case letters ("US", "RU") from the locale unless overridden; empty when unknown.
  static std::string regionCode();
  // Empty until the app hands its version in.
  static std::string appVersion() { return state().appVersion; }
  // Our development build; off in the app.
  static bool isDevelopment() { return state().development; }
  // Any thread. The cores the calling thread may run on (its CPU affinity, which the threads it
  // starts inherit), at least 1: a pool sized to the machine's cores in a process pinned to a
  // few only makes its threads take turns.
  static int usableCores();

  struct State {
    std::string language;  // overrides the locale when set
    std::string region;    // overrides the locale when set
    bool development = false;
    std::string appVersion;
  };
  static State& state();

  // For tests of the locale parsing: the language name and region of a locale string such as
  // "ru_RU.UTF-8".
  static std::string LanguageOfLocale(const std::string& locale);
  static std::string RegionOfLocale(const std::string& locale);
};

}  // namespace engine
