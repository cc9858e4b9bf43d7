#pragma once
// RilAppParams: a copy of the build's identity as the configuration reader left it, for code
// that keeps it rather than asking the static holder each time.

#include <string>
#include <vector>

namespace pianino {

struct RilAppParams {
  RilAppParams();

  std::string buildType;
  std::string innerID;
  std::vector<std::string> availableLanguages;
  bool _loaded = false;
};

}  // namespace pianino
