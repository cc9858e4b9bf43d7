#pragma once
// RecordedLinks: while it lives, Application::OpenURL opens nothing and writes each link down
// instead; the opener in force before comes back afterwards.

#include <string>
#include <vector>

#include "engine/platform/application.h"

namespace engine::testing {

class RecordedLinks {
 public:
  explicit RecordedLinks(bool opens = true)
      : previous_(Application::SetURLOpener([this, opens](const std::string& url) {
          links_.push_back(url);
          return opens;
        })) {}
  ~RecordedLinks() { Application::SetURLOpener(std::move(previous_)); }
  RecordedLinks(const RecordedLinks&) = delete;
  RecordedLinks& operator=(const RecordedLinks&) = delete;

  const std::vector<std::string>& links() const { return links_; }

 private:
  std::vector<std::string> links_;
  Application::URLOpener previous_;
};

}  // namespace engine::testing
