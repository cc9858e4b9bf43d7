/*
 * Splits a script line into words in one pass with a single cursor, unescaping quoted words on the
 * way. The first word names the command and the others are its arguments, while the text behind
 * the first word is also kept raw, quotes and backslashes included.
 */
#include "app/script.h"

namespace pianino {

namespace {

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
    // Stays at the line's end when there is no second word, which leaves rest empty even before a
    // comment.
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
        // A backslash before any other character is kept as an ordinary one.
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
  // The cursor stopped at the comment or the line's end, so trimming drops the blanks before "#".
  if (restStart < at) command.rest = Trimmed(line.substr(restStart, at - restStart));
  return command;
}

}  // namespace pianino
