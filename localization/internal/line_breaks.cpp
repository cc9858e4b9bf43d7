/*
 * Swaps each backslash-n pair for one newline in place, resuming after it.
 */
#include "localization/internal/line_breaks.h"

namespace pianino::internal {

std::string WithLineBreaks(std::string text) {
  for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) {
    text.replace(at, 2, 1, '\n');
  }
  return text;
}

}  // namespace pianino::internal
