#pragma once
// InterstitialData: one interstitial the app knows, made at build time: the name the
// configuration document calls it by, the pause after it, and the window that shows it. The
// document may change the pause; nothing else. Main thread only.
//
// InterstitialCyclesData and StartInterstitialData: one version of a cycle and of the start
// interstitial, as the document numbers them.

#include <string>
#include <vector>

namespace pianino {

// Defined by the windows, which come later; a record only points at its window.
class InterstitialWindow;

class InterstitialData {
 public:
  static constexpr int kDefaultInterval = 60;  // seconds

  const std::string& Id() const { return id; }
  int Interval() const { return interval; }

  // Starts the cooldown after this interstitial, unless the native ad manager decides the timing.
  void AddTime() const;

  std::string id;
  int interval = kDefaultInterval;  // seconds before the next interstitial may show
  InterstitialWindow* interstitialWindow = nullptr;
};

struct InterstitialCyclesData {
  int NumberOfVersion = 0;                          // position in the document's "Cycles", from 0
  std::vector<InterstitialData*> interstitialData;  // the cycle's elements, in order
};

struct StartInterstitialData {
  int NumberOfVersion = 0;  // position in the document's "StartInterstitial", from 0
  InterstitialData* interstitialData = nullptr;  // none when the name matched nothing
};

}  // namespace pianino
