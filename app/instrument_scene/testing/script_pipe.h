#pragma once
// ScriptPipe: pianino --headless reading its script from a pipe and writing to another, so that a
// test can answer what it prints as a player would, and the keys' helpers such a test needs.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace pianino::testing {

class ScriptPipe {
 public:
  // Runs `program --headless FLAGS --script -`.
  ScriptPipe(const std::string& program, std::vector<std::string> flags) {
    std::vector<std::string> words{program, "--headless"};
    words.insert(words.end(), flags.begin(), flags.end());
    words.insert(words.end(), {"--script", "-"});
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) throw std::runtime_error("no pipes");
    pid_ = fork();
    if (pid_ == 0) {
      dup2(toChild[0], STDIN_FILENO);
      dup2(fromChild[1], STDOUT_FILENO);
      for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) close(fd);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    in_ = fdopen(toChild[1], "w");
    out_ = fdopen(fromChild[0], "r");
  }
  ~ScriptPipe() {
    if (in_ != nullptr) std::fclose(in_);
    if (out_ != nullptr) std::fclose(out_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  ScriptPipe(const ScriptPipe&) = delete;
  ScriptPipe& operator=(const ScriptPipe&) = delete;

  // Sends the commands and gives the dump lines they printed, as JSON.
  std::vector<nlohmann::json> Run(const std::vector<std::string>& commands) {
    for (const std::string& command : commands) std::fprintf(in_, "%s\n", command.c_str());
    std::fprintf(in_, "echo %s\n", kDone);
    std::fflush(in_);
    std::vector<nlohmann::json> dumped;
    char buffer[8192];
    while (std::fgets(buffer, sizeof buffer, out_) != nullptr) {
      std::string line(buffer);
      if (!line.empty() && line.back() == '\n') line.pop_back();
      if (line == kDone) return dumped;
      if (line.starts_with("{\"")) dumped.push_back(nlohmann::json::parse(line));
    }
    ADD_FAILURE() << "pianino ended before answering";
    return dumped;
  }

  // Ends the script and gives the exit code.
  int Finish() {
    std::fclose(in_);
    in_ = nullptr;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  static constexpr const char* kDone = "@@done";
  pid_t pid_ = 0;
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
};

// A script word for a path with blanks.
inline std::string Quoted(const std::string& path) {
  return "\"" + path + "\"";
}

// The paths of the keys that show a lit picture and take presses.
inline std::set<std::string> LitKeys(ScriptPipe& driver) {
  std::set<std::string> lit;
  for (const auto& line : driver.Run({"dump left_octave", "dump right_octave"})) {
    if (!line.contains("image") || line["image"]["sprite"].is_null()) continue;
    const std::string sprite = line["image"]["sprite"];
    if (sprite.ends_with("_lit") && line["image"]["takesPointer"]) lit.insert(line["path"]);
  }
  return lit;
}

// Runs frames until some key is lit and clickable, for at most `seconds`.
inline std::set<std::string> WaitForLitKeys(ScriptPipe& driver, double seconds) {
  for (double waited = 0; waited < seconds; waited += 0.1) {
    std::set<std::string> lit = LitKeys(driver);
    if (!lit.empty()) return lit;
    driver.Run({"wait 0.1"});
  }
  return {};
}

}  // namespace pianino::testing
