#pragma once
// MarkData: the mark table, the data asset "Mark/MarkData": every mark key with its default
// switch. It is loaded once per process and then shared, so that the switches the configuration
// document sets stay in force for every mark until the program ends; the asset itself is never
// written. Main thread only.
//
//   { "InterstitialKeys": [ { "key": "close_songs", "isShowing": true }, ... ] }

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pianino {

struct InterstitialKey {
  std::string key;         // the mark's name
  bool isShowing = false;  // whether a mark with this key may ask for an interstitial
};

struct MarkData {
  static constexpr std::string_view PATH = "Mark/MarkData";

  // The shared table; none (logged) while the asset is missing or broken, and then it is
  // looked for again at the next call.
  static MarkData* Load();

  std::vector<InterstitialKey> InterstitialKeys;

 private:
  friend struct InterstitialConfigStateReset;
  static std::optional<MarkData>& shared();
};

}  // namespace pianino
