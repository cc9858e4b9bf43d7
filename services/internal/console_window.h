#pragma once
// The log console drawn with the immediate-mode overlay: the access-code prompt and the window.
// Both draw nothing while no overlay frame is open.

namespace pianino {
class RilLoggerConsole;
}

namespace pianino::internal {

// A masked one-line field into console.passwordForConsole.
void DrawAccessPrompt(RilLoggerConsole& console, int screenWidth, int screenHeight);
// The movable window at console.windowRect with the list and its controls.
void DrawConsoleWindow(RilLoggerConsole& console);

}  // namespace pianino::internal
