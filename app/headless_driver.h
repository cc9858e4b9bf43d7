#pragma once
// HeadlessDriver: runs the app from a script, as a person would play it, with no display (the
// commands are listed in `pianino --help` and script.h). Log messages and the driver's answers
// (dump, settings, echo) go to standard output, flushed after every command, so that a program
// can drive it line by line; the driver's own errors go to standard error.
//
// Exit codes: 0 at the end of the script, `quit CODE` or Platform::Quit(CODE) as given,
// 2 for a script error or a PATH that matches nothing.

#include <chrono>
#include <istream>
#include <optional>

#include "app/input_router.h"
#include "app/script.h"
#include "app/session.h"

namespace pianino {

class HeadlessDriver {
 public:
  // A paced driver runs its frames in step with real time, so that what takes real time outside
  // the app (a request, a time-out) fits the game time a script waits; unpaced, frames run
  // back to back.
  HeadlessDriver(Session& session, bool paced);

  // Runs `frames` frames (if given), then the script to its end, then finishes the session.
  int Run(std::optional<int> frames, std::istream* script);

 private:
  // Carries out one command; false when the run must stop (exit_code_ then says how).
  bool Execute(const Command& command);
  bool RunFrames(long long count);
  bool Wait(double seconds);
  bool Fail(const std::string& message);
  engine::SceneObject* Resolve(const std::string& path);

  Session& session_;
  InputRouter input_;
  int line_ = 0;
  int exit_code_ = 0;
  bool paced_;
  std::chrono::steady_clock::time_point next_frame_;
};

}  // namespace pianino
