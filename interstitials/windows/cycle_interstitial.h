#pragma once
// Whether the window open now was opened for a cycle request in native-timing mode. The
// scheduler sets it on each such request; the close button tells the native ad manager that its
// content is over and clears it. It lives here, below the scheduler, because the buttons read it
// and the scheduler's folder comes after theirs. Main thread only.

namespace pianino {

struct CycleInterstitial {
  static inline bool IsCycleInterstitial = false;
};

}  // namespace pianino
