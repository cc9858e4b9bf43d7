#pragma once
// RecordedLinks: while it lives, Platform::OpenLink opens nothing and writes each link down
// instead; the opener in force before comes back afterwards.

#include <string>
#include <vector>

#include "engine/platform/platform.h"

namespace engine::testing {

class RecordedLinks {
 public:
  explicit RecordedLinks(bool opens = true)
      : previous_(Platform::SetLinkOpener([this, opens](const std::string& url) {
          links_.push_back(url);
          return opens;
        })) {}
  ~RecordedLinks() { Platform::SetLinkOpener(std::move(previous_)); }
  RecordedLinks(const RecordedLinks&) = delete;
  RecordedLinks& operator=(const RecordedLinks&) = delete;

  const std::vector<std::string>& links() const { return links_; }

 private:
  std::vector<std::string> links_;
  Platform::LinkOpener previous_;
};

}  // namespace engine::testing
