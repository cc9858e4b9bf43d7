#include "recording/record_name.h"

#include "engine/storage/data_folders.h"

namespace pianino {

std::tm LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

std::string DefaultRecordName(const std::tm& localTime) {
  char stamp[sizeof "MM-dd-yy_hh-mm-ss"];
  std::strftime(stamp, sizeof stamp, "%m-%d-%y_%I-%M-%S", &localTime);
  return std::string("Record ") + stamp;
}

std::string CorrectTrackName(std::string_view name) {
  constexpr std::string_view kForbidden = "\\/:*?!\"<>|";
  std::string corrected;
  for (char c : name) {
    if (kForbidden.find(c) != std::string_view::npos) continue;
    corrected += c == ' ' ? '_' : c;
  }
  return corrected;
}

std::filesystem::path CombinePath(const std::filesystem::path& path) {
  return engine::DataFolders::privateData() / path;
}

std::string FreeRecordName(const std::filesystem::path& folder, const std::string& name) {
  std::string candidate = name;
  for (int suffix = 2; std::filesystem::exists(folder / (candidate + ".wav")); ++suffix) {
    candidate = name + "_" + std::to_string(suffix);
  }
  return candidate;
}

}  // namespace pianino
