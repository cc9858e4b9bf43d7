// libFuzzer target for the settings file: any bytes in the store's place open as a store (the
// file used, moved aside, or read in memory), every key of it reads back, and writing goes on.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/log.h"
#include "engine/storage/settings_store.h"

namespace {

std::filesystem::path folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetConsole(engine::Log::Console::None);
  std::string pattern = std::filesystem::temp_directory_path() / "pianino-fuzz-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  folder = pattern;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A file moved aside by one input must not be what the next one finds.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::filesystem::remove_all(entry.path());
  }
  const std::filesystem::path file = folder / "settings.db";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), size);
  (void)engine::SettingsStore::Open(file);
  for (const std::string& key : engine::SettingsStore::KeysStartingWith("")) {
    engine::SettingsStore::GetString(key);
    engine::SettingsStore::GetInt(key);
    engine::SettingsStore::GetFloat(key);
  }
  if (engine::SettingsStore::DumpJson().empty()) std::abort();
  engine::SettingsStore::SetInt("Session", 1);
  if (engine::SettingsStore::GetInt("Session") != 1) std::abort();
  engine::SettingsStore::Close();
  return 0;
}
