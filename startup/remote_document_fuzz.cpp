// libFuzzer target for the remote configuration document and its typed accessors: any text is
// parsed within bounds, and every accessor is asked for every key the document's sections hold.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/log.h"
#include "engine/storage/settings_store.h"
#include "startup/acs_parse.h"
#include "startup/gcc_configs_handler.h"
#include "startup/json_path.h"

namespace {

using pianino::GCCconfigsHandler;

// Results are thrown away: a run fails only through a crash, a sanitizer report or an escaping
// exception. The last call joins the key to itself, so "a" also asks for the path "a/a".
void AskEveryAccessor(const std::string& provider, const std::string& param) {
  (void)GCCconfigsHandler::GetParamToString(provider, param);
  (void)GCCconfigsHandler::GetParamToInt(provider, param);
  (void)GCCconfigsHandler::GetParamFloat(provider, param);
  (void)GCCconfigsHandler::GetParamBool(provider, param);
  (void)GCCconfigsHandler::GetParamObject(provider, param);
  (void)GCCconfigsHandler::GetParamJSONArray(provider, param);
  (void)pianino::AcsParse::GetElement(param);
  (void)pianino::AcsParse::GetElement(param + "/" + param);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Set once per process, before the first input: no console output, and settings that stay in
  // memory.
  engine::Log::SetConsole(engine::Log::Console::None);
  engine::SettingsStore::OpenInMemory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Copied by length, because the input has no terminating zero and may contain zeros.
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::SettingsStore::SetString(std::string(GCCconfigsHandler::key), text);
  GCCconfigsHandler::jsonNode() = pianino::ParseBounded(text);
  (void)GCCconfigsHandler::ReadSwitch({"kelvo_behaviour", "config", "debug_mode", "RilManager"});
  const nlohmann::json& document = GCCconfigsHandler::jsonNode();
  // Arrays, plain values and refused text have no sections to walk, so one fixed pair is asked
  // instead.
  if (!document.is_object()) {
    AskEveryAccessor("offers", "title");
    return 0;
  }
  // Walks the live document, so the accessors must not change it meanwhile. For
  // {"a":{"config":{"b":1}},"c":2} it asks a/b, then c/missing.
  for (const auto& [provider, section] : document.items()) {
    const auto config = section.is_object() ? section.find("config") : section.end();
    if (config == section.end() || !config->is_object()) {
      AskEveryAccessor(provider, "missing");
      continue;
    }
    for (const auto& [param, value] : config->items()) AskEveryAccessor(provider, param);
  }
  return 0;
}
