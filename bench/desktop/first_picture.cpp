// When a program's window appears and when it first shows something, seen from the display as
// a player sees it, for any program (ours or a peer): the time from exec to the map of its first
// top-level window of at least 200x200 pixels, and to the first moment that window's pixels are
// not all one colour (a window cleared to its background is blank). Then it ends the program.
//
//   DISPLAY=:N desktop_first_picture PROGRAM [ARGUMENTS...]
//
// The window is sampled on 16 rows every half millisecond; a picture that differs from a plain
// colour only between them is seen late.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kMinimumSide = 200;
constexpr int kRows = 16;
constexpr auto kTimeOut = std::chrono::seconds(10);

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A window's top-level ancestor's map is what counts; without a window manager it is a child
// of the root.
std::optional<Window> WaitForMap(Display* display, Clock::time_point deadline) {
  while (Clock::now() < deadline) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type != MapNotify || event.xmap.override_redirect) continue;
      XWindowAttributes attributes;
      if (XGetWindowAttributes(display, event.xmap.window, &attributes) != 0 &&
          attributes.width >= kMinimumSide && attributes.height >= kMinimumSide) {
        return event.xmap.window;
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return std::nullopt;
}

bool ShowsSomething(Display* display, Window window) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0) return false;
  std::optional<unsigned long> first;
  for (int row = 0; row < kRows; ++row) {
    const int y = attributes.height * (2 * row + 1) / (2 * kRows);
    XImage* line = XGetImage(display, window, 0, y, attributes.width, 1, AllPlanes, ZPixmap);
    if (line == nullptr) return false;
    bool differs = false;
    for (int x = 0; x < attributes.width && !differs; ++x) {
      const unsigned long pixel = XGetPixel(line, x, 0);
      if (!first) first = pixel;
      differs = pixel != *first;
    }
    XDestroyImage(line);
    if (differs) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: desktop_first_picture PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "desktop_first_picture: no display (set DISPLAY)\n");
    return 1;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[1], argv + 1);
    std::perror("desktop_first_picture: exec");
    _exit(127);
  }
  int exitCode = 1;
  if (const std::optional<Window> window = WaitForMap(display, start + kTimeOut)) {
    const double mapped = MsSince(start);
    while (!ShowsSomething(display, *window) && Clock::now() < start + kTimeOut) {
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    std::printf("window mapped %.1f ms, first drawn content %.1f ms after exec\n", mapped,
                MsSince(start));
    exitCode = 0;
  } else {
    std::fprintf(stderr, "desktop_first_picture: no window appeared\n");
  }
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  XCloseDisplay(display);
  return exitCode;
}
