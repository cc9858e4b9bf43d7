/*
 * On waking, a place button turns its place id into a window in two lookups: the stored JSON gives
 * a record id, and the registry gives that record's window. A lookup that fails leaves the window
 * set in the scene. A click uses the pointer found then, without reading the document again.
 */
#include "interstitials/windows/place_buttons.h"

#include <nlohmann/json.hpp>

#include "engine/storage/settings_store.h"
#include "interstitials/config/acs_info_manager.h"
#include "interstitials/windows/interstitial_container.h"

namespace pianino {

namespace {

using nlohmann::json;

// The child of `node` under `key`, or null when `node` is no object or has no such key.
const json* Child(const json* node, std::string_view key) {
  // Accepting null lets calls be nested: a level that is missing passes null through to the last
  // result.
  if (node == nullptr || !node->is_object()) return nullptr;
  const auto found = node->find(key);
  return found == node->end() ? nullptr : &*found;
}

}  // namespace

void InterstitialPlaceButton::OnWake() {
  AbstractButtonView::OnWake();
  TakeConfiguredWindow();
}

void InterstitialPlaceButton::TakeConfiguredWindow() {
  using Reader = AcsInfoManager;
  // With exceptions off, malformed or empty text parses to a discarded value, which is no object,
  // so the first lookup below yields null.
  const json document =
      json::parse(engine::SettingsStore::GetString(std::string(Reader::DEFAULT_STORAGE_CONFIG)),
                  nullptr, /*allow_exceptions=*/false);
  const json* offers = Child(&document, Reader::OFFERS);
  const json* place =
      Child(Child(Child(offers, Reader::CONFIG), INTERSTITIAL_PLACES), interstitialPlaceId);
  if (place == nullptr || place->is_null()) return;
  // A value that is not a string is looked up by its JSON text: the number 7 becomes the id "7".
  const std::string id = place->is_string() ? place->get<std::string>() : place->dump();
  const InterstitialContainer* container = InterstitialContainer::Instance();
  if (container == nullptr) return;
  const InterstitialData* record = (*container)[id];
  if (record && record->interstitialWindow) interstitialWindow = record->interstitialWindow;
}

void InterstitialPlaceButton::OnButtonClicked() {
  if (interstitialWindow) interstitialWindow->ActivateInterstitialWindow(true);
}

void TimeButton::OnButtonClicked() {
  if (interstitialData) interstitialData->AddTime();
}

}  // namespace pianino
