// libFuzzer target for the recordings index read from hostile settings. The input is lines of
// "key<TAB>value", a value "i:N" stored as an integer, "f:X" as a float and anything else as
// text; the index is then read as at a start, against a private data folder holding two takes.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/platform/log.h"
#include "engine/storage/data_folders.h"
#include "engine/storage/settings_store.h"
#include "recording/recordings_index.h"

namespace {

void Store(std::string_view line) {
  const std::size_t tab = line.find('\t');
  if (tab == std::string_view::npos) return;
  const std::string key(line.substr(0, tab));
  const std::string value(line.substr(tab + 1));
  if (value.starts_with("i:")) {
    engine::SettingsStore::SetInt(key, std::atoi(value.c_str() + 2));
  } else if (value.starts_with("f:")) {
    engine::SettingsStore::SetFloat(key, std::strtof(value.c_str() + 2, nullptr));
  } else {
    engine::SettingsStore::SetString(key, value);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetConsole(engine::Log::Console::None);
  std::string pattern = std::filesystem::temp_directory_path() / "pianino-fuzz-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  engine::DataFolders::SetPrivateData(pattern);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& folder = engine::DataFolders::privateData();
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::filesystem::remove_all(entry.path());
  }
  // A complete take and one cut short, as the folder may hold.
  std::ofstream(folder / "Record_1.wav", std::ios::binary) << std::string(
      "RIFF$\0\0\0WAVEfmt \x10\0\0\0\x01\0\x02\0\x80\xbb\0\0\0\xee\x02\0\x04\0\x10\0"
      "data\0\0\0\0",
      44);
  std::ofstream(folder / "Record_2.wav", std::ios::binary) << "RIFF";

  engine::SettingsStore::OpenInMemory();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (std::size_t at = 0; at <= text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    Store(text.substr(at, end - at));
    at = end + 1;
  }
  const std::vector<int> listed = pianino::StoredRecordingNumbers();
  int last = pianino::SettledLastNumber(0, listed);
  for (const int n : listed) {
    if (n < 0 || n > pianino::kHighestRecordNumber || n > last) std::abort();
    const auto path = pianino::ResolveRecordingPath(
        engine::SettingsStore::GetString("pathRec_" + std::to_string(n)));
    if (path && !engine::DataFolders::IsInsidePrivateData(*path)) std::abort();
  }
  const int before = last;
  for (const int n : pianino::AdoptUnlistedRecordings(listed, last)) {
    if (n <= before || n > last) std::abort();
  }
  engine::SettingsStore::Close();
  return 0;
}
