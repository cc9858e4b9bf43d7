// The desktop's links: the system's opener (xdg-open), the address one argument of its own.
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/platform/log.h"
#include "engine/platform/platform.h"

extern char** environ;

namespace engine {

bool Platform::OpenSystemLink(const std::string& url) {
  if (url.empty()) {
    Log::Error("cannot open an empty address");
    return false;
  }
  // The address is one argument of its own, so no shell ever reads it.
  const char* program = "xdg-open";
  std::string address = url;
  char* argv[] = {const_cast<char*>(program), address.data(), nullptr};
  pid_t child = 0;
  const int failure = ::posix_spawnp(&child, program, nullptr, nullptr, argv, environ);
  if (failure != 0) {
    Log::Error("cannot open " + url + ": starting xdg-open failed (" + std::strerror(failure) +
               "); install xdg-utils");
    return false;
  }
  // xdg-open hands the address over and exits soon; reap it without holding up the frame.
  std::thread([child] { ::waitpid(child, nullptr, 0); }).detach();
  return true;
}

}  // namespace engine
