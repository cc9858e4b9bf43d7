// The desktop window's cost while nobody touches it: CPU seconds of the whole process (every
// thread: the frame loop, audio, network) per wall second, over a stretch of the instrument
// screen sitting idle. It needs a display:
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" desktop_idle_bench [pianino flags]
//
// SDL_RENDER_DRIVER=software compares the software renderer with the default one.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <string_view>
#include <vector>

#include "app/desktop.h"
#include "app/session.h"
#include "bench/desktop/bench_session.h"
#include "engine/core/scenes.h"
#include "engine/platform/platform.h"

namespace {

using WallClock = std::chrono::steady_clock;
constexpr double kSettleSeconds = 2.0;  // after the instrument screen appears: its fades end
constexpr double kMeasuredSeconds = 10.0;

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double Since(WallClock::time_point start) {
  return std::chrono::duration<double>(WallClock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  auto opened = pianino::bench::OpenBenchSession("desktop_idle_bench", arguments);
  if (const int* exitCode = std::get_if<int>(&opened)) return *exitCode;
  pianino::Session& session = *std::get<std::unique_ptr<pianino::Session>>(opened);
  const int firstScene = engine::Scenes::current().buildIndex;

  std::optional<WallClock::time_point> shown, measuring;
  double cpuAtStart = 0;
  int frames = 0, painted = 0;
  session.engine().inputPhase().Add([&] {
    if (!shown) {
      if (engine::Scenes::current().buildIndex != firstScene) shown = WallClock::now();
      return;
    }
    if (!measuring) {
      if (Since(*shown) < kSettleSeconds) return;
      measuring = WallClock::now();
      cpuAtStart = CpuSeconds();
      return;
    }
    ++frames;
    painted += session.ui().repainted();  // the frame before this one
    const double wall = Since(*measuring);
    if (wall < kMeasuredSeconds) return;
    const double cpu = CpuSeconds() - cpuAtStart;
    std::printf("idle %.1f s wall, %.3f s CPU: %.3f CPU seconds per wall second; %d of %d frames "
                "painted\n",
                wall, cpu, cpu / wall, painted, frames);
    engine::Platform::Quit(0);
  });
  return pianino::RunDesktop(session);
}
