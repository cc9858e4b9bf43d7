// The web build's links: a new tab of the browser. Only web addresses are opened: a page has no
// files or folders to show, and a javascript: address would run in this page's origin.
#include <emscripten/emscripten.h>

#include "engine/platform/log.h"
#include "engine/platform/platform.h"

namespace engine {

namespace {

// 1 when the tab opened, 0 when the browser blocked it. The new tab gets no handle on this page.
EM_JS(int, OpenInNewTab, (const char* url), {
  const tab = window.open(UTF8ToString(url), '_blank');
  if (!tab) return 0;
  tab.opener = null;
  return 1;
});

}  // namespace

bool Platform::OpenSystemLink(const std::string& url) {
  if (!url.starts_with("https://") && !url.starts_with("http://")) {
    Log::Error("cannot open " + (url.empty() ? std::string("an empty address") : url) +
               ": a page opens web addresses only");
    return false;
  }
  if (OpenInNewTab(url.c_str()) == 0) {
    Log::Error("cannot open " + url + ": the browser blocked the new tab");
    return false;
  }
  return true;
}

}  // namespace engine
