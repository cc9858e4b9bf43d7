#pragma once
// core_panel: the switcher of the three slide-in panels (recordings, chords, songs). Each panel
// has two buttons, [0] closing and [1] opening it, and a boolean of animPanels that is true while
// it is open; the slide itself is the animator's. While one panel is open the other panels'
// buttons are disabled, so panels never stack. Opening moves the panel to sibling position 2,
// above the panels before it. Main thread only.

#include <array>
#include <string_view>

#include "engine/base/event.h"
#include "engine/core/component.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"

namespace pianino {

class core_panel : public engine::Component {
 public:
  static constexpr std::string_view kBoolRec = "boolRec";
  static constexpr std::string_view kBoolChord = "boolChord";
  static constexpr std::string_view kBoolMid = "boolMid";
  static constexpr int kOpenOrder = 2;
  enum Control : int { kClose = 0, kOpen = 1 };

  using Controls = std::array<engine::Ref<engine::Button>, 2>;  // by Control

  // Set in the scene.
  engine::Ref<engine::SceneObject> panelRecords, panelChords, panelMidies;
  Controls controlRec, controlChord, controlMidi;

  engine::Ref<engine::Animator> animPanels;  // on the switcher's own object; taken at start
  // Raised with the panel's parameter (kBoolRec, kBoolChord, kBoolMid) once it is closed.
  engine::Event<std::string_view> onClosed;

  void Start() override;

  void _openCloseRecords(bool _open);
  void _openCloseChords(bool _open);
  void _openCloseMidies(bool _open);
  // Closes the panel that is open, if one is; false when none was.
  bool CloseOpenPanel();

 private:
  void Bind(Controls& controls, void (core_panel::*operation)(bool));
  void OpenClose(engine::SceneObject* panel, Controls& own, Controls& other, Controls& third,
                 std::string_view parameter, bool open);
};

}  // namespace pianino
