/*
 * Checks the parser through its three outcomes: a command with its words, nothing, and an error
 * message. Word splitting is compared as one flat list, the raw rest of the line is checked apart
 * from it, and malformed lines must give the exact message.
 */
#include "app/script.h"

#include <gtest/gtest.h>

namespace pianino {
namespace {

TEST(ScriptTest, SplitsWordsKeepsQuotedSpacesAndNamesWithHashSigns) {
  struct Case {
    const char* line;
    std::vector<std::string> words;  // the command, then its arguments
  };
  const Case cases[] = {
      {"frames 10", {"frames", "10"}},
      {"  click   \"Ode to Joy\"  ", {"click", "Ode to Joy"}},
      {"down left_octave/btn_c# 1 # a comment", {"down", "left_octave/btn_c#", "1"}},
      {"click \"say \\\"hi\\\"\"", {"click", "say \"hi\""}},
      {"echo", {"echo"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto parsed = ParseScriptLine(c.line);
    ASSERT_TRUE(std::holds_alternative<Command>(parsed));
    const Command& command = std::get<Command>(parsed);
    // Name and arguments are joined again so that a word landing on the wrong side of the split
    // also fails.
    std::vector<std::string> words{command.name};
    words.insert(words.end(), command.arguments.begin(), command.arguments.end());
    EXPECT_EQ(words, c.words);
  }
}

TEST(ScriptTest, EchoKeepsItsTextAndBlankLinesAreNothing) {
  const auto echo = ParseScriptLine("echo  two  spaces kept # not this");
  ASSERT_TRUE(std::holds_alternative<Command>(echo));
  // The double space survives because rest is cut from the line, not joined from the words.
  EXPECT_EQ(std::get<Command>(echo).rest, "two  spaces kept");
  for (const char* nothing : {"", "   ", "# comment", "\t# indented comment"}) {
    EXPECT_TRUE(std::holds_alternative<std::monostate>(ParseScriptLine(nothing))) << nothing;
  }
}

// Which commands there are and how many words each takes is the driver's (its test checks).
TEST(ScriptTest, AnUnclosedQuoteIsAnError) {
  // In the second line the backslash escapes the last quote, so nothing closes the word; the third
  // opens one at the very end.
  for (const char* line : {"click \"open", "echo \"a\\\"", "\""}) {
    SCOPED_TRACE(line);
    const auto parsed = ParseScriptLine(line);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_EQ(std::get<std::string>(parsed), "a quote is not closed");
  }
}

}  // namespace
}  // namespace pianino
