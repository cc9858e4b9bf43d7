/*
 * Loads the mark table from its asset and hands the same instance to every caller. Load returns
 * the shared table if there is one; otherwise it fetches the asset and has Read check it, and only
 * a fully valid table is kept.
 */
#include "interstitials/config/mark_data.h"

#include <optional>

#include "engine/platform/log.h"
#include "engine/storage/resources.h"

namespace pianino {

namespace {

using nlohmann::json;

// The keys of `asset`, or a reason why it is not a mark table.
std::optional<MarkData> Read(const json& asset, std::string& fault) {
  // Searching a JSON value that is no object gives end(), so the kind can be checked afterwards.
  const auto keys = asset.find("InterstitialKeys");
  if (!asset.is_object() || keys == asset.end() || !keys->is_array()) {
    fault = "it has no \"InterstitialKeys\" array";
    return std::nullopt;
  }
  MarkData table;
  for (const json& entry : *keys) {
    const auto key = entry.find("key");
    const auto isShowing = entry.find("isShowing");
    if (!entry.is_object() || key == entry.end() || !key->is_string() || isShowing == entry.end() ||
        !isShowing->is_boolean()) {
      fault = "an entry is not {\"key\": text, \"isShowing\": true or false}: " + entry.dump();
      // One bad entry rejects the whole table, including the entries already read.
      return std::nullopt;
    }
    table.InterstitialKeys.push_back({key->get<std::string>(), isShowing->get<bool>()});
  }
  return table;
}

}  // namespace

// A function-local static, empty until a load succeeds; Load returns pointers into it.
std::optional<MarkData>& MarkData::shared() {
  static std::optional<MarkData> table;
  return table;
}

MarkData* MarkData::Load() {
  std::optional<MarkData>& shared = MarkData::shared();
  if (shared) return &*shared;
  const engine::Result<json> asset = engine::Resources::LoadJson(std::string(PATH));
  std::string fault;
  if (!asset) {
    fault = asset.error().message;
  } else {
    // On a fault this stays empty, so the next call loads and logs again.
    shared = Read(*asset, fault);
  }
  if (!shared) {
    engine::Log::Error("The mark table " + std::string(PATH) + " cannot be used: " + fault);
    return nullptr;
  }
  return &*shared;
}

}  // namespace pianino
