// pianino: the virtual piano. Reads the flags, then runs the window or the headless driver.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string_view>
#include <vector>

#include <SDL.h>

#include "app/desktop.h"
#include "app/headless_driver.h"
#include "app/help.h"
#include "app/options.h"
#include "app/session.h"
#include "pianino/build_config.h"

namespace {

// The session, or null with the reason told.
std::unique_ptr<pianino::Session> OpenSession(const pianino::Options& options) {
  auto session = pianino::Session::Open(options);
  if (session) return std::move(session).value();
  std::fprintf(stderr, "pianino: %s\n", session.error().message.c_str());
  // Started from a menu, the window's start has no terminal in sight: the reason shows in a box
  // too (a second instance on the same data folder, above all).
  if (!options.headless) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Pianino", session.error().message.c_str(),
                             nullptr);
  }
  return nullptr;
}

// Returns the driver's exit code, or 2 for an unreadable script and 1 when no session opens. The
// script is opened first, so a wrong path fails before a session is started. `script` stays null
// when none was given, and `file` is declared out here because the driver reads through the
// pointer until Run returns.
int RunHeadless(const pianino::Options& options) {
  std::ifstream file;
  std::istream* script = nullptr;
  if (options.script == "-") {
    script = &std::cin;
  } else if (options.script) {
    file.open(*options.script);
    if (!file) {
      std::fprintf(stderr, "pianino: cannot read the script %s\n", options.script->c_str());
      return 2;
    }
    script = &file;
  }
  const auto session = OpenSession(options);
  if (session == nullptr) return 1;
  return pianino::HeadlessDriver(*session, !options.fast).Run(options.frames, script);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const auto parsed = pianino::ParseOptions(arguments);
  if (const auto* error = std::get_if<std::string>(&parsed)) {
    std::fprintf(stderr, "pianino: %s\n%s", error->c_str(), pianino::Usage().c_str());
    return 2;
  }
  const auto& options = std::get<pianino::Options>(parsed);
  if (options.help) {
    std::fputs(pianino::HelpText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("pianino %s\n", pianino::build::kVersion);
    return 0;
  }
  if (options.licenses) {
    std::fwrite(pianino::LicensesText().data(), 1, pianino::LicensesText().size(), stdout);
    return 0;
  }
  try {
    if (options.headless) return RunHeadless(options);
#ifdef __EMSCRIPTEN__
    // The browser runs the frames: main returns while the page goes on.
    auto opened = OpenSession(options);
    if (opened == nullptr) return 1;
    pianino::RunInPage(std::move(opened), options.startupReport);
    return 0;
#else
    const auto session = OpenSession(options);
    return session == nullptr ? 1 : pianino::RunDesktop(*session, options.startupReport);
#endif
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s\n", failure.what());
    return 1;
  }
}
