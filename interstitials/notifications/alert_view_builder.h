#pragma once
// The no-connection alert as the app shows it: a canvas above every screen, kept across scenes,
// with its hidden window "WindowNoConnection". Build it in the first scene, so that any screen
// after can raise it. Main thread only.

namespace pianino {

class AlertView;

AlertView& BuildAlertView();

}  // namespace pianino
