/*
 * Answers which language, region, app version and number of cores the program should go by.
 * Language and region come from the overrides in the shared state when those are set; otherwise
 * the locale is read from the environment again at each call and parsed by the two locale
 * functions.
 */
#include "engine/platform/device.h"

#include <sched.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string_view>
#include <thread>
#include <utility>

namespace engine {

namespace {

// ISO 639-1 codes and the language names the subsystems compare against.
constexpr std::array<std::pair<std::string_view, std::string_view>, 39> kLanguages{{
    {"af", "Afrikaans"},  {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"},    {"cs", "Czech"},      {"da", "Danish"},     {"de", "German"},
    {"el", "Greek"},      {"en", "English"},    {"es", "Spanish"},    {"et", "Estonian"},
    {"eu", "Basque"},     {"fi", "Finnish"},    {"fo", "Faroese"},    {"fr", "French"},
    {"he", "Hebrew"},     {"hi", "Hindi"},      {"hu", "Hungarian"},  {"id", "Indonesian"},
    {"is", "Icelandic"},  {"it", "Italian"},    {"ja", "Japanese"},   {"ko", "Korean"},
    {"lt", "Lithuanian"}, {"lv", "Latvian"},    {"nl", "Dutch"},      {"no", "Norwegian"},
    {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},
    {"sk", "Slovak"},     {"sl", "Slovenian"},  {"sv", "Swedish"},    {"th", "Thai"},
    {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
}};

// The first variable that is set and not empty wins, in the order in which POSIX ranks them. An
// LC_ALL of "C" therefore ends the search, even if LANG names a language.
std::string CurrentLocale() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

}  // namespace

Device::State& Device::state() {
  static State state;
  return state;
}

std::string Device::LanguageOfLocale(const std::string& locale) {
  // Cuts at the first separator, so "ru_RU.UTF-8" gives "ru"; with none, as in "de", the whole
  // string is the code.
  const std::string code = locale.substr(0, locale.find_first_of("_.@"));
  // Chinese needs more than its code, since region or script tells the two writings apart; a bare
  // "zh" counts as simplified.
  if (code == "zh") {
    const bool traditional = locale.find("_TW") != std::string::npos ||
                             locale.find("_HK") != std::string::npos ||
                             locale.find("Hant") != std::string::npos;
    return traditional ? "ChineseTraditional" : "ChineseSimplified";
  }
  for (const auto& [iso, name] : kLanguages) {
    if (code == iso) return std::string(name);
  }
  return "Unknown";
}

std::string Device::RegionOfLocale(const std::string& locale) {
  const std::size_t underscore = locale.find('_');
  // Two characters must follow the underscore: "pt_BR" has it at 2 and size 5, so 2 + 3 just fits,
  // while "pt_B" gives an empty region.
  if (underscore == std::string::npos || underscore + 3 > locale.size()) return {};
  std::string region = locale.substr(underscore + 1, 2);
  for (char& c : region) {
    // The cast matters because isalpha is undefined for negative values, which a plain char may
    // hold.
    if (!std::isalpha(static_cast<unsigned char>(c))) return {};
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return region;
}

std::string Device::systemLanguage() {
  return state().language.empty() ? LanguageOfLocale(CurrentLocale()) : state().language;
}

std::string Device::regionCode() {
  return state().region.empty() ? RegionOfLocale(CurrentLocale()) : state().region;
}

int Device::usableCores() {
#ifdef __EMSCRIPTEN__
  // A page's threads come from a pool made at its start (cmake/web_app.cmake): the work split
  // over the cores takes a few of them, whatever the machine has.
  return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
#else
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) return std::max(1, CPU_COUNT(&allowed));
  // Reached only when the affinity call fails; hardware_concurrency may give 0 for unknown, hence
  // the floor of 1.
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
#endif
}

}  // namespace engine
