/*
 * Turns lines of text into calls on a Session: RunLine parses a line, Execute finds its first word
 * in the table from Commands and calls the member function listed there. Run reads a stream and
 * runs the frames itself through RunFrames, and a false result stops it. Queue and Step serve a
 * loop that runs the frames elsewhere; there frames and wait just record what must pass before the
 * next queued line. Commands that take a PATH for a pointer share TargetOf, which prints the error
 * before it returns nothing. Errors set exit_code_ to 2, and Run returns that code unless the
 * platform is quitting with its own.
 */
#include "app/headless_driver.h"

#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <thread>

#include "analytics/event_manager.h"
#include "app/dump.h"
#include "app/help.h"
#include "engine/audio/audio_system.h"
#include "engine/base/compat/from_chars.h"
#include "engine/core/frames.h"
#include "engine/core/time.h"
#include "engine/platform/log.h"
#include "engine/platform/platform.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/keyboard.h"
#include "engine/ui/ui_rect.h"
#include "interstitials/ads/manager.h"
#include "interstitials/windows/interstitial_container.h"
#include "interstitials/windows/interstitial_window.h"

namespace pianino {

namespace {

// The whole text has to be the number. Parsing that stops early counts as a failure just like a
// parse error, so "12x" gives nothing rather than 12.
template <typename Number>
std::optional<Number> NumberIn(const std::string& text) {
  Number value{};
  const auto [end, error] = engine::FromChars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Writes by length, so a zero byte inside the line does not cut it short. The flush is left to
// RunLine, once the command is done.
void Print(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}

// Game time that stands still this long means a paused game: a wait would never end.
constexpr int kStalledFramesLimit = 600;

// Where the pointer router puts a pointer sent to `object`: the centre of its rectangle, or of
// its nearest ancestor's when it has none of its own.
engine::Point ScreenCentre(const engine::SceneObject& object) {
  // The walk starts at the object itself, so its own rectangle wins over an ancestor's.
  for (const engine::SceneObject* at = &object; at != nullptr; at = at->parentObject()) {
    if (const auto* rect = dynamic_cast<const engine::UiRect*>(&at->node())) {
      return rect->screenRect().center();
    }
  }
  return {};
}

// Walks up the parents. An object counts as within itself, and null is within nothing.
bool IsWithin(const engine::SceneObject* object, const engine::SceneObject& tree) {
  for (; object != nullptr; object = object->parentObject()) {
    if (object == &tree) return true;
  }
  return false;
}

}  // namespace

// Static storage, so the span returned outlives the call. Execute checks the argument counts
// before it calls a member, which is why members use arguments[0] without a test where the least
// count is 1 or more: "down" takes 1 to 2, so its path is there but its id must be checked.
// Lowering a least count means adding a check to that member.
std::span<const HeadlessDriver::CommandSpec> HeadlessDriver::Commands() {
  static constexpr CommandSpec kCommands[] = {
      {"frames", 1, 1, "frames N", "run N frames", &HeadlessDriver::Frames},
      {"wait", 1, 1, "wait SECONDS", "run frames until SECONDS of game time have passed",
       &HeadlessDriver::Wait},
      {"down", 1, 2, "down PATH [ID]", "pointer ID (0, the mouse, if not given) goes down on PATH",
       &HeadlessDriver::Down},
      {"up", 1, 2, "up PATH [ID]", "pointer ID goes up over PATH", &HeadlessDriver::Up},
      {"enter", 1, 2, "enter PATH [ID]", "pointer ID moves onto PATH", &HeadlessDriver::Enter},
      {"leave", 1, 2, "leave PATH [ID]", "pointer ID moves off PATH", &HeadlessDriver::Leave},
      {"click", 1, 1, "click PATH", "the mouse goes down and up on PATH", &HeadlessDriver::Click},
      {"touch", 2, 3, "touch X Y [ID]", "pointer ID goes down at screen pixel X, Y",
       &HeadlessDriver::PointerAt},
      {"move", 2, 3, "move X Y [ID]", "pointer ID moves to screen pixel X, Y",
       &HeadlessDriver::PointerAt},
      {"release", 0, 1, "release [ID]", "pointer ID goes up where it is", &HeadlessDriver::Release},
      {"key", 2, 2, "key NAME down|up", "a computer key (SDL key names: z, Left, Space)",
       &HeadlessDriver::Key},
      {"type", 1, 1000, "type TEXT", "type TEXT into the overlay's focused field",
       &HeadlessDriver::Type},
      {"screenshot", 1, 1, "screenshot FILE.png",
       "draw the screen with the overlay and save it as FILE.png", &HeadlessDriver::Screenshot},
      {"dump", 0, 1, "dump [PATH]", "PATH (or every object) and all below it, a JSON line each",
       &HeadlessDriver::Dump},
      {"settings", 0, 0, "settings", "every stored setting as one JSON object",
       &HeadlessDriver::Settings},
      {"ad", 1, 3, "ad banner|dismiss|video [EVENT [PARAMETERS]]",
       "ask the ad manager for a standard banner, to dismiss it, or for a video (as the ad\n"
       "windows do)",
       &HeadlessDriver::Ad},
      {"interstitial", 2, 2, "interstitial open|close ID",
       "open or close the window of the interstitial ID (as the scheduler and the windows'\n"
       "buttons do)",
       &HeadlessDriver::Interstitial},
      {"sound", 0, 0, "sound", "print whether all sound is paused", &HeadlessDriver::Sound},
      {"audio", 0, 0, "audio", "print the device, the voices sounding and the late blocks so far",
       &HeadlessDriver::Audio},
      {"echo", 0, 1000, "echo TEXT", "print TEXT", &HeadlessDriver::Echo},
      {"quit", 0, 1, "quit [CODE]", "end the run with exit code CODE (default 0)",
       &HeadlessDriver::Quit},
  };
  return kCommands;
}

// Built from the table that Execute reads, so a new row shows up in the help without further work.
std::string HeadlessDriver::CommandsHelp() {
  std::string text;
  for (const CommandSpec& command : Commands()) text += HelpLine(command.usage, command.help);
  return text;
}

// The session is held by reference and has to outlive the driver. next_frame_ starts at the
// present, so the first paced frame runs without a wait.
HeadlessDriver::HeadlessDriver(Session& session, bool paced, bool framesElsewhere)
    : session_(session),
      input_(session.ui().pointers(), session.overlay()),
      frames_elsewhere_(framesElsewhere),
      paced_(paced),
      next_frame_(std::chrono::steady_clock::now()) {}

// The frames come before the script, and if one of them ends in a quit no line is read. Without a
// count the script starts at once; with a null script there are just the frames.
int HeadlessDriver::Run(std::optional<int> frames, std::istream* script) {
  bool going = !frames || RunFrames(*frames);
  std::string text;
  while (going && script != nullptr && std::getline(*script, text)) going = RunLine(text);
  // Reached however the loop ended, be it a failed line, a quit or the end of the script.
  session_.Finish();
  std::fflush(stdout);
  // A quit through the platform outranks the driver's own code, even when a failed line has
  // already set that to 2.
  if (engine::Platform::isQuitting()) return engine::Platform::exitCode();
  return exit_code_;
}

bool HeadlessDriver::RunLine(const std::string& text) {
  ++line_;
  // The result may hold a problem, a Command or neither; neither is a line with nothing to carry
  // out, and the script goes on.
  const auto parsed = ParseScriptLine(text);
  bool going = true;
  if (const auto* problem = std::get_if<std::string>(&parsed)) {
    going = Fail(*problem + ": " + text);
  } else if (const auto* command = std::get_if<Command>(&parsed)) {
    going = Execute(*command, text);
  }
  std::fflush(stdout);
  return going;
}

// Splits the text without running any of it. Empty lines are kept, so that the line numbers stay
// right: "a\n\nb" queues "a", "" and "b". A break at the very end adds no extra line, and empty
// text queues nothing.
void HeadlessDriver::Queue(std::string_view text) {
  while (!text.empty()) {
    // With no break left, find returns npos, and the minimum turns that into the text's size: the
    // last line needs no break after it.
    const std::size_t end = std::min(text.find('\n'), text.size());
    queued_.emplace_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
}

void HeadlessDriver::Step() {
  // A pending wait_until_ is not tested here, as it matters just while lines are queued: a wait at
  // the end of a script does not keep the loop awake.
  if (queued_.empty() && owed_frames_ == 0) return;
  // The loop sleeps while nothing is due: a script that waits keeps it going.
  engine::Frames::RequestNext();
  // A call that pays off a frame runs no line, not even the call that brings the debt to zero.
  // After "frames 2" the next two calls return here and the third goes on to the queue.
  if (owed_frames_ > 0) {
    --owed_frames_;
    return;
  }
  // Tested again before each line, since the line just run may have added frames or moved
  // wait_until_. Lines that do neither run one after another in the same call.
  while (!queued_.empty() && owed_frames_ == 0 && engine::Time::timeAsDouble() >= wait_until_) {
    const std::string text = std::move(queued_.front());
    queued_.pop_front();
    RunLine(text);  // a failed line is told, and the page's script goes on
  }
}

bool HeadlessDriver::Execute(const Command& command, const std::string& line) {
  const auto commands = Commands();
  const auto spec = std::find_if(commands.begin(), commands.end(),
                                 [&](const CommandSpec& s) { return s.name == command.name; });
  if (spec == commands.end()) return Fail("unknown command " + command.name + ": " + line);
  const std::size_t count = command.arguments.size();
  // Both limits are allowed counts: "touch" has 2 and 3, so two or three words after it pass,
  // while one or four fail.
  if (count < spec->least || count > spec->most) {
    return Fail("wrong number of words: " + std::string(spec->usage) + ": " + line);
  }
  // A command that succeeds still ends the run if it made the platform quit, as a click on an
  // object that calls Platform::Quit would.
  return (this->*spec->run)(command) && !engine::Platform::isQuitting();
}

// Returns false so that a command can end with "return Fail(...)". The code 2 stays until a quit
// line sets another.
bool HeadlessDriver::Fail(const std::string& message) {
  std::fprintf(stderr, "script line %d: %s\n", line_, message.c_str());
  exit_code_ = 2;
  return false;
}

// Prints its message without a line number and sets the code itself instead of calling Fail; the
// tests compare the exact text.
engine::SceneObject* HeadlessDriver::Resolve(const std::string& path) {
  engine::SceneObject* found = engine::SceneObject::Find(path);
  if (found == nullptr) {
    std::fprintf(stderr, "no object: %s\n", path.c_str());
    exit_code_ = 2;
  }
  return found;
}

// Null means that the line has failed and the error is already printed. An object that CanReach
// turns down is returned without a hit test, so the command carries on with it.
engine::SceneObject* HeadlessDriver::Touchable(const std::string& path) {
  engine::SceneObject* object = Resolve(path);
  if (object == nullptr) return nullptr;
  engine::PointerRouter& pointers = session_.ui().pointers();
  // What no pointer could reach at all (switched off, faded out) takes nothing, as for a
  // person, and the script goes on.
  if (!pointers.CanReach(*object)) return object;
  const engine::SceneObject* hit = pointers.HitTest(ScreenCentre(*object));
  // Nothing at all takes a pointer at that point, as with a list row scrolled out of its mask.
  // This is told apart from another object lying on top, which has a name to report.
  if (hit == nullptr) {
    Fail("out of reach: " + path + " takes no pointer at its centre");
    return nullptr;
  }
  // A hit on something below the object is accepted: a label may lie over its button's centre, yet
  // the press is still one on the button.
  if (!IsWithin(hit, *object)) {
    Fail("covered: " + path + " by " + FullPath(*hit));
    return nullptr;
  }
  return object;
}

// A missing id is no error and means pointer 0, while "-1" or "x" fails the line. The caller
// passes the position because it differs: 1 after a PATH, 2 after X Y and 0 for release.
std::optional<int> HeadlessDriver::PointerId(const Command& command, std::size_t at) {
  if (command.arguments.size() <= at) return 0;
  const auto id = NumberIn<int>(command.arguments[at]);
  if (!id || *id < 0) {
    Fail(command.name + " wants a pointer id (0, 1, ...), not " + command.arguments[at]);
    return std::nullopt;
  }
  return id;
}

// False means that the platform is quitting; callers hand it on so that the script stops.
bool HeadlessDriver::RunFrames(long long count) {
  // No frame runs in this call. The count joins the debt that Step pays off.
  if (frames_elsewhere_) {
    owed_frames_ += count;
    return true;
  }
  constexpr auto kFrame = std::chrono::microseconds(16667);  // the fixed clock's 1/60 s
  for (long long i = 0; i < count; ++i) {
    if (paced_) {
      // A script that paused (waiting for its next line) does not make later frames hurry.
      next_frame_ = std::max(next_frame_, std::chrono::steady_clock::now());
      std::this_thread::sleep_until(next_frame_);
      // Counted from the planned time, not from when the sleep ended, so small delays do not add
      // up. With a frame planned at 16.667 ms that wakes at 17.667, the next is still due at
      // 33.334.
      next_frame_ += kFrame;
    }
    session_.Frame();
    // Tested after each frame, so a quit in the first of 100 frames leaves the other 99 unrun.
    if (engine::Platform::isQuitting()) return false;
  }
  return true;
}

bool HeadlessDriver::Frames(const Command& command) {
  const auto count = NumberIn<long long>(command.arguments[0]);
  // Zero is accepted and runs nothing; "-1" and "2.5" fail.
  if (!count || *count < 0) {
    return Fail("frames wants a number of frames, not " + command.arguments[0]);
  }
  return RunFrames(*count);
}

bool HeadlessDriver::Wait(const Command& command) {
  const auto seconds = NumberIn<double>(command.arguments[0]);
  if (!seconds || *seconds < 0) return Fail("wait wants seconds, not " + command.arguments[0]);
  // The epsilon absorbs rounding in the clock. A wait of 0.5 s is 30 frames of 1/60 s, and a clock
  // that ends a hair below the target must not cost a 31st.
  const double until = engine::Time::timeAsDouble() + *seconds - engine::kTimeEpsilon;
  // Step compares the clock with this time before it takes the next queued line. Overwriting the
  // old value loses nothing, since a second wait cannot run until the first is over.
  if (frames_elsewhere_) {
    wait_until_ = until;
    return true;
  }
  int stalled = 0;
  while (engine::Time::timeAsDouble() < until) {
    const double before = engine::Time::timeAsDouble();
    if (!RunFrames(1)) return false;
    // Counts frames in a row that left the clock unchanged; one frame that moves it starts the
    // count again from 0.
    stalled = engine::Time::timeAsDouble() == before ? stalled + 1 : 0;
    if (stalled == kStalledFramesLimit) {
      std::fprintf(stderr, "script line %d: game time is paused (gameSpeed 0); wait gave up\n",
                   line_);
      // Giving up is no script error: exit_code_ stays as it was and the next line runs.
      return true;
    }
  }
  return true;
}

// The id is checked before the path, so a line with both wrong reports the id.
std::optional<HeadlessDriver::Target> HeadlessDriver::TargetOf(const Command& command,
                                                               bool touchable) {
  const auto id = PointerId(command, 1);
  if (!id) return std::nullopt;
  const std::string& path = command.arguments[0];
  engine::SceneObject* object = touchable ? Touchable(path) : Resolve(path);
  if (object == nullptr) return std::nullopt;
  return Target{*id, object};
}

// The result tells whether the target was valid, not whether it took the press, so pressing an
// object that ignores pointers does not stop the script.
bool HeadlessDriver::Down(const Command& command) {
  const auto target = TargetOf(command, true);
  if (target) session_.ui().pointers().PressObject(target->pointerId, *target->object);
  return target.has_value();
}

// The check is made on the object under the release, which may differ from the one that was
// pressed.
bool HeadlessDriver::Up(const Command& command) {
  const auto target = TargetOf(command, true);
  if (target) session_.ui().pointers().ReleaseOverObject(target->pointerId, *target->object);
  return target.has_value();
}

bool HeadlessDriver::Enter(const Command& command) {
  const auto target = TargetOf(command, true);
  if (target) session_.ui().pointers().EnterObject(target->pointerId, *target->object);
  return target.has_value();
}

bool HeadlessDriver::Leave(const Command& command) {
  // Moving off an object needs no view of it.
  const auto target = TargetOf(command, false);
  if (target) session_.ui().pointers().LeaveObject(target->pointerId, *target->object);
  return target.has_value();
}

bool HeadlessDriver::Click(const Command& command) {
  const auto target = TargetOf(command, true);
  if (!target) return false;
  engine::PointerRouter& pointers = session_.ui().pointers();
  // The release follows just when PressObject returns true; the line succeeds either way.
  if (pointers.PressObject(0, *target->object)) pointers.ReleaseOverObject(0, *target->object);
  return true;
}

// Works on raw screen pixels and looks up no object, so the check for covered objects does not
// apply here.
bool HeadlessDriver::PointerAt(const Command& command) {
  const auto x = NumberIn<float>(command.arguments[0]);
  const auto y = NumberIn<float>(command.arguments[1]);
  if (!x || !y) return Fail(command.name + " wants screen coordinates X Y in pixels");
  const auto id = PointerId(command, 2);
  if (!id) return false;
  // The table sends touch and move here, so whatever is not touch is a move. A third command would
  // need its own branch.
  if (command.name == "touch") {
    input_.Press(*id, {*x, *y});
  } else {
    input_.Move(*id, {*x, *y});
  }
  return true;
}

bool HeadlessDriver::Release(const Command& command) {
  const auto id = PointerId(command, 0);
  if (!id) return false;
  input_.Release(*id);
  return true;
}

// Down and up are separate commands so that a script can hold a key over several frames: "key z
// down", "frames 10", "key z up".
bool HeadlessDriver::Key(const Command& command) {
  const std::string& name = command.arguments[0];
  const std::string& direction = command.arguments[1];
  const SDL_Keycode key = engine::Keyboard::FromName(name);
  if (key == SDLK_UNKNOWN) return Fail("no key named " + name + " (SDL key names: z, Left, Space)");
  if (direction == "down") {
    engine::Keyboard::Press(key);
  } else if (direction == "up") {
    engine::Keyboard::Release(key);
  } else {
    return Fail("key wants down or up, not " + direction);
  }
  return true;
}

bool HeadlessDriver::Type(const Command& command) {
  std::string text;
  // Joins the words with single spaces and puts none before the first: "a" and "b" become "a b".
  for (const std::string& word : command.arguments) text += (text.empty() ? "" : " ") + word;
  session_.overlay().Type(text);
  return true;
}

bool HeadlessDriver::Screenshot(const Command& command) {
  const std::string& file = command.arguments[0];
  engine::Overlay& overlay = session_.overlay();
  SDL_Surface* frame = session_.ui().ReadFrame([&overlay] { overlay.DrawLastFrame(); });
  // A frame that could not be read skips the save and counts as a failure; IMG_SavePNG returns 0
  // on success.
  const bool saved = frame != nullptr && IMG_SavePNG(frame, file.c_str()) == 0;
  // Freed before either return. SDL_FreeSurface accepts null, so a failed read needs no test here.
  SDL_FreeSurface(frame);
  if (!saved) return Fail("cannot write the screenshot " + file + ": " + IMG_GetError());
  return true;
}

bool HeadlessDriver::Dump(const Command& command) {
  if (command.arguments.empty()) {
    for (engine::SceneObject* root : session_.engine().Roots()) {
      for (const std::string& line : DumpTree(*root)) Print(line);
    }
    return true;
  }
  const std::string& path = command.arguments[0];
  // An inactive object is dumped as such, as in the full dump.
  const engine::SceneObject* object = FindForDump(session_.engine().Roots(), path);
  // Gives the same message and code as Resolve, whose lookup is not the one used here.
  if (object == nullptr) {
    std::fprintf(stderr, "no object: %s\n", path.c_str());
    exit_code_ = 2;
    return false;
  }
  for (const std::string& line : DumpTree(*object)) Print(line);
  return true;
}

bool HeadlessDriver::Settings(const Command&) {
  Print(engine::SettingsStore::DumpJson());
  return true;
}

bool HeadlessDriver::Ad(const Command& command) {
  const std::vector<std::string>& args = command.arguments;
  // The table allows 1 to 3 arguments for all three forms, so each branch also checks its own
  // count. A bare "banner" or a "dismiss" with an extra word falls through to the usage error.
  if (args[0] == "banner" && args.size() >= 2) {
    RilManager::Manager::ShowStandardBanner(args[1], args.size() == 3 ? args[2] : "");
  } else if (args[0] == "dismiss" && args.size() == 1) {
    RilManager::Manager::DismissStandardBanner();
  } else if (args[0] == "video" && args.size() == 2) {
    // The event is logged just when content is ready for it. When none is, nothing happens and the
    // line still succeeds.
    if (RilManager::Manager::IsContentReadyForEventWithName(args[1], "")) {
      AnalyticsManager::EventManager::LogEvent(args[1]);
    }
  } else {
    return Fail("ad wants banner EVENT [PARAMETERS], dismiss or video EVENT");
  }
  return true;
}

bool HeadlessDriver::Interstitial(const Command& command) {
  const std::string& action = command.arguments[0];
  const std::string& id = command.arguments[1];
  // Checked before any lookup, so below this point whatever is not "open" is "close".
  if (action != "open" && action != "close") {
    return Fail("interstitial wants open or close, not " + action);
  }
  const InterstitialContainer* container = InterstitialContainer::Instance();
  if (container == nullptr) return Fail("interstitial: no interstitial records in this run");
  InterstitialData* record = (*container)[id];
  // A record may exist without a window; both cases get the same message.
  if (record == nullptr || record->interstitialWindow == nullptr) {
    return Fail("interstitial: no interstitial " + id + " with a window");
  }
  record->interstitialWindow->ActivateInterstitialWindow(action == "open");
  return true;
}

// Reads a static flag, so unlike Audio it needs no current audio system.
bool HeadlessDriver::Sound(const Command&) {
  Print(engine::AudioSystem::paused ? "sound paused" : "sound playing");
  return true;
}

// The driver's test matches this line against a pattern, so its wording is a format to keep, for
// example "audio: offline device, 5 voices, 0 late blocks".
bool HeadlessDriver::Audio(const Command&) {
  engine::AudioSystem* audio = engine::AudioSystem::current();
  if (audio == nullptr) return Fail("audio: no audio device in this run");
  Print("audio: " + std::string(audio->device().name()) + " device, " +
        std::to_string(audio->mixer().voiceCount()) + " voices, " +
        std::to_string(audio->device().underruns()) + " late blocks");
  return true;
}

bool HeadlessDriver::Echo(const Command& command) {
  Print(command.rest);
  return true;
}

// Returns false on success too, since either way the run must stop; exit_code_ tells the cases
// apart. "quit 7" leaves 7, a bare "quit" leaves 0 and "quit x" fails with 2.
bool HeadlessDriver::Quit(const Command& command) {
  const auto code =
      command.arguments.empty() ? std::optional<int>(0) : NumberIn<int>(command.arguments[0]);
  if (!code) return Fail("quit wants an exit code, not " + command.arguments[0]);
  exit_code_ = *code;
  return false;
}

}  // namespace pianino
