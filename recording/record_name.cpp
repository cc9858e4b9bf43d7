/*
 * Builds the names recordings go by and the paths they are kept under. The text functions work on
 * their arguments alone, while CombinePath asks for the private data folder and FreeRecordName
 * looks at the disk. CleanRecordName leans on CharacterLength to walk the typed bytes one UTF-8
 * character at a time.
 */
#include "recording/record_name.h"

#include <algorithm>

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

namespace {

// The length of the UTF-8 character that starts at `text[0]`, or 0 when none does.
std::size_t CharacterLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text.front());
  // Bytes 0x80 to 0xC1 are continuation bytes or leads of over-long forms, and 0xF5 and up would
  // lead past U+10FFFF, so neither starts a character.
  const std::size_t length = lead < 0x80                   ? 1
                             : lead >= 0xC2 && lead < 0xE0 ? 2
                             : lead >= 0xE0 && lead < 0xF0 ? 3
                             : lead >= 0xF0 && lead < 0xF5 ? 4
                                                           : 0;
  if (length == 0 || length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(text[k]) & 0xC0) != 0x80) return 0;
  }
  return length;
}

}  // namespace

std::string CleanRecordName(std::string_view typed) {
  std::string name;
  while (!typed.empty()) {
    const std::size_t length = CharacterLength(typed);
    // A bad byte is stepped over alone, so the loop always advances: a trailing E2 82 is dropped
    // in two passes.
    const std::string_view character = typed.substr(0, std::max<std::size_t>(length, 1));
    typed.remove_prefix(character.size());
    const auto first = static_cast<unsigned char>(character.front());
    if (length == 0 || first < 0x20 || first == 0x7F) continue;
    // Ends the name instead of skipping, so no shorter character from further on is joined across
    // a gap: at 79 bytes a two-byte character stops it. Leading blanks still count here.
    if (name.size() + character.size() > kLongestRecordName) break;
    name += character;
  }
  const std::size_t begin = name.find_first_not_of(' ');
  if (begin == std::string::npos) return {};
  return name.substr(begin, name.find_last_not_of(' ') - begin + 1);
}

std::filesystem::path CombinePath(const std::filesystem::path& path) {
  return engine::DataFolders::privateData() / path;
}

std::string FreeRecordName(const std::filesystem::path& folder, const std::string& name) {
  std::string candidate = name;
  for (int suffix = 2; std::filesystem::exists(folder / (candidate + ".wav")); ++suffix) {
    // Built from `name` each time, so "take_2" is followed by "take_3" and not "take_2_3".
    candidate = name + "_" + std::to_string(suffix);
  }
  return candidate;
}

}  // namespace pianino
