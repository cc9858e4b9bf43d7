/*
 * Records when the phases of the program's start ran, in seconds since the process itself started,
 * and prints them as a table. Record merges repeated runs of a phase into one span under the
 * mutex; Spans hands out a sorted copy, from which Describe builds its text.
 */
#include "engine/platform/start_timeline.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

std::mutex mutex;
std::vector<StartTimeline::Span> recorded;  // under mutex, in the order first recorded

// The kernel gives the process's start in clock ticks since boot; the boot clock read now says
// how long ago that was.
Clock::time_point ReadProcessStart() {
  const Clock::time_point now = Clock::now();
  std::ifstream file("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The process name stands in parentheses and may itself hold spaces or brackets, so fields are
  // counted from the last closing one.
  const std::size_t afterName = stat.rfind(')');
  timespec boot{};
  if (afterName == std::string::npos || clock_gettime(CLOCK_BOOTTIME, &boot) != 0) return now;
  std::istringstream fields(stat.substr(afterName + 2));
  std::string field;
  // Field 3 (the state) comes first after the name; the start time is field 22.
  for (int index = 3; index < 22 && fields >> field; ++index) {
  }
  unsigned long long startTicks = 0;
  // On failure the present moment serves as the start, so times then count from the first use of
  // the timeline.
  if (!(fields >> startTicks)) return now;
  // With 100 ticks a second, 5000 ticks mean a start 50.0 s after boot; if the boot clock now
  // reads 50.3, the process began 0.3 s ago.
  const double started = static_cast<double>(startTicks) / sysconf(_SC_CLK_TCK);
  const double bootNow = boot.tv_sec + boot.tv_nsec / 1e9;
  return now - std::chrono::duration_cast<Clock::duration>(
                   std::chrono::duration<double>(std::max(0.0, bootNow - started)));
}

Clock::time_point ProcessStart() {
  // Read once, so that every time is measured from the same origin.
  static const Clock::time_point start = ReadProcessStart();
  return start;
}

}  // namespace

double StartTimeline::SecondsSinceProcessStart(Clock::time_point at) {
  return std::chrono::duration<double>(at - ProcessStart()).count();
}

void StartTimeline::Record(std::string_view phase, Clock::time_point begin, Clock::time_point end) {
  const double from = SecondsSinceProcessStart(begin), to = SecondsSinceProcessStart(end);
  const std::lock_guard lock(mutex);
  auto found = std::find_if(recorded.begin(), recorded.end(),
                            [&](const Span& span) { return span.phase == phase; });
  // A phase is known by its name. Runs from 0.10 to 0.15 and from 0.30 to 0.32 become one span
  // from 0.10 to 0.32 with 0.07 s busy, so the gap between them does not count as work.
  if (found == recorded.end()) found = recorded.insert(found, {std::string(phase), from, to});
  Span& span = *found;
  span.begin = std::min(span.begin, from);
  span.end = std::max(span.end, to);
  span.busy += to - from;
  ++span.runs;
}

std::vector<StartTimeline::Span> StartTimeline::Spans() {
  std::vector<Span> spans;
  {
    const std::lock_guard lock(mutex);
    spans = recorded;
  }
  // Sorted outside the lock, on the copy; phases that begin at the same time keep the order in
  // which they were first recorded.
  std::stable_sort(spans.begin(), spans.end(),
                   [](const Span& a, const Span& b) { return a.begin < b.begin; });
  return spans;
}

std::string StartTimeline::Describe() {
  std::string text;
  for (const Span& span : Spans()) {
    char line[160];
    std::snprintf(line, sizeof line, "  %-30s %6.3f -> %6.3f s  (%5.1f ms%s)\n", span.phase.c_str(),
                  span.begin, span.end, span.busy * 1000,
                  span.runs > 1 ? (", " + std::to_string(span.runs) + " runs").c_str() : "");
    text += line;
  }
  return text;
}

void StartTimeline::ResetForTests() {
  const std::lock_guard lock(mutex);
  recorded.clear();
}

}  // namespace engine
