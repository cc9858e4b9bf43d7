#pragma once
// StartTimeline: how the start of the process was spent, phase by phase, so that a slow start
// can be seen rather than guessed. A phase may run more than once (a font opened per size), on
// any thread (work off the critical path says so in its name); it keeps its first begin, its last
// end and the time spent inside it. Times are seconds since the kernel started the process (known
// to its clock tick, 1/100 s here).

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class StartTimeline {
 public:
  struct Span {
    std::string phase;
    double begin = 0;  // seconds since the process began
    double end = 0;
    double busy = 0;  // seconds spent inside, summed over its runs
    int runs = 0;
  };

  // Any thread: a clock read by the caller and a short lock here.
  static void Record(std::string_view phase, std::chrono::steady_clock::time_point begin,
                     std::chrono::steady_clock::time_point end);
  // In the order of their first begin.
  static std::vector<Span> Spans();
  static double SecondsSinceProcessStart(std::chrono::steady_clock::time_point at);
  static double SecondsSinceProcessStart() {
    return SecondsSinceProcessStart(std::chrono::steady_clock::now());
  }
  // The spans as lines "  phase   begin → end s (busy ms)", one a line.
  static std::string Describe();
  static void ResetForTests();
};

// Records the phase from construction to destruction.
class StartPhase {
 public:
  explicit StartPhase(std::string_view phase)
      : phase_(phase), begin_(std::chrono::steady_clock::now()) {}
  ~StartPhase() { StartTimeline::Record(phase_, begin_, std::chrono::steady_clock::now()); }
  StartPhase(const StartPhase&) = delete;
  StartPhase& operator=(const StartPhase&) = delete;

 private:
  std::string_view phase_;
  std::chrono::steady_clock::time_point begin_;
};

}  // namespace engine
