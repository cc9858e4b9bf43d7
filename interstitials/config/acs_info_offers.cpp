// The reading of the "offers" section, step by step: pauses, mark switches, cycles, start
// interstitials, launch slots. A key that is missing, or holds a value of another kind than the
// section asks for, is skipped, so that one bad value costs only itself.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/platform/log.h"
#include "interstitials/config/acs_info_manager.h"

namespace pianino {

namespace {

using nlohmann::json;

// The value under `key` of `node`, or null when `node` is no object or has no such key (a JSON
// null counts as missing).
const json* Child(const json& node, std::string_view key) {
  if (!node.is_object()) return nullptr;
  const auto found = node.find(key);
  return found == node.end() || found->is_null() ? nullptr : &*found;
}

// A number as an int (a fraction cut off); anything else, or a number out of range, is none.
std::optional<int> AsInt(const json& value) {
  if (value.is_number_integer()) {
    if (value.is_number_unsigned()) {
      const auto number = value.get<std::uint64_t>();
      if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
      return static_cast<int>(number);
    }
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
      return std::nullopt;
    }
    return static_cast<int>(number);
  }
  if (value.is_number_float()) {
    const double number = std::trunc(value.get<double>());
    if (!(number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())) {
      return std::nullopt;
    }
    return static_cast<int>(number);
  }
  return std::nullopt;
}

void Skipped(const std::string& where, const json& value, std::string_view wanted) {
  engine::Log::Warning("AcsInfoManager: offers/config/" + where + " is " + value.dump() + ", not " +
                       std::string(wanted) + "; it is skipped");
}

// A string element and a bare one of the same text name the same interstitial.
std::string IdOf(const json& element) {
  std::string text = element.dump();
  std::erase(text, '"');
  return text;
}

}  // namespace

void AcsInfoManager::InitOffers(const json& offers) {
  if (!offers.is_object()) return;
  if (const json* version = Child(offers, VERSION)) {
    offersVersion_ = version->is_string() ? version->get<std::string>() : version->dump();
  }
  const json* config = Child(offers, CONFIG);
  if (config == nullptr) return;
  ReadIntervals(*config);
  ReadMarkSwitches(*config);
  ReadCycles(*config);
  ReadStartInterstitials(*config);
  ReadLaunchSlots(*config);
}

void AcsInfoManager::ReadIntervals(const json& config) {
  const json* settings = Child(config, INTERSTITIAL);
  if (settings == nullptr) return;
  for (InterstitialData* record : interstitialData) {
    if (record == nullptr) continue;
    const json* interval = Child(*settings, record->id);
    if (interval != nullptr) interval = Child(*interval, INTERVAL);
    if (interval == nullptr) continue;
    if (const std::optional<int> seconds = AsInt(*interval)) {
      record->interval = *seconds;
    } else {
      Skipped(std::string(INTERSTITIAL) + "/" + record->id + "/" + std::string(INTERVAL), *interval,
              "a number of seconds");
    }
  }
}

void AcsInfoManager::ReadMarkSwitches(const json& config) {
  const json* switches = Child(config, INTERSTITIAL_KEYS);
  if (switches == nullptr) return;
  MarkData* table = markData();
  if (table == nullptr) return;
  for (InterstitialKey& key : table->InterstitialKeys) {
    const json* on = Child(*switches, key.key);
    if (on == nullptr) continue;
    if (on->is_boolean()) {
      key.isShowing = on->get<bool>();
    } else {
      Skipped(std::string(INTERSTITIAL_KEYS) + "/" + key.key, *on, "true or false");
    }
  }
}

InterstitialData* AcsInfoManager::Find(const std::string& id, InterstitialData* fallback) const {
  const auto found = std::find_if(
      interstitialData.begin(), interstitialData.end(),
      [&](const InterstitialData* record) { return record != nullptr && record->id == id; });
  return found == interstitialData.end() ? fallback : *found;
}

void AcsInfoManager::ReadCycles(const json& config) {
  interstitialCyclesData.clear();
  const json* cycles = Child(config, CYCLES);
  if (cycles == nullptr) return;
  if (!cycles->is_array()) return Skipped(std::string(CYCLES), *cycles, "an array of cycles");
  for (std::size_t version = 0; version < cycles->size(); ++version) {
    InterstitialCyclesData cycle;
    cycle.NumberOfVersion = static_cast<int>(version);
    // A version that is no array is an empty cycle, so that the later ones keep their numbers.
    if ((*cycles)[version].is_array()) {
      for (const json& element : (*cycles)[version]) {
        if (InterstitialData* found = Find(IdOf(element), defaultInterstitial)) {
          cycle.interstitialData.push_back(found);
        }
      }
    }
    interstitialCyclesData.push_back(std::move(cycle));
  }
}

void AcsInfoManager::ReadStartInterstitials(const json& config) {
  startInterstitialData.clear();
  const json* starts = Child(config, START_INTERSTITIAL);
  if (starts == nullptr) return;
  if (!starts->is_array()) {
    return Skipped(std::string(START_INTERSTITIAL), *starts, "an array of interstitial names");
  }
  for (std::size_t version = 0; version < starts->size(); ++version) {
    startInterstitialData.push_back(
        {.NumberOfVersion = static_cast<int>(version),
         .interstitialData = Find(IdOf((*starts)[version]), defaultStartInterstitial)});
  }
}

void AcsInfoManager::ReadLaunchSlots(const json& config) {
  NumberOfCycle.clear();
  NumberOfStartInterstitial.clear();
  const json* slots = Child(config, INTERSTITIAL_ON_SESSIONS);
  if (slots == nullptr) return;
  if (!slots->is_array()) {
    return Skipped(std::string(INTERSTITIAL_ON_SESSIONS), *slots, "an array of launch slots");
  }
  // The two lists are built apart: an entry may name only one of them.
  const auto append = [](const json& entry, std::string_view key, std::vector<int>& numbers) {
    const json* number = Child(entry, key);
    if (number == nullptr) return;
    if (const std::optional<int> version = AsInt(*number)) {
      numbers.push_back(*version);
    } else {
      Skipped(std::string(INTERSTITIAL_ON_SESSIONS) + "/" + std::string(key), *number,
              "a version number");
    }
  };
  for (const json& entry : *slots) {
    append(entry, CYCLES, NumberOfCycle);
    append(entry, START_INTERSTITIAL, NumberOfStartInterstitial);
  }
}

}  // namespace pianino
