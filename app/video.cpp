#include "app/video.h"

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/window_fit.h"
#include "engine/platform/log.h"
#include "engine/platform/start_timeline.h"
#include "engine/storage/resources.h"

namespace pianino {

namespace {

constexpr const char* kNoDisplay =
    "no display to open a window on; run pianino --headless to play without one";

// Without a GPU device node, OpenGL would be a software rasteriser too, and loading it costs the
// start a fifth of a second; SDL's own software renderer drawing into the X framebuffer starts
// at once. SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION in the environment still decide.
void PreferSoftwareWithoutGpu() {
#ifndef __EMSCRIPTEN__  // a page draws with WebGL, and has no device nodes to look at
  std::error_code unknown;
  if (std::filesystem::exists("/dev/dri", unknown)) return;
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
#endif
}

// A page always has its canvas.
bool HasDisplay() {
#ifdef __EMSCRIPTEN__
  return true;
#else
  return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
#endif
}

engine::Error Failure(std::string what) {
  return {engine::Error::Category::Io, std::move(what)};
}

// The launcher's icon, so that the window and the taskbar show it too; without it the window
// manager's own stands in.
void ShowIcon(SDL_Window* window) {
  const std::optional<std::filesystem::path> icon = engine::Resources::Locate("Icon/pianino");
  SDL_Surface* picture = icon ? IMG_Load(icon->c_str()) : nullptr;
  if (picture == nullptr) {
    engine::Log::Warning(std::string("the window has no icon: ") +
                         (icon ? IMG_GetError() : "no resource Icon/pianino"));
    return;
  }
  SDL_SetWindowIcon(window, picture);
  SDL_FreeSurface(picture);
}

}  // namespace

engine::Result<VideoSubsystem> VideoSubsystem::Start(bool headless) {
  const engine::StartPhase phase("SDL video");
  if (headless) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Software drawing only: without this SDL would load a GL stack to back the hidden window.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  } else if (!HasDisplay()) {
    return Failure(kNoDisplay);  // before SDL tries, and its libraries complain, on their own
  } else {
    PreferSoftwareWithoutGpu();
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    return Failure(std::string(kNoDisplay) + " (" + SDL_GetError() + ")");
  }
  VideoSubsystem started;
  // SDL falls back to drawing nowhere when it finds no display.
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if (!headless && (driver == "offscreen" || driver == "dummy")) return Failure(kNoDisplay);
  IMG_Init(IMG_INIT_PNG);
  return started;
}

VideoSubsystem::~VideoSubsystem() {
  if (!started_) return;
  IMG_Quit();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

engine::Result<Video> OpenVideo(VideoSubsystem subsystem, bool headless, int width, int height) {
  std::optional<engine::StartPhase> phase(std::in_place, "window");
  // The window manager's frame is not known before the window shows; the desktop refits the
  // window once it is.
  const SDL_Rect place =
      headless ? SDL_Rect{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height}
               : FitWindow(UsableBounds(nullptr), {}, width, height);
  OwnedWindow window(SDL_CreateWindow(
      "Pianino", place.x, place.y, place.w, place.h,
      headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (window == nullptr) return Failure(std::string("cannot open a window: ") + SDL_GetError());
  if (!headless) ShowIcon(window.get());
  phase.emplace("renderer");
  // Software drawing makes headless pictures repeat exactly from run to run.
  OwnedRenderer renderer(SDL_CreateRenderer(
      window.get(), -1, headless ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_TARGETTEXTURE));
  if (renderer == nullptr) return Failure(std::string("cannot draw: ") + SDL_GetError());
  return Video{std::move(subsystem), std::move(window), std::move(renderer)};
}

}  // namespace pianino
