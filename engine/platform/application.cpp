/*
 * Hands a link to the opener held in one static slot, or to Platform::OpenLink while that slot is
 * empty.
 */
#include "engine/platform/application.h"

#include <utility>

#include "engine/platform/platform.h"

namespace engine {
namespace {

// Built on first use, so the order of static initialisation does not matter.
Application::URLOpener& Opener() {
  static Application::URLOpener opener;
  return opener;
}

}  // namespace

bool Application::OpenURL(const std::string& url) {
  return Opener() ? Opener()(url) : Platform::OpenLink(url);
}

Application::URLOpener Application::SetURLOpener(URLOpener opener) {
  return std::exchange(Opener(), std::move(opener));
}

}  // namespace engine
