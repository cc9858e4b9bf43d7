#pragma once
// HeadlessDriver: runs the app from a script, as a person would play it, with no display (the
// commands are in its table, listed by `pianino --help`). Log messages and the driver's answers
// (dump, settings, sound, echo) go to standard output, flushed after every command, so that a
// program can drive it line by line; the driver's own errors go to standard error.
//
// A command at an object (down, up, enter, click) acts where a finger at the object's centre
// would land: when another object lies on top there, the line fails ("covered: PATH by OTHER").
//
// Exit codes: 0 at the end of the script, `quit CODE` or Platform::Quit(CODE) as given,
// 2 for a script error, a PATH that matches nothing or a covered object.

#include <chrono>
#include <deque>
#include <istream>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/input_router.h"
#include "app/script.h"
#include "app/session.h"

namespace pianino {

class HeadlessDriver {
 public:
  // A paced driver runs its frames in step with real time, so that what takes real time outside
  // the app (a request, a time-out) fits the game time a script waits; unpaced, frames run
  // back to back. Where someone else runs the frames (a page's loop), `framesElsewhere`: a
  // script's frames and waits then hold its next lines back until Step has seen them pass.
  HeadlessDriver(Session& session, bool paced, bool framesElsewhere = false);

  // Runs `frames` frames (if given), then the script to its end, then finishes the session.
  int Run(std::optional<int> frames, std::istream* script);

  // With frames elsewhere: `text`'s lines run from the next Step on, after any still waiting.
  void Queue(std::string_view text);
  // Before each frame the loop runs: the queued lines up to the next frames or wait. A failed
  // line is told on standard error, and the lines after it still run.
  void Step();

  // The script commands, one a line with what each does.
  static std::string CommandsHelp();

 private:
  // One script command: its word, how many arguments it takes, its usage and what it does, and
  // the member that carries it out (false when the run must stop; exit_code_ then says how).
  struct CommandSpec {
    std::string_view name;
    std::size_t least, most;
    std::string_view usage;
    std::string_view help;
    bool (HeadlessDriver::*run)(const Command&);
  };
  static std::span<const CommandSpec> Commands();

  // Checks the command against the table and carries it out; `line` is its text, for errors.
  bool Execute(const Command& command, const std::string& line);
  bool Fail(const std::string& message);
  engine::SceneObject* Resolve(const std::string& path);
  // The object at `path` if a finger at its centre would land on it or on a part of it.
  engine::SceneObject* Touchable(const std::string& path);
  // The pointer id argument `at` (0 when it is missing); failing the line when it is no id.
  std::optional<int> PointerId(const Command& command, std::size_t at);
  // The object PATH names and the pointer ID after it, for the commands at an object; nothing
  // (the line failing) when either is wrong or, if it must be `touchable`, out of reach.
  struct Target {
    int pointerId;
    engine::SceneObject* object;
  };
  std::optional<Target> TargetOf(const Command& command, bool touchable);
  bool RunFrames(long long count);

  bool Frames(const Command& command);
  bool Wait(const Command& command);
  bool Down(const Command& command);
  bool Up(const Command& command);
  bool Enter(const Command& command);
  bool Leave(const Command& command);
  bool Click(const Command& command);
  bool PointerAt(const Command& command);
  bool Release(const Command& command);
  bool Key(const Command& command);
  bool Type(const Command& command);
  bool Screenshot(const Command& command);
  bool Dump(const Command& command);
  bool Settings(const Command& command);
  bool Ad(const Command& command);
  bool Interstitial(const Command& command);
  bool Sound(const Command& command);
  bool Audio(const Command& command);
  bool Echo(const Command& command);
  bool Quit(const Command& command);

  // Parses and carries out one line of a script; false when the run must stop.
  bool RunLine(const std::string& text);

  Session& session_;
  InputRouter input_;
  const bool frames_elsewhere_;
  long long owed_frames_ = 0;  // frames elsewhere: still to pass before the next line
  double wait_until_ = 0;      // frames elsewhere: the game time the next line waits for
  std::deque<std::string> queued_;
  int line_ = 0;
  int exit_code_ = 0;
  bool paced_;
  std::chrono::steady_clock::time_point next_frame_;
};

}  // namespace pianino
