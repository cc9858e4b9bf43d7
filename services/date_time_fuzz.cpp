// libFuzzer target for the logger's stamp parsing and the server time's date parsing: any text
// is refused or read as a time that writes back to a text of the stamp's length.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "services/internal/date_time_text.h"
#include "services/internal/iso_date_time.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto time = pianino::internal::ParseDateTimeText(text)) {
    if (pianino::internal::DateTimeText(*time).size() != pianino::internal::kDateTimeTextLength) {
      std::abort();
    }
  }
  (void)pianino::internal::ParseDateTimeWithOffset(text);
  return 0;
}
