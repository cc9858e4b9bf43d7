#pragma once
// Mark: a place in the user interface that asks the scheduler for an interstitial when it fires.
// It names a key of the mark table by `index`, and asks only while the configuration leaves that
// key switched on. With a `delay` it shows the input-blocking overlay at once and asks that many
// seconds of real time later; disabling its object ends the wait and the request is lost.
//
// Before the scheduler is initialised, one request waits for all marks: a later mark replaces
// the waiting one's, so a burst of marks gives one request, for the last of them.
//
// The variants say when a mark fires:
//   ButtonMark     a click of the button on its object (heard while the mark is enabled)
//   ButtonRecMark  the same, unless a recording runs when the click reaches it
//   WindowMark     its object is enabled, and whenever Show is called
//   CustomMark     SendCustomMark is called (bound to other components' events)
//
// Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "interstitials/config/mark_data.h"

namespace pianino {

class Mark : public engine::Component {
 public:
  int index = 0;       // position of this mark's key in the mark table
  float delay = 0.0f;  // seconds of real time before asking; 0 or less asks at once

  // The send that waits for the scheduler's initialisation; at most one for all marks.
  static inline std::function<void()> markAction;
  // The table's keys in table order, refreshed before each use.
  static inline std::vector<std::string> tempSource;

  static MarkData* markInfo() { return MarkData::Load(); }
  static std::vector<std::string> Keys();
  // Empty when `index` is outside the table's keys.
  std::string CurrentKey() const;

  void SendMark();
  // The table has `source` and its first entry with that key is switched on.
  static bool ContainKey(const std::string& source);
  // Keeps the old keys while the table is missing.
  static void ReviewSources();

 private:
  static void CallAction();
  void SendAction();
  engine::Routine DelayedSend(std::string source);
  static void Send(const std::string& source);
};

class ButtonMark : public Mark {
 public:
  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual void OnClicked() { SendMark(); }

 private:
  engine::Ref<engine::Button> button_;
  engine::EventToken click_ = 0;
};

class ButtonRecMark : public ButtonMark {
 protected:
  void OnClicked() override;
};

class WindowMark : public Mark {
 public:
  void Show() { SendMark(); }
  void OnEnable() override { SendMark(); }
};

class CustomMark : public Mark {
 public:
  void SendCustomMark() { SendMark(); }
};

}  // namespace pianino
