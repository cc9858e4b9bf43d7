// Platform glue for the window: SDL events (quit, focus, mouse, touch, wheel, keys, text) turned
// into the engine's pointers and keys, a dropped file imported as a song, the screen following
// the window's size, the frame shown only when its picture changed, the screen saver kept off
// when the app asks, and frame pacing that sleeps only until input or the next frame.
#include "app/desktop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/desktop_wake_up.h"
#include "app/headless_driver.h"
#include "app/input_router.h"
#include "app/instrument_scene/instrument_scene.h"
#include "app/window_fit.h"
#include "engine/core/engine.h"
#include "engine/core/frames.h"
#include "engine/core/scenes.h"
#include "engine/platform/platform.h"
#include "engine/platform/start_timeline.h"
#include "engine/ui/keyboard.h"
#include "engine/ui/screen.h"
#include "instrument/player_songs.h"

namespace pianino {

namespace {

constexpr int kDefaultFrameRate = 60;  // when the app asks for none
// How long a window manager may take to put its frame around the new window; without one, no
// frame ever comes.
constexpr Uint64 kFrameWaitMs = 1000;
constexpr Uint64 kNeverTicks = std::numeric_limits<Uint64>::max();

bool DrawsIntoWindow(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && std::string_view(info.name) == "software";
}

class Desktop {
 public:
  Desktop(Session& session, bool startupReport)
      : session_(session),
        input_(session.ui().pointers(), session.overlay()),
        report_pending_(startupReport) {}

  int Run();
  // The loop in three parts, for a caller that owns the loop (the browser's frame callback):
  // Pass runs one frame when it is due, sleeping until then only where `mayWait`.
  void Begin();
  void Pass(bool mayWait);
  int End();

 private:
  Uint64 NextDueTicks() const;
  // Input or posted work is there to handle.
  static bool EventWaiting();
  void Wait(Uint64 milliseconds);
  void HandleEvents();
  void Handle(const SDL_Event& event);
  void FitOnceFramed();
  void FollowWindowSize();
  void Present();
  // Where the frame shows in the window (window coordinates), letterboxed.
  SDL_FRect FrameArea() const;
  // The same in the renderer's output pixels.
  SDL_FRect OutputArea() const;
  SDL_Rect OnOutput(const SDL_Rect& rect, const SDL_FRect& area) const;
  engine::Point ToScreen(float windowX, float windowY) const;
  int FingerPointer(SDL_FingerID finger);
  void ReportOnceInstrumentShown(std::chrono::steady_clock::time_point frameBegan);

  Session& session_;
  InputRouter input_;
  engine::EventToken input_phase_ = 0;
  std::optional<DesktopWakeUp> wake_up_;
  Uint64 next_frame_ = 0;
  std::map<SDL_FingerID, int> fingers_;  // finger → pointer id
  bool focused_ = true;
  bool framed_ = false;  // the window was fitted to its frame, or no frame came
  Uint64 frame_deadline_ = SDL_GetTicks64() + kFrameWaitMs;
  bool shown_stale_ = true;  // the window lost what it showed (exposed, resized, painted over)
  bool report_pending_;
  const bool window_keeps_pixels_ = DrawsIntoWindow(session_.renderer());
  Uint64 frame_began_ticks_ = 0;
  int quiet_frames_ = 0;  // frames in a row that painted nothing
};

int Desktop::Run() {
  Begin();
  while (!engine::Platform::isQuitting()) Pass(true);
  return End();
}

void Desktop::Begin() {
  engine::Engine& engine = session_.engine();
  input_phase_ = engine.inputPhase().Add([this] { HandleEvents(); });
  wake_up_.emplace();
  // The first scene's picture fills the new window at once, rather than a blank one while the
  // first frame makes the next screen.
  engine.drawPhase().Invoke();
  engine.overlayPhase().Invoke();
  shown_stale_ = true;
  Present();
  next_frame_ = SDL_GetTicks64();
}

int Desktop::End() {
  session_.engine().inputPhase().Remove(input_phase_);
  wake_up_.reset();
  session_.Finish();
  return engine::Platform::exitCode();
}

void Desktop::Pass(bool mayWait) {
  const int rate =
      engine::Platform::frameRate() > 0 ? engine::Platform::frameRate() : kDefaultFrameRate;
  // Work that holds a requested quit open (a take being saved) runs on in the background too.
  if (!focused_ && !engine::Platform::keepRunningUnfocused() &&
      !engine::Platform::quitRequested()) {
    // Asleep in the background until something happens.
    if (mayWait) {
      SDL_WaitEvent(nullptr);
    } else if (!EventWaiting()) {
      return;
    }
    if (!focused_) HandleEvents();
    next_frame_ = SDL_GetTicks64();
    return;
  }
  const Uint64 wakeAt = std::max(next_frame_, NextDueTicks());
  if (const Uint64 now = SDL_GetTicks64(); now < wakeAt) {
    // Input cuts the wait short, so a press is handled within the frame it arrives in; the
    // browser calls again at its next frame, with the input it gathered meanwhile.
    if (mayWait) {
      Wait(wakeAt - now);
    } else if (!EventWaiting()) {
      return;
    }
  }
  next_frame_ = std::max(next_frame_ + 1000 / rate, SDL_GetTicks64());
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, engine::Screen::keepAwake() ? "0" : "1");
  FitOnceFramed();
  const auto frameBegan = std::chrono::steady_clock::now();
  frame_began_ticks_ = SDL_GetTicks64();
  const bool painted = session_.Frame();
  quiet_frames_ = painted ? 0 : quiet_frames_ + 1;
  // The overlay paints over the frame outside the canvases' rectangles.
  if (session_.overlay().drewLastFrame()) shown_stale_ = true;
  // An unchanged picture is not shown again: on an idle screen that is most of the work.
  if (painted || shown_stale_) {
    Present();
    ReportOnceInstrumentShown(frameBegan);
  }
}

// Frames go on at the frame rate while the picture changes, and one more after it settled, for
// whatever the last busy frame set off after its components had looked (a change posted late in
// the frame). Past that, the loop sleeps until the engine's next due time or the next input.
bool Desktop::EventWaiting() {
  SDL_PumpEvents();
  return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
}

Uint64 Desktop::NextDueTicks() const {
  if (quiet_frames_ < 2) return 0;
  const double seconds = engine::Frames::SecondsUntilDue();
  if (seconds == engine::Frames::kNever) return kNeverTicks;
  return frame_began_ticks_ + static_cast<Uint64>(std::ceil(seconds * 1000));
}

void Desktop::Wait(Uint64 milliseconds) {
  // SDL waits at most an int of milliseconds: a longer sleep wakes once then and sleeps again.
  const int longest = std::numeric_limits<int>::max();
  const int timeout = static_cast<int>(std::min<Uint64>(milliseconds, longest));
  SDL_WaitEventTimeout(nullptr, timeout);
}

void Desktop::HandleEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) Handle(event);
}

void Desktop::Handle(const SDL_Event& event) {
  session_.overlay().ProcessEvent(event);
  switch (event.type) {
    case SDL_QUIT:  // closing the window, or SIGTERM (SDL turns both into this)
      engine::Platform::Quit(0);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focused_ = false;
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused_ = true;
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) FollowWindowSize();
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) shown_stale_ = true;
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID)
        input_.Move(0, ToScreen(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
        input_.Press(0, ToScreen(event.button.x, event.button.y));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
        input_.Move(0, ToScreen(event.button.x, event.button.y));
        input_.Release(0);
      }
      break;
    case SDL_MOUSEWHEEL:
      if (event.wheel.which != SDL_TOUCH_MOUSEID) {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        input_.Scroll(ToScreen(x, y), event.wheel.preciseY);
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int width = 0, height = 0;
      SDL_GetWindowSize(session_.window(), &width, &height);
      const engine::Point at = ToScreen(event.tfinger.x * width, event.tfinger.y * height);
      const int id = FingerPointer(event.tfinger.fingerId);
      if (event.type == SDL_FINGERDOWN) input_.Press(id, at);
      if (event.type == SDL_FINGERMOTION) input_.Move(id, at);
      if (event.type == SDL_FINGERUP) {
        input_.Move(id, at);
        input_.Release(id);
        fingers_.erase(event.tfinger.fingerId);
      }
      break;
    }
    case SDL_KEYDOWN:
      if (event.key.repeat == 0 && !session_.overlay().WantsKeyboard()) {
        engine::Keyboard::Press(event.key.keysym.sym);
      }
      break;
    case SDL_KEYUP:
      engine::Keyboard::Release(event.key.keysym.sym);
      break;
    case SDL_DROPFILE: {
      // The log is out of sight in the window, so a file that cannot be imported says why here.
      const auto title = PlayerSongs::Import(event.drop.file);
      if (!title) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Pianino", title.error().message.c_str(),
                                 session_.window());
      }
      SDL_free(event.drop.file);
      break;
    }
    default:
      break;
  }
}

int Desktop::FingerPointer(SDL_FingerID finger) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  int id = 1;  // the lowest id no finger holds
  while (
      std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; }))
    ++id;
  fingers_[finger] = id;
  return id;
}

// The window was made to fit the usable area without its frame, which a window manager adds
// only once the window shows; with the frame known, the window shrinks into the area if the
// frame pokes out (the title bar below the display's edge cut off the keys).
void Desktop::FitOnceFramed() {
  if (framed_) return;
  SDL_Window* window = session_.window();
  WindowBorders b;
  if (SDL_GetWindowBordersSize(window, &b.top, &b.left, &b.bottom, &b.right) != 0 ||
      b.top + b.left + b.bottom + b.right == 0) {
    framed_ = SDL_GetTicks64() > frame_deadline_;
    return;
  }
  framed_ = true;
  SDL_Rect inside{};
  SDL_GetWindowPosition(window, &inside.x, &inside.y);
  SDL_GetWindowSize(window, &inside.w, &inside.h);
  const SDL_Rect outside{inside.x - b.left, inside.y - b.top, inside.w + b.left + b.right,
                         inside.h + b.top + b.bottom};
  const SDL_Rect usable = UsableBounds(window);
  SDL_Rect common{};
  if (SDL_IntersectRect(&outside, &usable, &common) && SDL_RectEquals(&common, &outside)) return;
  const SDL_Rect fitted = FitWindow(usable, b, inside.w, inside.h);
  SDL_SetWindowSize(window, fitted.w, fitted.h);
  SDL_SetWindowPosition(window, fitted.x, fitted.y);
}

// The screen is the window's inside, in pixels.
void Desktop::FollowWindowSize() {
  const auto [width, height] = WindowPixels(session_.window());
  if (width > 0 && height > 0 &&
      (width != engine::Screen::width() || height != engine::Screen::height())) {
    session_.Resize(width, height);
  }
  shown_stale_ = true;
}

SDL_FRect Desktop::FrameArea() const {
  int width = 0, height = 0;
  SDL_GetWindowSize(session_.window(), &width, &height);
  const float screenW = static_cast<float>(engine::Screen::width());
  const float screenH = static_cast<float>(engine::Screen::height());
  const float fit = std::min(width / screenW, height / screenH);
  return {(width - screenW * fit) / 2, (height - screenH * fit) / 2, screenW * fit, screenH * fit};
}

engine::Point Desktop::ToScreen(float windowX, float windowY) const {
  const SDL_FRect area = FrameArea();
  if (area.w <= 0 || area.h <= 0) return {};
  return {(windowX - area.x) * engine::Screen::width() / area.w,
          (windowY - area.y) * engine::Screen::height() / area.h};
}

void Desktop::Present() {
  SDL_Renderer* renderer = session_.renderer();
  SDL_SetRenderTarget(renderer, nullptr);
  const SDL_FRect area = OutputArea();
  SDL_Texture* frame = session_.ui().frame();
  // The software renderer draws into the window's own pixels, which keep what they showed: only
  // the frame's repainted rectangles are copied there and sent to the window system. Other
  // renderers' back buffers hold nothing once shown, so they get the whole frame every time.
  if (!shown_stale_ && window_keeps_pixels_ && frame != nullptr) {
    int outputW = 0, outputH = 0;
    SDL_GetRendererOutputSize(renderer, &outputW, &outputH);
    const SDL_Rect output{0, 0, outputW, outputH};
    std::vector<SDL_Rect> changed;
    for (const SDL_Rect& rect : session_.ui().repaintedRects()) {
      // Within the window: X11's update misplaces a rectangle that starts left of it.
      SDL_Rect inside{};
      const SDL_Rect covered = OnOutput(rect, area);
      if (!SDL_IntersectRect(&covered, &output, &inside)) continue;
      changed.push_back(inside);
      SDL_RenderSetClipRect(renderer, &inside);
      SDL_RenderCopyF(renderer, frame, nullptr, &area);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderFlush(renderer);
    SDL_UpdateWindowSurfaceRects(session_.window(), changed.data(),
                                 static_cast<int>(changed.size()));
    return;
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  if (frame != nullptr) SDL_RenderCopyF(renderer, frame, nullptr, &area);
  SDL_RenderPresent(renderer);
  shown_stale_ = false;
}

SDL_FRect Desktop::OutputArea() const {
  // The renderer may draw in more pixels than the window has points (high-density displays).
  int windowW = 0, windowH = 0, outputW = 0, outputH = 0;
  SDL_GetWindowSize(session_.window(), &windowW, &windowH);
  SDL_GetRendererOutputSize(session_.renderer(), &outputW, &outputH);
  const SDL_FRect area = FrameArea();
  if (windowW <= 0 || windowH <= 0) return area;
  const float sx = static_cast<float>(outputW) / windowW,
              sy = static_cast<float>(outputH) / windowH;
  return {area.x * sx, area.y * sy, area.w * sx, area.h * sy};
}

// The output pixels that a rectangle of frame pixels covers once the frame is scaled into `area`.
SDL_Rect Desktop::OnOutput(const SDL_Rect& rect, const SDL_FRect& area) const {
  const float sx = area.w / engine::Screen::width(), sy = area.h / engine::Screen::height();
  const int left = static_cast<int>(std::floor(area.x + rect.x * sx)) - 1;
  const int top = static_cast<int>(std::floor(area.y + rect.y * sy)) - 1;
  const int right = static_cast<int>(std::ceil(area.x + (rect.x + rect.w) * sx)) + 1;
  const int bottom = static_cast<int>(std::ceil(area.y + (rect.y + rect.h) * sy)) + 1;
  return {left, top, right - left, bottom - top};
}

// The frame that shows the instrument screen first is the one its components started in.
void Desktop::ReportOnceInstrumentShown(std::chrono::steady_clock::time_point frameBegan) {
  if (!report_pending_ || engine::Scenes::current().buildIndex != kInstrumentSceneIndex) return;
  report_pending_ = false;
  engine::StartTimeline::Record("first instrument frame", frameBegan,
                                std::chrono::steady_clock::now());
  std::printf(
      "startup report, in seconds since the process began:\n%s"
      "  first presented instrument frame at %.3f s\n",
      engine::StartTimeline::Describe().c_str(), engine::StartTimeline::SecondsSinceProcessStart());
  std::fflush(stdout);
}

}  // namespace

int RunDesktop(Session& session, bool startupReport) {
  return Desktop(session, startupReport).Run();
}

#ifdef __EMSCRIPTEN__
namespace {

// The page's script runner: the headless driver's commands, run between the page's frames.
HeadlessDriver* page_script = nullptr;

}  // namespace

void RunInPage(std::unique_ptr<Session> session, bool startupReport) {
  struct Page {
    std::unique_ptr<Session> session;
    Desktop desktop;
    HeadlessDriver script;
  };
  // The page's loop lives until the page closes, or the app quits.
  Session& opened = *session;
  auto* page = new Page{std::move(session), Desktop(opened, startupReport),
                        HeadlessDriver(opened, false, true)};
  page_script = &page->script;
  page->desktop.Begin();
  emscripten_set_main_loop_arg(
      [](void* data) {
        auto* page = static_cast<Page*>(data);
        page->script.Step();
        page->desktop.Pass(false);
        if (!engine::Platform::isQuitting()) return;
        emscripten_cancel_main_loop();
        page_script = nullptr;
        page->desktop.End();
        delete page;
      },
      page, 0, false);
}
#endif

}  // namespace pianino

#ifdef __EMSCRIPTEN__
// The page's window.pianinoScript(TEXT): TEXT's lines run as a headless script would, between
// frames, their answers printed on the console; a test reads the app through it.
extern "C" EMSCRIPTEN_KEEPALIVE void pianino_script(const char* text) {
  if (pianino::page_script != nullptr) pianino::page_script->Queue(text);
}
#endif
