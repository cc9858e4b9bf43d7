/*
 * Routes six button clicks and Escape's close request into one routine that opens or closes a
 * panel. Start binds each button to its panel's operation, and the operation passes that panel's
 * controls first and the other two sets after. No field records which panel is open: the hidden
 * state of the open buttons is the record, and CloseOpenPanel reads it back.
 */
#include "instrument/core_panel.h"

#include <string>

#include "engine/platform/log.h"

namespace pianino {

void core_panel::Start() {
  animPanels = GetComponent<engine::Animator>();
  if (!animPanels) {
    engine::Log::Error("core_panel on " + sceneObject().name() +
                       " has no Animator on its object: add one with the tracks boolRec, "
                       "boolChord and boolMid");
  }
  Bind(controlRec, &core_panel::_openCloseRecords);
  Bind(controlChord, &core_panel::_openCloseChords);
  Bind(controlMidi, &core_panel::_openCloseMidies);
}

// A missing button is logged and skipped, so the remaining ones still get their handlers.
void core_panel::Bind(Controls& controls, void (core_panel::*operation)(bool)) {
  // The buttons may outlive the switcher; a click after it has gone does nothing.
  const engine::Ref<core_panel> self = this;
  for (const Control control : {kClose, kOpen}) {
    engine::Button* button = controls[control].get();
    if (button == nullptr) {
      engine::Log::Error("core_panel on " + sceneObject().name() + " misses its " +
                         (control == kOpen ? "open" : "close") +
                         " button: set all six controls in the scene");
      continue;
    }
    const bool open = control == kOpen;
    button->onClick.Add([self, operation, open] {
      if (self) (self.get()->*operation)(open);
    });
  }
}

void core_panel::_openCloseRecords(bool _open) {
  OpenClose(panelRecords.get(), controlRec, controlChord, controlMidi, kBoolRec, _open);
}

void core_panel::_openCloseChords(bool _open) {
  OpenClose(panelChords.get(), controlChord, controlRec, controlMidi, kBoolChord, _open);
}

void core_panel::_openCloseMidies(bool _open) {
  OpenClose(panelMidies.get(), controlMidi, controlRec, controlChord, kBoolMid, _open);
}

// A panel is open while its open button hides.
bool core_panel::CloseOpenPanel() {
  // An unset open button counts as closed, so its panel is not found here.
  const auto isOpen = [](const Controls& controls) {
    return controls[kOpen] && !controls[kOpen]->sceneObject().activeOwn();
  };
  if (isOpen(controlRec)) {
    _openCloseRecords(false);
  } else if (isOpen(controlChord)) {
    _openCloseChords(false);
  } else if (isOpen(controlMidi)) {
    _openCloseMidies(false);
  } else {
    return false;
  }
  return true;
}

// Opening chords, for example, hides the chords' open button, disables the four records and songs
// buttons and sets boolChord true; the chords' own close button stays usable. Closing undoes this,
// except for the sibling position.
void core_panel::OpenClose(engine::SceneObject* panel, Controls& own, Controls& other,
                           Controls& third, std::string_view parameter, bool open) {
  if (open && panel != nullptr) panel->node().SetOrder(kOpenOrder);
  if (engine::Button* opener = own[kOpen].get()) opener->sceneObject().SetActiveOwn(!open);
  for (Controls* controls : {&other, &third}) {
    for (const engine::Ref<engine::Button>& button : *controls) {
      if (button) button->interactable = !open;
    }
  }
  if (animPanels) animPanels->SetBool(std::string(parameter), open);
  // Comes last, so listeners find the buttons enabled again and the animator's boolean already
  // false.
  if (!open) onClosed.Invoke(parameter);
}

}  // namespace pianino
