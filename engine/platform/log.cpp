/*
 * Turns each log call into one text, raises it on the hook and then prints it to the chosen
 * console, if any. The public calls all end in Write; exceptions are first described by type name
 * and message. A mutex guards the console, and a flag for each thread keeps messages logged by a
 * subscriber off the hook. Static initialisation also installs a reporter that brings exceptions
 * from event callbacks into the same log.
 */
#include "engine/platform/log.h"

#include <cxxabi.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <typeinfo>

namespace engine {

Event<const std::string&, const std::string&, LogType> Log::onMessage;

namespace {

// Held for a whole print, so messages from two threads do not mix and SetConsole cannot switch the
// console halfway.
std::mutex console_mutex;
Log::Console console = Log::Console::StandardError;
// One flag per thread, so messages from other threads are still raised while this one is inside
// its subscribers.
thread_local bool inside_hook = false;

const char* AnsiColour(std::string_view name) {
  if (name == "red") return "\033[31m";
  if (name == "green") return "\033[32m";
  if (name == "yellow") return "\033[33m";
  if (name == "blue") return "\033[34m";
  if (name == "magenta") return "\033[35m";
  if (name == "cyan") return "\033[36m";
  if (name == "white") return "\033[37m";
  return "\033[1m";  // hex colours and the rest: bold keeps the emphasis
}

std::string OnOneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

std::string TagsAsTerminalColours(std::string_view text) {
  constexpr std::string_view kOpen = "<color=";
  constexpr std::string_view kClose = "</color>";
  std::string out;
  while (!text.empty()) {
    // With no '<' left this is npos, and the append below takes all the remaining text before the
    // loop ends.
    const std::size_t tag = text.find('<');
    out.append(text.substr(0, tag));
    if (tag == std::string_view::npos) break;
    text.remove_prefix(tag);
    if (text.starts_with(kClose)) {
      out += "\033[0m";
      text.remove_prefix(kClose.size());
    } else if (const std::size_t end = text.find('>');
               text.starts_with(kOpen) && end != std::string_view::npos) {
      out += AnsiColour(text.substr(kOpen.size(), end - kOpen.size()));
      text.remove_prefix(end + 1);
    } else {
      // Not a colour tag, or one without its '>': the bracket is kept as text. Stepping over it
      // also makes sure that the loop moves on.
      out += '<';
      text.remove_prefix(1);
    }
  }
  return out;
}

void PrintToConsole(std::string_view message) {
  std::lock_guard lock(console_mutex);
  switch (console) {
    case Log::Console::StandardError: {
      std::string line = OnOneLine(std::string(message));
      if (::isatty(STDERR_FILENO)) line = TagsAsTerminalColours(line);
      std::fprintf(stderr, "%s\n", line.c_str());
      break;
    }
    case Log::Console::StandardOutput: {
      // Programs that read the output get the tags as logged; a person at a terminal, colours.
      const std::string text =
          ::isatty(STDOUT_FILENO) ? TagsAsTerminalColours(message) : std::string(message);
      std::fwrite(text.data(), 1, text.size(), stdout);
      std::fputc('\n', stdout);
      // Flushed after each message, so a program reading through a pipe sees it at once.
      std::fflush(stdout);
      break;
    }
    case Log::Console::None:
      break;
  }
}

std::string TypeName(const std::type_info& type) {
  int status = 0;
  // The demangled name is allocated with malloc, hence free as the deleter. If demangling fails,
  // the raw name is used.
  std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  return status == 0 ? name.get() : type.name();
}

std::string Describe(const std::exception& e) {
  // typeid on a reference gives the dynamic type, so an out_of_range passed as std::exception is
  // still named std::out_of_range.
  return TypeName(typeid(e)) + ": " + e.what();
}

std::string Describe(std::exception_ptr exception) {
  try {
    // Rethrowing is how the exception behind the pointer can be examined; the pointer must not be
    // null.
    std::rethrow_exception(exception);
  } catch (const std::exception& e) {
    return Describe(e);
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace

void Log::Info(std::string_view message) {
  Write(message, {}, LogType::Info);
}
void Log::Warning(std::string_view message) {
  Write(message, {}, LogType::Warning);
}
void Log::Error(std::string_view message) {
  Write(message, {}, LogType::Error);
}

void Log::Exception(const std::exception& exception) {
  Write(Describe(exception), {}, LogType::Exception);
}

void Log::Exception(std::exception_ptr exception) {
  Write(Describe(exception), {}, LogType::Exception);
}

void Log::SetConsole(Console choice) {
  std::lock_guard lock(console_mutex);
  console = choice;
}

void Log::Write(std::string_view message, std::string_view stackTrace, LogType type) {
  const std::string text(message);
  // The hook runs without the console mutex, so a subscriber may log or call SetConsole without a
  // deadlock. A message logged by a subscriber is printed before the one that set it off, which is
  // printed only after the hook returns.
  if (!inside_hook) {
    inside_hook = true;
    onMessage.Invoke(text, std::string(stackTrace), type);
    inside_hook = false;
  }
  PrintToConsole(text);
}

namespace {

// An exception leaving a noexcept function would end the program, so whatever the log throws stops
// here.
void ReportCallbackFailure(std::exception_ptr failure) noexcept {
  try {
    Log::Exception(failure);
  } catch (...) {
    // The log itself failed (out of memory): nothing left to report to.
  }
}

// Every program that logs also hears of its events' failing callbacks.
[[maybe_unused]] const bool reporter_installed =
    (detail::callbackFailureReporter.store(&ReportCallbackFailure), true);

}  // namespace

}  // namespace engine
