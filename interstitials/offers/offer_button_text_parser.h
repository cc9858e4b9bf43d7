#pragma once
// OfferButtonTextParser: the caption of an offer's button, in the device's language, from the
// record's "button_text" object of the stored configuration document: a table of language codes
// to texts. A language without a caption falls back to English, and with no English caption the
// button is left without text. Main thread only (it reads the settings store).

#include <array>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "interstitials/config/interstitial_data.h"

namespace pianino {

class OfferButtonTextParser {
 public:
  // Where the captions sit in the stored document: "offers" / "config" / "Interstitial" / the
  // record's id / "button_text".
  static constexpr std::string_view DEFAULT_STORAGE_CONFIG = "default_storage_config";
  static constexpr std::string_view OFFERS = "offers";
  static constexpr std::string_view CONFIG = "config";
  static constexpr std::string_view INTERSTITIAL = "Interstitial";
  static constexpr std::string_view BUTTON_TEXT = "button_text";
  static constexpr std::string_view ENGLISH = "EN";

  // The codes read from a caption object, in this order; any other is ignored.
  static constexpr std::array<std::string_view, 10> Keys = {"EN", "DE", "IT", "ES", "PT",
                                                            "FR", "ZH", "JA", "RU", "KO"};
  // Code to caption.
  using ButtonTexts = std::map<std::string, std::string, std::less<>>;

  // The device's system language (engine::Device::systemLanguage) to its code.
  static const std::map<std::string, std::string, std::less<>>& languages();

  // The caption of `interstitialData` in `systemLanguage`; empty when the document has none.
  static std::string CurrentButtonText(const InterstitialData& interstitialData,
                                       const std::string& systemLanguage);
  // The caption in `systemLanguage`, else the English one, else empty.
  static std::string CurrentButtonText(const ButtonTexts& buttonText,
                                       const std::string& systemLanguage);
  // The caption for the code `key`, or empty.
  static std::string ButtonTextOfKey(const ButtonTexts& buttonText, std::string_view key);
  // The codes of Keys that `jsonButtonText` holds as texts.
  static ButtonTexts ParseJsonToDictionary(const nlohmann::json& jsonButtonText);
};

}  // namespace pianino
