/*
 * Finds the caption of an interstitial's button in the configuration document held by the settings
 * store. The public path parses the stored text, walks down nested objects to the record's caption
 * table, copies the known language keys into a map and picks one by the device's language. Each
 * failure on the way ends in an empty string, never an exception. The document is parsed afresh on
 * every call, so a newly stored one is used from the next call on.
 */
#include "interstitials/offers/offer_button_text_parser.h"

#include "engine/platform/log.h"
#include "engine/storage/settings_store.h"

namespace pianino {

namespace {

using nlohmann::json;

// The object under `key`, or null when `node` is no object or holds no object there.
const json* ChildObject(const json& node, std::string_view key) {
  if (!node.is_object()) return nullptr;
  const auto found = node.find(key);
  // The pointer leads into the caller's document and holds only as long as that document does.
  return found == node.end() || !found->is_object() ? nullptr : &*found;
}

}  // namespace

// Maps the device's language name to a caption key. Several names may share a key, as the three
// Chinese ones do, and a name not listed here gets the ENGLISH caption.
const std::map<std::string, std::string, std::less<>>& OfferButtonTextParser::languages() {
  static const std::map<std::string, std::string, std::less<>> table = {
      {"English", "EN"},
      {"German", "DE"},
      {"Italian", "IT"},
      {"Spanish", "ES"},
      {"Portuguese", "PT"},
      {"French", "FR"},
      {"Chinese", "ZH"},
      {"ChineseSimplified", "ZH"},
      {"ChineseTraditional", "ZH"},
      {"Japanese", "JA"},
      {"Russian", "RU"},
      {"Korean", "KO"},
  };
  return table;
}

std::string OfferButtonTextParser::CurrentButtonText(const InterstitialData& interstitialData,
                                                     const std::string& systemLanguage) {
  const std::string text = engine::SettingsStore::GetString(std::string(DEFAULT_STORAGE_CONFIG));
  // With exceptions turned off, bad input gives a discarded value. Empty text does so too, but it
  // only means that nothing is stored, so it brings no warning.
  const json document = json::parse(text, nullptr, false);
  if (document.is_discarded()) {
    if (!text.empty()) engine::Log::Warning("OfferButtonText: the stored document is no JSON");
    return "";
  }
  const json* node = ChildObject(document, OFFERS);
  // The order of the keys is the nesting in the document. Each round tests the result of the one
  // before, and the last result is tested after the loop.
  for (const std::string_view key :
       {CONFIG, INTERSTITIAL, std::string_view(interstitialData.id), BUTTON_TEXT}) {
    if (node == nullptr) return "";
    node = ChildObject(*node, key);
  }
  if (node == nullptr) return "";
  return CurrentButtonText(ParseJsonToDictionary(*node), systemLanguage);
}

// With captions for DE and ENGLISH, "German" gives the DE one; without DE, or for a language not
// in the table, the ENGLISH one is used, and without that an empty string. A caption that is
// present but empty counts as found and does not fall back.
std::string OfferButtonTextParser::CurrentButtonText(const ButtonTexts& buttonText,
                                                     const std::string& systemLanguage) {
  const auto code = languages().find(systemLanguage);
  if (code != languages().end() && buttonText.contains(code->second)) {
    return ButtonTextOfKey(buttonText, code->second);
  }
  return ButtonTextOfKey(buttonText, ENGLISH);
}

std::string OfferButtonTextParser::ButtonTextOfKey(const ButtonTexts& buttonText,
                                                   std::string_view key) {
  const auto found = buttonText.find(key);
  return found == buttonText.end() ? "" : found->second;
}

OfferButtonTextParser::ButtonTexts OfferButtonTextParser::ParseJsonToDictionary(
    const json& jsonButtonText) {
  ButtonTexts table;
  if (!jsonButtonText.is_object()) return table;
  // Only the keys in Keys are looked up, so other entries of the document are ignored without a
  // message.
  for (const std::string_view key : Keys) {
    const auto found = jsonButtonText.find(key);
    if (found == jsonButtonText.end()) continue;
    // A caption of another type is left out of the table, so that language falls back to ENGLISH
    // as if it had none.
    if (found->is_string()) {
      table.emplace(key, found->get<std::string>());
    } else {
      engine::Log::Warning("OfferButtonText: the caption " + std::string(key) + " is " +
                           found->dump() + ", not a text; it is skipped");
    }
  }
  return table;
}

}  // namespace pianino
