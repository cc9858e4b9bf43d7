#pragma once
// Application: what components ask of the running application. Opening a link goes through an
// opener that tests replace (testing/recorded_links.h), so that no test starts a browser.
// Main thread only.

#include <functional>
#include <string>

namespace engine {

class Application {
 public:
  // Gives whether the link could be handed on.
  using URLOpener = std::function<bool(const std::string& url)>;

  // Opens `url` in whatever the system opens such links with (a store page in the store, a web
  // page in the browser): Platform::OpenLink unless an opener is set.
  static bool OpenURL(const std::string& url);
  // Sets the opener and gives back the one it replaces; an empty one restores Platform::OpenLink.
  static URLOpener SetURLOpener(URLOpener opener);
};

}  // namespace engine
