/*
 * Keeps the link opener and the quit state as function statics, made on first use.
 */
#include "engine/platform/platform.h"

#include <utility>

namespace engine {

namespace {

Platform::LinkOpener& Opener() {
  static Platform::LinkOpener opener;
  return opener;
}

}  // namespace

Platform::LinkOpener Platform::SetLinkOpener(LinkOpener opener) {
  return std::exchange(Opener(), std::move(opener));
}

bool Platform::OpenLink(const std::string& url) {
  if (Opener()) return Opener()(url);
  return OpenSystemLink(url);
}

Platform::State& Platform::state() {
  static State state;
  return state;
}

void Platform::Quit(int exitCode) {
  // The first exit code stays: Quit(2) and then Quit(0) still exits with 2, but the second call
  // overrides any holds.
  if (state().exitCode) {
    state().quitForced = true;
    return;
  }
  state().exitCode = exitCode;
}

void QuitHold::Hold() {
  // Counts each object at most once, so the shared count returns to 0.
  if (held_) return;
  held_ = true;
  ++Platform::state().quitHolds;
}

void QuitHold::Release() {
  if (!held_) return;
  held_ = false;
  --Platform::state().quitHolds;
}

}  // namespace engine
