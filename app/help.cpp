/*
 * Joins the usage, the headless script's commands and the computer keys into one help text. The
 * key rows are read from KeyCaps() on each call, so no letter is fixed here. HelpLine lays out the
 * key entries, and its closing line break lets them be joined with nothing between.
 */
#include "app/help.h"

#include <algorithm>

#include "app/headless_driver.h"
#include "app/instrument_scene/key_caps.h"
#include "app/options.h"

namespace pianino {

namespace {

// The computer keys of piano keys `first` to `first + 11`.
std::string KeyRow(int first) {
  const auto caps = KeyCaps();
  std::string row;
  // KeyCaps() must hold at least 24 entries, since KeysHelp asks for rows from 0 and from 12.
  for (int piano = first; piano < first + 12; ++piano) {
    if (!row.empty()) row += ' ';
    row += caps[piano];
  }
  return row;
}

std::string KeysHelp() {
  return "computer keys (in the window, or the script's key command), by their place on the\n"
         "keyboard whatever its layout; the letters are those of this machine's layout:\n" +
         HelpLine(KeyRow(0),
                  "the left octave, C C# D D# E F F# G G# A A# B: the bottom letter row\n"
                  "from its left end, the black keys on the row above") +
         HelpLine(KeyRow(12),
                  "the right octave, C to B: the top letter row from its left end, the\n"
                  "black keys on the digit row") +
         HelpLine("Left, Right", "the previous or next sound") +
         HelpLine("Down, Up", "switch to the other octave");
}

}  // namespace

std::string HelpLine(std::string_view head, std::string_view help) {
  constexpr std::size_t kHelpColumn = 27;
  std::string line = "  " + std::string(head);
  // A head of up to 24 characters puts its help at column 27; one of 29 makes a line of 31, padded
  // to 32 so that a space still parts the two.
  line.resize(std::max(kHelpColumn, line.size() + 1), ' ');
  for (const char c : help) {
    line += c;
    if (c == '\n') line += std::string(kHelpColumn, ' ');
  }
  return line + "\n";
}

std::string HelpText() {
  return Usage() +
         "\nheadless script commands, one a line (# starts a comment); PATH is the end of an\n"
         "object's slash path (left_octave/btn_c#), in double quotes when it holds spaces:\n" +
         HeadlessDriver::CommandsHelp() + "\n" + KeysHelp();
}

}  // namespace pianino
