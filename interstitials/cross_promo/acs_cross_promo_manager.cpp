#include "interstitials/cross_promo/acs_cross_promo_manager.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/platform/log.h"
#include "engine/storage/settings_store.h"
#include "startup/json_path.h"
#include "startup/oru_resources_manager.h"

namespace pianino {
namespace {

// Thrown by a value that is not of its key's kind; stops the options after it.
struct BadSetting : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads one options object; each setter applies its key when the object has it.
class Options {
 public:
  // Keeps a reference and a view, so the JSON and the section name must outlive it.
  Options(const nlohmann::json& json, std::string_view section) : json_(json), section_(section) {}

  void Whole(const char* key, int& field) const {
    if (!json_.contains(key)) return;
    const nlohmann::json& value = json_[key];
    if (!value.is_number()) throw Bad(key, "a number");
    const double whole = std::trunc(value.get<double>());  // the fraction dropped, toward zero
    if (!(whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max())) {
      throw Bad(key, "a number within the range of int");
    }
    field = static_cast<int>(whole);
  }
  // `named` is called directly, not through a pointer to it: clang 14 for wasm declares a
  // function whose address is taken before its return type is complete with no parameters,
  // and the web build's call then lands in a stub that traps.
  template <typename Enum, typename Parse>
  void Named(const char* key, const Parse& named, Enum& field) const {
    if (!json_.contains(key)) return;
    const nlohmann::json& value = json_[key];
    const std::optional<Enum> parsed =
        value.is_string() ? named(value.get<std::string>()) : std::nullopt;
    if (!parsed) throw Bad(key, "one of its enumeration's names");
    field = *parsed;
  }

 private:
  BadSetting Bad(const char* key, const char* wanted) const {
    return BadSetting(std::string(section_) + "/" + key + " is " + json_[key].dump() + ", not " +
                      wanted);
  }

  const nlohmann::json& json_;
  std::string_view section_;
};

// Null for a parent that is not an object as well as for a missing key, so a chain of calls stops
// quietly at the first gap. The result points into parent.
const nlohmann::json* Child(const nlohmann::json& parent, std::string_view key) {
  if (!parent.is_object()) return nullptr;
  const auto found = parent.find(key);
  return found == parent.end() ? nullptr : &*found;
}

}  // namespace

void AcsCrossPromoManager::OnWake() {
  if (OruResourcesManager::isInit()) return InitGcc();
  // The manager may be destroyed before the host is ready, so the callback holds a Ref and tests
  // it instead of capturing this.
  engine::Ref<AcsCrossPromoManager> self(this);
  OruResourcesManager::isInitPlugin([self] {
    if (self) self->InitGcc();
  });
}

void AcsCrossPromoManager::InitGcc() {
  Apply(engine::SettingsStore::GetString(std::string(DEFAULT_STORAGE_CONFIG)));
}

void AcsCrossPromoManager::Apply(std::string_view text) {
  if (text.empty()) return;
  // A bad value is dumped into its message, which recurses once per level.
  const nlohmann::json document = ParseBounded(text);
  const nlohmann::json* offers = Child(document, OFFERS);
  const nlohmann::json* config = offers != nullptr ? Child(*offers, CONFIG) : nullptr;
  const nlohmann::json* settings =
      config != nullptr ? Child(*config, CROSS_PROMO_SETTINGS) : nullptr;
  if (settings == nullptr) return;
  try {
    if (const nlohmann::json* video = Child(*settings, VIDEO_OPTIONS); video && videoOptions) {
      const Options options(*video, VIDEO_OPTIONS);
      options.Whole("time_next_video", videoOptions->timerForNextVideo);
      options.Named(
          "type", [](std::string_view name) { return URLTypeNamed(name); }, videoOptions->uRLType);
    }
    if (const nlohmann::json* timer = Child(*settings, TIMER_OPTIONS); timer && timerOptions) {
      const Options options(*timer, TIMER_OPTIONS);
      options.Named(
          "position", [](std::string_view name) { return ObjectPositionNamed(name); },
          timerOptions->timerPosition);
      options.Whole("interval", timerOptions->crossTime);
    }
    if (const nlohmann::json* cross = Child(*settings, CROSS_OPTIONS); cross && crossOptions) {
      const Options options(*cross, CROSS_OPTIONS);
      options.Named(
          "position", [](std::string_view name) { return ObjectPositionNamed(name); },
          crossOptions->crossPosition);
      options.Named(
          "type", [](std::string_view name) { return CrossActionNamed(name); },
          crossOptions->crossAction);
    }
  } catch (const BadSetting& bad) {
    engine::Log::Error(std::string("AcsCrossPromoManager: ") + bad.what() +
                       "; the cross-promotion options after it are not applied");
  }
}

}  // namespace pianino
