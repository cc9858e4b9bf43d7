#include "app/headless_driver.h"

#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <thread>

#include "app/dump.h"
#include "engine/core/time.h"
#include "engine/platform/log.h"
#include "engine/platform/platform.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/keyboard.h"

namespace pianino {

namespace {

template <typename Number>
std::optional<Number> NumberIn(const std::string& text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void Print(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}

// Game time that stands still this long means a paused game: a wait would never end.
constexpr int kStalledFramesLimit = 600;

}  // namespace

HeadlessDriver::HeadlessDriver(Session& session, bool paced)
    : session_(session),
      input_(session.ui().pointers(), session.overlay()),
      paced_(paced),
      next_frame_(std::chrono::steady_clock::now()) {}

int HeadlessDriver::Run(std::optional<int> frames, std::istream* script) {
  bool going = !frames || RunFrames(*frames);
  std::string text;
  while (going && script != nullptr && std::getline(*script, text)) {
    ++line_;
    const auto parsed = ParseScriptLine(text);
    if (const auto* problem = std::get_if<std::string>(&parsed)) {
      going = Fail(*problem + ": " + text);
    } else if (const auto* command = std::get_if<Command>(&parsed)) {
      going = Execute(*command);
    }
    std::fflush(stdout);
  }
  session_.Finish();
  std::fflush(stdout);
  if (engine::Platform::isQuitting()) return engine::Platform::exitCode();
  return exit_code_;
}

bool HeadlessDriver::Fail(const std::string& message) {
  std::fprintf(stderr, "script line %d: %s\n", line_, message.c_str());
  exit_code_ = 2;
  return false;
}

engine::SceneObject* HeadlessDriver::Resolve(const std::string& path) {
  engine::SceneObject* found = engine::SceneObject::Find(path);
  if (found == nullptr) {
    std::fprintf(stderr, "no object: %s\n", path.c_str());
    exit_code_ = 2;
  }
  return found;
}

bool HeadlessDriver::RunFrames(long long count) {
  constexpr auto kFrame = std::chrono::microseconds(16667);  // the fixed clock's 1/60 s
  for (long long i = 0; i < count; ++i) {
    if (paced_) {
      // A script that paused (waiting for its next line) does not make later frames hurry.
      next_frame_ = std::max(next_frame_, std::chrono::steady_clock::now());
      std::this_thread::sleep_until(next_frame_);
      next_frame_ += kFrame;
    }
    session_.Frame();
    if (engine::Platform::isQuitting()) return false;
  }
  return true;
}

bool HeadlessDriver::Wait(double seconds) {
  const double until = engine::Time::timeAsDouble() + seconds - engine::kTimeEpsilon;
  int stalled = 0;
  while (engine::Time::timeAsDouble() < until) {
    const double before = engine::Time::timeAsDouble();
    if (!RunFrames(1)) return false;
    stalled = engine::Time::timeAsDouble() == before ? stalled + 1 : 0;
    if (stalled == kStalledFramesLimit) {
      std::fprintf(stderr, "script line %d: game time is paused (gameSpeed 0); wait gave up\n",
                   line_);
      return true;
    }
  }
  return true;
}

bool HeadlessDriver::Execute(const Command& command) {
  const auto& args = command.arguments;
  const std::string& name = command.name;
  // The pointer id an object command may end with.
  const auto pointer = [&](std::size_t at) -> std::optional<int> {
    if (args.size() <= at) return 0;
    const auto id = NumberIn<int>(args[at]);
    if (!id || *id < 0) return std::nullopt;
    return id;
  };

  if (name == "frames") {
    const auto count = NumberIn<long long>(args[0]);
    if (!count || *count < 0) return Fail("frames wants a number of frames, not " + args[0]);
    return RunFrames(*count);
  }
  if (name == "wait") {
    const auto seconds = NumberIn<double>(args[0]);
    if (!seconds || *seconds < 0) return Fail("wait wants seconds, not " + args[0]);
    return Wait(*seconds);
  }
  if (name == "down" || name == "up" || name == "enter" || name == "leave" || name == "click") {
    const auto id = pointer(1);
    if (!id) return Fail(name + " wants a pointer id (0, 1, ...), not " + args[1]);
    engine::SceneObject* object = Resolve(args[0]);
    if (object == nullptr) return false;
    engine::PointerRouter& events = session_.ui().pointers();
    // An object no pointer could reach takes nothing, as for a person.
    if (name == "down") events.PressObject(*id, *object);
    if (name == "up") events.ReleaseOverObject(*id, *object);
    if (name == "enter") events.EnterObject(*id, *object);
    if (name == "leave") events.LeaveObject(*id, *object);
    if (name == "click" && events.PressObject(0, *object)) events.ReleaseOverObject(0, *object);
    return !engine::Platform::isQuitting();
  }
  if (name == "touch" || name == "move") {
    const auto x = NumberIn<float>(args[0]), y = NumberIn<float>(args[1]);
    if (!x || !y) return Fail(name + " wants screen coordinates X Y in pixels");
    const auto id = pointer(2);
    if (!id) return Fail(name + " wants a pointer id (0, 1, ...), not " + args[2]);
    if (name == "touch") {
      input_.Press(*id, {*x, *y});
    } else {
      input_.Move(*id, {*x, *y});
    }
    return !engine::Platform::isQuitting();
  }
  if (name == "release") {
    const auto id = pointer(0);
    if (!id) return Fail("release wants a pointer id (0, 1, ...), not " + args[0]);
    input_.Release(*id);
    return !engine::Platform::isQuitting();
  }
  if (name == "key") {
    const SDL_Keycode key = engine::Keyboard::FromName(args[0]);
    if (key == SDLK_UNKNOWN)
      return Fail("no key named " + args[0] + " (SDL key names: z, Left, Space)");
    if (args[1] == "down") {
      engine::Keyboard::Press(key);
    } else if (args[1] == "up") {
      engine::Keyboard::Release(key);
    } else {
      return Fail("key wants down or up, not " + args[1]);
    }
    return !engine::Platform::isQuitting();
  }
  if (name == "screenshot") {
    SDL_Surface* frame = session_.ui().ReadFrame();
    const bool saved = frame != nullptr && IMG_SavePNG(frame, args[0].c_str()) == 0;
    SDL_FreeSurface(frame);
    if (!saved) return Fail("cannot write the screenshot " + args[0] + ": " + IMG_GetError());
    return true;
  }
  if (name == "dump") {
    if (!args.empty()) {
      engine::SceneObject* object = Resolve(args[0]);
      if (object == nullptr) return false;
      for (const std::string& line : DumpTree(*object)) Print(line);
      return true;
    }
    for (engine::SceneObject* root : session_.engine().Roots()) {
      for (const std::string& line : DumpTree(*root)) Print(line);
    }
    return true;
  }
  if (name == "settings") {
    Print(engine::SettingsStore::DumpJson());
    return true;
  }
  if (name == "echo") {
    Print(command.rest);
    return true;
  }
  // quit: the only command left.
  const auto code = args.empty() ? std::optional<int>(0) : NumberIn<int>(args[0]);
  if (!code) return Fail("quit wants an exit code, not " + args[0]);
  exit_code_ = *code;
  return false;
}

}  // namespace pianino
