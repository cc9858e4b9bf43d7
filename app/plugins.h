#pragma once
// The framework's plugins as this desktop build provides them: the plugin components the host
// creates by key, and the desktop implementations of the native plugins they talk to.

#include <string>

#include "app/options.h"

namespace pianino {

// Once at start, before scene 0 loads.
void RegisterPlugins(const Options& options);

// The log console's factory, unlocked by `accessCode`; none when the code is empty.
void RegisterConsole(const std::string& accessCode);

}  // namespace pianino
