/*
 * Starts a program as a child process with stdout and stderr in one log file, waits for it to end,
 * and turns a failed start or an unsuccessful end into an error.
 */
#include "tools/promo/headless_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

extern char** environ;

namespace promo {

engine::Result<void> RunToEnd(const std::filesystem::path& program,
                              const std::vector<std::string>& arguments,
                              const std::filesystem::path& log) {
  std::vector<std::string> words{program.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of words, so words must not change until the spawn is
  // done.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Comes after the open, so that stderr shares the log's file offset and neither stream
  // overwrites the other.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t child = 0;
  const int failure = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failure != 0) {
    // posix_spawn returns the error number itself, so the text comes from that value and not from
    // errno.
    return engine::Error{engine::Error::Category::Io,
                         "cannot start " + program.string() + ": " + std::strerror(failure)};
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return engine::Error{engine::Error::Category::Internal,
                         program.filename().string() + " failed (status " + std::to_string(status) +
                             "); its output is in " + log.string()};
  }
  return {};
}

}  // namespace promo
