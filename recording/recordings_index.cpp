/*
 * Keeps the stored entries of recordings in step with the WAV files in the private data folder.
 * StoredRecordingNumbers gives the existing numbers in ascending order, SettledLastNumber relies
 * on that order to find the highest, and AdoptUnlistedRecordings takes both results and numbers
 * unlisted files from there. A stored path is used for comparing or deleting only after
 * ResolveRecordingPath has turned it into a file that exists. The state entry decides whether a
 * recording exists, so it is written last and deleted first.
 */
#include "recording/recordings_index.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <system_error>

#include "engine/platform/log.h"
#include "engine/storage/data_folders.h"
#include "engine/storage/settings_store.h"
#include "recording/record_name.h"
#include "recording/recordings_list.h"
#include "recording/wav_stream.h"

namespace pianino {

namespace {

using engine::Log;
using engine::SettingsStore;

constexpr std::string_view kAdoptedPrefix = "Record_";

// `text` as a recording number: decimal digits only, 1..kHighestRecordNumber.
std::optional<int> RecordNumber(std::string_view text) {
  int number = 0;
  // from_chars would accept a leading minus, so the first character is checked here.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), number);
  // Trailing text is refused as well as overflow: "12a" stops before the end, and "99999999999"
  // does not fit an int.
  if (failed != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (number < 1 || number > kHighestRecordNumber) return std::nullopt;
  return number;
}

// Resolves links and dot parts, so that two spellings of one file compare equal.
std::filesystem::path Comparable(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::weakly_canonical(path, ignored);
}

// Also sets the stored last number to `n`, so successive calls must pass rising numbers or that
// number would go backwards.
void StoreEntries(int n, const std::string& name, const std::filesystem::path& path,
                  float seconds) {
  const std::string number = std::to_string(n);
  SettingsStore::SetString(RecordingsList::NAME_REC_KEY + number, name);
  SettingsStore::SetString(RecordingsList::PATH_REC_KEY + number, path.string());
  SettingsStore::SetFloat(RecordingsList::TIME_REC_KEY + number, seconds);
  SettingsStore::SetInt(RecordingsList::LOST_REC_KEY, n);
  // Last: an entry is only marked as existing once the rest of it is there.
  SettingsStore::SetInt(RecordingsList::STATE_RECORD_KEY + number, 1);
}

}  // namespace

std::vector<int> StoredRecordingNumbers() {
  const std::string prefix = RecordingsList::STATE_RECORD_KEY;
  std::vector<int> numbers;
  for (const std::string& key : SettingsStore::KeysStartingWith(prefix)) {
    const std::optional<int> number = RecordNumber(std::string_view(key).substr(prefix.size()));
    if (number && SettingsStore::GetInt(key) == 1) numbers.push_back(*number);
  }
  // Sorted as numbers, since as text "10" would come before "9"; SettledLastNumber reads the
  // highest from the back.
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

int SettledLastNumber(int current, const std::vector<int>& existing) {
  const int stored = SettingsStore::GetInt(RecordingsList::LOST_REC_KEY, 0);
  const int held = std::clamp(stored, 0, kHighestRecordNumber);
  if (held != stored) {
    Log::Warning("The stored number of the last recording, " + std::to_string(stored) +
                 ", is out of range; " + std::to_string(held) + " is used");
  }
  const int highest = existing.empty() ? 0 : existing.back();
  // With `current` 0, 3 stored and entries 1 and 7, the result is 7, so the next recording gets 8.
  return std::max({std::clamp(current, 0, kHighestRecordNumber), held, highest});
}

std::optional<std::filesystem::path> ResolveRecordingPath(const std::string& stored) {
  std::error_code ignored;
  const std::filesystem::path path(stored);
  if (engine::DataFolders::IsInsidePrivateData(path) &&
      std::filesystem::is_regular_file(path, ignored)) {
    return path;
  }
  const std::filesystem::path name = path.filename();
  // These names would make the join below lead to the folder itself or its parent instead of a
  // file in it. An empty stored path ends here too.
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  std::filesystem::path moved = engine::DataFolders::privateData() / name;
  if (std::filesystem::is_regular_file(moved, ignored)) return moved;
  return std::nullopt;
}

// `last` must already be at least the highest of `listed`, as SettledLastNumber gives it;
// otherwise a new number could overwrite an existing entry.
std::vector<int> AdoptUnlistedRecordings(const std::vector<int>& listed, int& last) {
  std::set<std::filesystem::path> known;
  for (int n : listed) {
    const std::string stored =
        SettingsStore::GetString(RecordingsList::PATH_REC_KEY + std::to_string(n));
    // Resolving first means a file whose entry still holds its old folder counts as known and is
    // not adopted a second time.
    if (const auto path = ResolveRecordingPath(stored)) known.insert(Comparable(*path));
  }
  struct Found {
    std::filesystem::file_time_type written;
    std::filesystem::path path;
    float seconds;
    bool operator<(const Found& other) const {
      return std::tie(written, path) < std::tie(other.written, other.path);
    }
  };
  std::vector<Found> unlisted;
  std::error_code failed;
  // If the folder cannot be opened, the error overload gives an empty range and nothing is
  // adopted.
  for (const auto& entry :
       std::filesystem::directory_iterator(engine::DataFolders::privateData(), failed)) {
    const std::filesystem::path& path = entry.path();
    const std::string file = path.filename().string();
    if (!file.starts_with(kAdoptedPrefix) || path.extension() != ".wav") continue;
    if (!entry.is_regular_file(failed) || known.contains(Comparable(path))) continue;
    const std::optional<WavStream::Complete> complete = WavStream::ReadComplete(path);
    if (!complete) {
      Log::Warning("The file " + path.string() +
                   " is not listed and not adopted: it is not a complete recording");
      continue;
    }
    unlisted.push_back({entry.last_write_time(failed), path, complete->seconds});
  }
  // Oldest first, with the path deciding between equal times, so the numbering does not depend on
  // directory order.
  std::sort(unlisted.begin(), unlisted.end());
  std::vector<int> adopted;
  for (const Found& found : unlisted) {
    if (last >= kHighestRecordNumber) break;
    // With `last` at 7, two files become 8 and 9. The shown name comes from the file, so
    // Record_5.wav may be number 8 and still be called "Record_5".
    const int n = ++last;
    StoreEntries(n, found.path.stem().string(), found.path, found.seconds);
    Log::Info("Adopted the recording " + found.path.string() + " as number " + std::to_string(n) +
              ": it was in the data folder but not in the list");
    adopted.push_back(n);
  }
  return adopted;
}

std::optional<std::string> RenameRecording(int n, std::string_view typed) {
  const std::string number = std::to_string(n);
  // Checked before anything is written, so that no name entry appears for a number that does not
  // exist.
  if (SettingsStore::GetInt(RecordingsList::STATE_RECORD_KEY + number) != 1) {
    Log::Warning("Recording " + number + " is not listed, so it keeps its name");
    return std::nullopt;
  }
  std::string name = CleanRecordName(typed);
  if (name.empty()) {
    Log::Info("Recording " + number + " keeps its name: the one typed was blank");
    return std::nullopt;
  }
  SettingsStore::SetString(RecordingsList::NAME_REC_KEY + number, name);
  return name;
}

std::filesystem::path RecordingMusicPath(const std::filesystem::path& wav) {
  return std::filesystem::path(wav).replace_extension(".mid");
}

bool DeleteRecording(int n) {
  const std::string number = std::to_string(n);
  const std::string pathKey = RecordingsList::PATH_REC_KEY + number;
  // When no file is found, only the entries are removed, so a recording whose file has vanished
  // can still be cleared from the list.
  if (const auto path = ResolveRecordingPath(SettingsStore::GetString(pathKey))) {
    std::error_code failed;
    // The file goes before its entries: in the other order, a Record_ file that could not be
    // removed would be left unlisted and could be adopted under a new number. A file already gone
    // is not an error for remove.
    std::filesystem::remove(*path, failed);
    if (failed) {
      Log::Error("Recording " + number + " is kept: its file " + path->string() +
                 " cannot be removed (" + failed.message() + ")");
      return false;
    }
    // Without its recording the music is no one's; a failure leaves only a stray file.
    const std::filesystem::path music = RecordingMusicPath(*path);
    std::filesystem::remove(music, failed);
    if (failed) Log::Warning("The music " + music.string() + " stays: " + failed.message());
  }
  // First: an entry stops existing before the rest of it goes.
  SettingsStore::DeleteKey(RecordingsList::STATE_RECORD_KEY + number);
  for (const char* key :
       {RecordingsList::NAME_REC_KEY, RecordingsList::PATH_REC_KEY, RecordingsList::TIME_REC_KEY}) {
    SettingsStore::DeleteKey(key + number);
  }
  Log::Info("Deleted recording " + number);
  return true;
}

}  // namespace pianino
