#pragma once
// The desktop benchmarks' start: the pianino flags read and the window's session opened, or the
// reason told on standard error with the exit code to end with (2 for bad flags, 1 otherwise);
// and what they measure with.

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/options.h"
#include "app/session.h"
#include "consent/desktop/desktop_consent_plugin.h"
#include "engine/storage/settings_store.h"

namespace pianino::bench {

// A count before the pianino flags, taken off them; `fallback` when there is none.
inline int TakeCount(std::vector<std::string_view>& arguments, int fallback) {
  if (arguments.empty() || std::atoi(std::string(arguments.front()).c_str()) <= 0) return fallback;
  const int count = std::atoi(std::string(arguments.front()).c_str());
  arguments.erase(arguments.begin());
  return count;
}

// CPU seconds so far, user and system time: of the whole process (every thread), or of the
// calling thread.
inline double CpuSeconds(int who) {
  rusage usage{};
  getrusage(who, &usage);
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}
inline double ProcessCpuSeconds() {
  return CpuSeconds(RUSAGE_SELF);
}
inline double ThreadCpuSeconds() {
  return CpuSeconds(RUSAGE_THREAD);
}

inline std::variant<std::unique_ptr<Session>, int> OpenBenchSession(
    const char* program, const std::vector<std::string_view>& arguments) {
  const auto parsed = ParseOptions(arguments);
  if (const auto* error = std::get_if<std::string>(&parsed)) {
    std::fprintf(stderr, "%s: %s\n", program, error->c_str());
    return 2;
  }
  auto opened = Session::Open(std::get<Options>(parsed));
  if (!opened) {
    std::fprintf(stderr, "%s: %s\n", program, opened.error().message.c_str());
    return 1;
  }
  // The benchmarks time a player who has accepted the privacy policy, with no window over the keys.
  engine::SettingsStore::SetInt(
      std::string(GDPRController::DesktopConsentPlugin::BASE_ACCEPTED_KEY), 1);
  return std::move(opened).value();
}

}  // namespace pianino::bench
