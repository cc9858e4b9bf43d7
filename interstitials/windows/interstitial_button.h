#pragma once
// The buttons that act on interstitials: InterstitialButton opens or closes its window, and in
// native-timing mode a close also tells the native ad manager that its internal content is over
// (the first close of the process always, later ones for a window opened for a cycle request).
// ResetButton starts the cycle again at its first element. Main thread only.

#include "interstitials/windows/interstitial_window.h"
#include "services/abstract_button_view.h"

namespace pianino {

enum class InterstitialAction { Open = 0, Close = 1 };

class InterstitialButton : public AbstractButtonView {
 public:
  InterstitialWindow* interstitialWindow = nullptr;
  InterstitialAction interstitialAction = InterstitialAction::Open;

  // The first close of the process has told the native ad manager. Changes once, to true.
  static inline bool isFirstOffer = false;

 protected:
  void OnButtonClicked() override;
};

class ResetButton : public AbstractButtonView {
 protected:
  void OnButtonClicked() override;
};

}  // namespace pianino
