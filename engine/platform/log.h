#pragma once
// Debug: the platform log and its hook.
//
// Every message is raised on onMessage (message, stack trace, type) on the thread that
// logged it, then written to the console sink. Either sink turns <color=...> tags into terminal
// colours when it writes to a terminal and leaves them as they are otherwise.

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "engine/base/event.h"

namespace engine {

// The numbering is the one log hooks receive.
enum class LogType : int { Error = 0, Assert = 1, Warning = 2, Info = 3, Exception = 4 };

class Log {
 public:
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Exception(const std::exception& exception);
  static void Exception(std::exception_ptr exception);

  // Where messages are printed besides the hook.
  enum class Console {
    StandardError,   // one line per message, colours on a terminal (the app's default)
    StandardOutput,  // line breaks kept, tags kept off a terminal (the headless driver)
    None,
  };
  static void SetConsole(Console console);

  // Any thread. A message logged from inside a subscriber reaches the console but is not raised
  // on the hook again, so a subscriber cannot recurse into itself.
  static Event<const std::string&, const std::string&, LogType> onMessage;

 private:
  static void Write(std::string_view message, std::string_view stackTrace, LogType type);
};

}  // namespace engine
