#include "app/script.h"

#include <algorithm>
#include <array>

namespace pianino {

namespace {

struct Shape {
  std::string_view name;
  std::size_t least, most;  // how many arguments
  std::string_view usage;
};

constexpr std::array<Shape, 16> kShapes{{
    {"frames", 1, 1, "frames N"},
    {"wait", 1, 1, "wait SECONDS"},
    {"down", 1, 2, "down PATH [ID]"},
    {"up", 1, 2, "up PATH [ID]"},
    {"enter", 1, 2, "enter PATH [ID]"},
    {"leave", 1, 2, "leave PATH [ID]"},
    {"click", 1, 1, "click PATH"},
    {"touch", 2, 3, "touch X Y [ID]"},
    {"move", 2, 3, "move X Y [ID]"},
    {"release", 0, 1, "release [ID]"},
    {"key", 2, 2, "key NAME down|up"},
    {"screenshot", 1, 1, "screenshot FILE.png"},
    {"dump", 0, 1, "dump [PATH]"},
    {"settings", 0, 0, "settings"},
    {"echo", 0, 1000, "echo TEXT"},
    {"quit", 0, 1, "quit [CODE]"},
}};

bool Blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string Trimmed(std::string_view text) {
  while (!text.empty() && Blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && Blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

}  // namespace

std::variant<std::monostate, Command, std::string> ParseScriptLine(std::string_view line) {
  std::vector<std::string> words;
  std::size_t restStart = line.size();
  std::size_t at = 0;
  while (true) {
    while (at < line.size() && Blank(line[at])) ++at;
    if (at == line.size() || line[at] == '#') break;
    if (words.size() == 1) restStart = at;
    std::string word;
    if (line[at] == '"') {
      ++at;
      bool closed = false;
      while (at < line.size()) {
        const char c = line[at++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\' && at < line.size() && (line[at] == '"' || line[at] == '\\')) {
          word += line[at++];
        } else {
          word += c;
        }
      }
      if (!closed) return std::string("a quote is not closed");
    } else {
      while (at < line.size() && !Blank(line[at])) word += line[at++];
    }
    words.push_back(std::move(word));
  }
  if (words.empty()) return std::monostate{};

  Command command{words.front(), {words.begin() + 1, words.end()}, {}};
  const auto shape = std::find_if(kShapes.begin(), kShapes.end(),
                                  [&](const Shape& s) { return s.name == command.name; });
  if (shape == kShapes.end()) return "unknown command " + command.name;
  if (command.arguments.size() < shape->least || command.arguments.size() > shape->most) {
    return "wrong number of words: " + std::string(shape->usage);
  }
  if (restStart < at) command.rest = Trimmed(line.substr(restStart, at - restStart));
  return command;
}

}  // namespace pianino
