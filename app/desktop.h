#pragma once
// The desktop front end: the session's frame shown in a resizable window, scaled to fit with
// its shape kept, the mouse as pointer 0, touch fingers as pointers 1 and up, the keyboard's
// keys, and the frame loop at the target frame rate that wakes at once when input arrives.

#include <memory>

#include "app/session.h"

namespace pianino {

// Runs until the window is closed (exit code 0) or the app quits; returns the exit code. With
// `startupReport`, the start's phases go to standard output once the first frame of the
// instrument screen is shown.
int RunDesktop(Session& session, bool startupReport = false);

#ifdef __EMSCRIPTEN__
// In a page: the browser's frame callback runs the same loop, and this returns at once; the
// session lives as long as the loop (until the page closes or the app quits).
void RunInPage(std::unique_ptr<Session> session, bool startupReport = false);
#endif

}  // namespace pianino
