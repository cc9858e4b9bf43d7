// The desktop window's cost while nobody touches it: CPU seconds of the whole process (every
// thread: the frame loop, audio, network) per wall second, over a stretch of the instrument
// screen sitting idle, and the frames the loop woke for in it (the frame that ends the run among
// them). It needs a display:
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" desktop_idle_bench [seconds, 20] [pianino flags]
//
// SDL_RENDER_DRIVER=software compares the software renderer with the default one.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/desktop.h"
#include "app/session.h"
#include "bench/desktop/bench_session.h"
#include "engine/core/scenes.h"
#include "engine/platform/platform.h"

namespace {

using WallClock = std::chrono::steady_clock;
constexpr Uint32 kSettleMs = 2000;  // after the instrument screen appears: its fades end
constexpr double kDefaultSeconds = 20.0;

double Since(WallClock::time_point start) {
  return std::chrono::duration<double>(WallClock::now() - start).count();
}

// A sleeping loop has no frame of its own at the moments the run needs one: an event pushed from
// SDL's timer thread wakes it then, as a window system's would (twice a run).
Uint32 WakeLoop(Uint32, void*) {
  SDL_Event wake{};
  wake.type = SDL_USEREVENT;
  SDL_PushEvent(&wake);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  double measuredSeconds = kDefaultSeconds;
  if (!arguments.empty() && std::atof(std::string(arguments.front()).c_str()) > 0) {
    measuredSeconds = std::atof(std::string(arguments.front()).c_str());
    arguments.erase(arguments.begin());
  }
  auto opened = pianino::bench::OpenBenchSession("desktop_idle_bench", arguments);
  if (const int* exitCode = std::get_if<int>(&opened)) return *exitCode;
  pianino::Session& session = *std::get<std::unique_ptr<pianino::Session>>(opened);
  const int firstScene = engine::Scenes::current().buildIndex;

  std::optional<WallClock::time_point> shown, measuring;
  double cpuAtStart = 0;
  int frames = 0, painted = 0;
  session.engine().inputPhase().Add([&] {
    if (!shown) {
      if (engine::Scenes::current().buildIndex == firstScene) return;
      shown = WallClock::now();
      SDL_AddTimer(kSettleMs, WakeLoop, nullptr);
      return;
    }
    if (!measuring) {
      if (Since(*shown) < kSettleMs / 1000.0) return;
      measuring = WallClock::now();
      cpuAtStart = pianino::bench::ProcessCpuSeconds();
      SDL_AddTimer(static_cast<Uint32>(measuredSeconds * 1000), WakeLoop, nullptr);
      return;
    }
    ++frames;
    painted += session.ui().repainted();  // the frame before this one
    const double wall = Since(*measuring);
    if (wall < measuredSeconds) return;
    const double cpu = pianino::bench::ProcessCpuSeconds() - cpuAtStart;
    std::printf(
        "idle %.1f s wall, %.3f s CPU: %.4f CPU seconds per wall second; %d of %d frames "
        "painted, %.1f frames a second\n",
        wall, cpu, cpu / wall, painted, frames, frames / wall);
    engine::Platform::Quit(0);
  });
  return pianino::RunDesktop(session);
}
