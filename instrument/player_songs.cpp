#include "instrument/player_songs.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/platform/log.h"
#include "engine/storage/data_folders.h"
#include "engine/storage/resources.h"
#include "instrument/smf_reader.h"
#include "instrument/smf_to_training.h"

namespace pianino {

namespace fs = std::filesystem;

namespace {

using engine::Error;
using engine::Log;

// Far above any song; a larger file is something else, and is not read into memory.
constexpr std::uintmax_t kLargestFile = 64u << 20;
constexpr std::size_t kLongestTitle = 100;  // bytes, so that the file's name stays short
constexpr const char* kUntitled = "Song";

bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80         ? 1
                       : lead >> 5 == 0x6  ? 2
                       : lead >> 4 == 0xE  ? 3
                       : lead >> 3 == 0x1E ? 4
                                           : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (int k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

// Names in files carry no encoding; one that is not UTF-8 is most likely Latin-1.
std::string AsUtf8(std::string_view text) {
  if (IsUtf8(text)) return std::string(text);
  std::string utf8;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      utf8 += c;
    } else {
      utf8 += static_cast<char>(0xC0 | byte >> 6);
      utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return utf8;
}

// A title that can name a file and a scene object: no control characters, no slashes, not
// blank, not "." or "..", at most kLongestTitle bytes.
std::string CleanTitle(std::string_view raw) {
  std::string title;
  for (char c : AsUtf8(raw)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) continue;
    title += c == '/' || c == '\\' ? '-' : c;
  }
  if (title.size() > kLongestTitle) {
    std::size_t cut = kLongestTitle;
    while (cut > 0 && (static_cast<unsigned char>(title[cut]) & 0xC0) == 0x80) --cut;
    title.resize(cut);
  }
  const std::size_t first = title.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  title = title.substr(first, title.find_last_not_of(' ') - first + 1);
  return title == "." || title == ".." ? std::string() : title;
}

// Where an import writes before the song takes its name.
fs::path PartFile() {
  return PlayerSongs::Folder() / ".import.part";
}

fs::path FileOf(const std::string& title) {
  return PlayerSongs::Folder() / (title + PlayerSongs::EXTENSION);
}

// The title, or the title with " (2)", " (3)", ... when a song, shipped or imported, has it.
std::string UniqueTitle(const std::string& title) {
  std::string candidate = title;
  for (int n = 2;; ++n) {
    std::error_code error;
    const bool taken =
        engine::Resources::Locate(std::string(PlayerSongs::FOLDER) + "/" + candidate) ||
        fs::exists(FileOf(candidate), error);
    if (!taken) return candidate;
    candidate = title + " (" + std::to_string(n) + ")";
  }
}

// The title of a stored song. A file whose name is not UTF-8 (copied in by hand, or from a
// system of another encoding) is renamed to the title its name converts to, as an import would
// have named it, so that the list, the log and analytics all get the same text; none when it
// cannot be.
std::optional<std::string> TitleOf(const fs::path& file) {
  std::string stem = file.stem().string();
  if (IsUtf8(stem)) return stem;
  std::string title = CleanTitle(stem);
  title = UniqueTitle(title.empty() ? kUntitled : title);
  std::error_code error;
  fs::rename(file, FileOf(title), error);
  if (error) {
    Log::Warning("the song \"" + title + "\" has a file name that is not UTF-8 and cannot be " +
                 "renamed (" + error.message() + "); it is left out of the list");
    return std::nullopt;
  }
  Log::Info("the song file named in another encoding than UTF-8 is now \"" + title + "\"");
  return title;
}

engine::Result<std::vector<unsigned char>> ReadFile(const fs::path& path) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  if (error) return Error{Error::Category::Io, error.message()};
  if (size > kLargestFile) {
    return Error{Error::Category::Format, "not a Standard MIDI File: " + std::to_string(size) +
                                              " bytes is far more than a song takes"};
  }
  std::vector<unsigned char> bytes(size);
  std::ifstream in(path, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    return Error{Error::Category::Io, "cannot read it"};
  }
  return bytes;
}

// Writes the song whole or not at all: a crash mid-write leaves no half song in the list.
std::optional<Error> Store(const std::string& title, const std::string& text) {
  std::error_code error;
  fs::create_directories(PlayerSongs::Folder(), error);
  if (error)
    return Error{Error::Category::Io,
                 "cannot make " + PlayerSongs::Folder().string() + ": " + error.message()};
  const fs::path part = PartFile();
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
      fs::remove(part, error);
      return Error{Error::Category::Io, "cannot write " + part.string()};
    }
  }
  fs::rename(part, FileOf(title), error);
  if (error) {
    fs::remove(part, error);
    return Error{Error::Category::Io,
                 "cannot store " + FileOf(title).string() + ": " + error.message()};
  }
  return std::nullopt;
}

}  // namespace

fs::path PlayerSongs::Folder() {
  return engine::DataFolders::privateData() / FOLDER;
}

void PlayerSongs::AddResourceRoot() {
  engine::Resources::SetFolderRoot(FOLDER, engine::DataFolders::privateData());
}

void PlayerSongs::RemoveUnfinishedImport() {
  std::error_code error;
  if (fs::remove(PartFile(), error)) Log::Info("removed an unfinished song import");
}

std::vector<std::string> PlayerSongs::Titles() {
  std::vector<fs::path> files;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(Folder(), error)) {
    if (entry.is_regular_file(error) && entry.path().extension() == EXTENSION) {
      files.push_back(entry.path());
    }
  }
  // Renaming while the folder is read could list a file twice or not at all.
  std::vector<std::string> titles;
  for (const fs::path& file : files) {
    if (std::optional<std::string> title = TitleOf(file)) titles.push_back(std::move(*title));
  }
  std::sort(titles.begin(), titles.end());
  return titles;
}

engine::Result<std::string> PlayerSongs::Import(const fs::path& midiFile) {
  const auto fail = [&](const Error& why) {
    Error error{why.category, "cannot import " + midiFile.string() + ": " + why.message};
    Log::Error(error.message);
    return error;
  };
  const auto bytes = ReadFile(midiFile);
  if (!bytes) return fail(bytes.error());
  const auto file = ReadSmf(*bytes);
  if (!file) return fail(file.error());
  const auto text = SmfToTraining(*file);
  if (!text) return fail(text.error());

  std::string title = CleanTitle(file->name);
  if (title.empty()) title = CleanTitle(midiFile.stem().string());
  if (title.empty()) title = kUntitled;
  title = UniqueTitle(title);
  if (auto error = Store(title, *text)) return fail(*error);
  Log::Info("imported " + midiFile.string() + " as the song \"" + title + "\"");
  onImported.Invoke(title);
  return title;
}

bool PlayerSongs::Remove(const std::string& title) {
  std::error_code error;
  const fs::path file = FileOf(title);
  if (CleanTitle(title) != title || !fs::remove(file, error)) {
    Log::Error("cannot remove the song \"" + title +
               "\": " + (error ? error.message() : "no such song in " + Folder().string()));
    return false;
  }
  return true;
}

}  // namespace pianino
