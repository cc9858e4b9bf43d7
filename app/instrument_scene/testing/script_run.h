#pragma once
// Runs a script file through the program itself and collects what it printed: the dump lines,
// grouped by the echo line ("name:") before them, and the exit code.
#include <sys/wait.h>

#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace pianino::testing {

struct ScriptRun {
  std::map<std::string, std::vector<nlohmann::json>> dumps;  // by the echo line before them
  int exitCode = -1;
};

// `flags` go before --script, as they are written on a command line.
inline ScriptRun RunScript(const std::string& program, const std::string& flags,
                           const std::string& script) {
  const std::string command =
      program + " --headless " + flags + " --script '" + script + "' 2>/dev/null";
  FILE* out = popen(command.c_str(), "r");
  if (out == nullptr) throw std::runtime_error("cannot start " + command);
  ScriptRun run;
  std::string section;
  char buffer[8192];
  while (std::fgets(buffer, sizeof buffer, out) != nullptr) {
    std::string line(buffer);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (line.starts_with("{\"")) {
      run.dumps[section].push_back(nlohmann::json::parse(line));
    } else if (line.ends_with(':')) {
      section = line;
    }
  }
  const int status = pclose(out);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace pianino::testing
