// libFuzzer target for the configuration reader: any text of either file is read or refused
// with its message, never more.
#include <cstdint>
#include <string>

#include "engine/platform/log.h"
#include "startup/ril_parse_json_config.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetConsole(engine::Log::Console::None);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  pianino::RilParseJsonConfig::parseAppParams(text);
  pianino::RilParseJsonConfig::parseDefaultParams(text);
  return 0;
}
