/*
 * Loads each option object on first use from a JSON resource into a struct whose member
 * initialisers are the defaults. Asset() calls Load, which builds an AssetReader for the path and
 * passes it with a fresh object to a small function that copies the fields by name. After a failed
 * load the reader holds an empty object, so no key is found and the defaults stand. The result is
 * kept in loaded_ for later calls.
 */
#include "interstitials/cross_promo/option_assets.h"

#include <string>

#include "engine/platform/log.h"
#include "engine/storage/resources.h"

namespace pianino {
namespace {

// Reads the fields of one asset, saying in the log which one is not of its type.
class AssetReader {
 public:
  explicit AssetReader(std::string path) : path_(std::move(path)) {
    // The parameter has been moved from by now, so the body uses path_.
    engine::Result<nlohmann::json> loaded = engine::Resources::LoadJson(path_);
    if (!loaded) {
      engine::Log::Error("cross-promotion option asset " + path_ + ": " + loaded.error().message +
                         "; its fields keep their defaults");
    } else if (!loaded->is_object()) {
      engine::Log::Error("cross-promotion option asset " + path_ +
                         " is not a JSON object; its fields keep their defaults");
    } else {
      // The only place json_ is replaced, and only by an object, so the lookups by key below
      // always have an object to search.
      json_ = std::move(loaded).value();
    }
  }

  void Int(const char* key, int& field) const {
    // Must come before the lookup, because the const operator[] of nlohmann::json is undefined for
    // a missing key. An absent field is not logged.
    if (!json_.contains(key)) return;
    // Accepts 15 but not 15.0 or "15", which are logged and leave the field alone.
    if (json_[key].is_number_integer()) {
      field = json_[key].get<int>();
    } else {
      Wrong(key, "a whole number");
    }
  }
  template <typename Enum>
  void Named(const char* key, std::optional<Enum> (*named)(std::string_view), Enum& field) const {
    if (!json_.contains(key)) return;
    // A value that is no string skips the name lookup and is reported just as an unknown name is.
    const std::optional<Enum> value =
        json_[key].is_string() ? named(json_[key].get<std::string>()) : std::nullopt;
    if (value) {
      field = *value;
    } else {
      Wrong(key, "one of its enumeration's names");
    }
  }

 private:
  // Call it only for a key that is present, since it prints the value found there.
  void Wrong(const char* key, const char* wanted) const {
    engine::Log::Error("cross-promotion option asset " + path_ + ": " + key + " is " +
                       json_[key].dump() + ", not " + wanted + "; it keeps its default");
  }

  std::string path_;
  nlohmann::json json_ = nlohmann::json::object();
};

// An asset of `Options` read from `path` by `read`.
template <typename Options>
std::shared_ptr<Options> Load(const char* path, void (*read)(const AssetReader&, Options&)) {
  auto options = std::make_shared<Options>();
  // The reader is a temporary that lives until read returns, so read must not keep a reference to
  // it.
  read(AssetReader(path), *options);
  return options;
}

}  // namespace

const std::shared_ptr<VideoOptions>& VideoOptions::Asset() {
  // An object left at its defaults by a failed load is stored as well, so the error is logged once
  // and the load is not tried again.
  if (!loaded_) {
    // The function captures nothing, which lets it convert to the plain function pointer that Load
    // takes.
    loaded_ = Load<VideoOptions>("CrossPromo/VideoOptions", [](auto& in, auto& out) {
      in.Int("timerForNextVideo", out.timerForNextVideo);
      in.Named("uRLType", &URLTypeNamed, out.uRLType);
    });
  }
  return loaded_;
}

const std::shared_ptr<TimerOptions>& TimerOptions::Asset() {
  if (!loaded_) {
    loaded_ = Load<TimerOptions>("CrossPromo/TimerOptions", [](auto& in, auto& out) {
      in.Named("timerPosition", &ObjectPositionNamed, out.timerPosition);
      in.Int("crossTime", out.crossTime);
    });
  }
  return loaded_;
}

const std::shared_ptr<CrossOptions>& CrossOptions::Asset() {
  if (!loaded_) {
    loaded_ = Load<CrossOptions>("CrossPromo/CrossOptions", [](auto& in, auto& out) {
      in.Named("crossPosition", &ObjectPositionNamed, out.crossPosition);
      in.Named("crossAction", &CrossActionNamed, out.crossAction);
    });
  }
  return loaded_;
}

const std::shared_ptr<PositionOptions>& PositionOptions::Asset() {
  if (!loaded_) {
    loaded_ = Load<PositionOptions>("CrossPromo/PositionOptions", [](auto& in, auto& out) {
      in.Named("objectPosition", &ObjectPositionNamed, out.objectPosition);
    });
  }
  return loaded_;
}

}  // namespace pianino
