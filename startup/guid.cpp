/*
 * Makes and checks identifiers with libuuid.
 */
#include "startup/guid.h"

#include <uuid/uuid.h>

namespace pianino {

std::string NewGuid() {
  uuid_t id;
  uuid_generate_random(id);
  // Room for 36 characters and the terminating NUL.
  char text[37];
  uuid_unparse_lower(id, text);
  return text;
}

bool IsGuid(const std::string& text) {
  uuid_t parsed;
  // Passing both ends counts embedded NULs too.
  return uuid_parse_range(text.data(), text.data() + text.size(), parsed) == 0;
}

}  // namespace pianino
