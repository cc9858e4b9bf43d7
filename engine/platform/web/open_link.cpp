// A page opens a link in a new tab of its browser, apart from the page (no opener).

#include <emscripten.h>

#include "engine/platform/log.h"
#include "engine/platform/platform.h"

namespace engine {

bool Platform::OpenLink(const std::string& url) {
  if (url.empty()) {
    Log::Error("cannot open an empty address");
    return false;
  }
  // A browser that blocks the new tab returns no window.
  const bool opened = MAIN_THREAD_EM_ASM_INT(
                          { return window.open(UTF8ToString($0), '_blank', 'noopener') ? 1 : 0; },
                          url.c_str()) != 0;
  if (!opened) Log::Error("cannot open " + url + ": the browser opened no tab");
  return opened;
}

}  // namespace engine
