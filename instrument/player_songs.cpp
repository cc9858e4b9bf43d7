#include "instrument/player_songs.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>

#include "engine/platform/log.h"
#include "engine/storage/data_folders.h"
#include "engine/storage/resources.h"
#include "engine/storage/settings_store.h"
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
    // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so two bytes. A stray
    // continuation byte such as 0xA9 matches no case and gives 0.
    const int length = lead < 0x80         ? 1
                       : lead >> 5 == 0x6  ? 2
                       : lead >> 4 == 0xE  ? 3
                       : lead >> 3 == 0x1E ? 4
                                           : 0;
    // The second test keeps the loop below from reading past the end when the text stops
    // mid-character.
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
      // A Latin-1 byte is its own code point, so two UTF-8 bytes hold it: 0xE9 gives 0xC0 | 3 =
      // 0xC3, then 0x80 | 0x29 = 0xA9.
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
    // Bytes of multi-byte characters are 0x80 or above, so dropping these cannot split one.
    if (byte < 0x20 || byte == 0x7F) continue;
    title += c == '/' || c == '\\' ? '-' : c;
  }
  if (title.size() > kLongestTitle) {
    // title[cut] is the first byte to go. While it is a continuation byte the cut moves back, so a
    // character goes whole: one at bytes 99 and 100 cuts at 99.
    std::size_t cut = kLongestTitle;
    while (cut > 0 && (static_cast<unsigned char>(title[cut]) & 0xC0) == 0x80) --cut;
    title.resize(cut);
  }
  // Blanks are trimmed after the cut, which can itself leave one at the end.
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
  // The extension is appended as text because replace_extension would take a dot in the title for
  // one: "No. 5" must give "No. 5.txt".
  return PlayerSongs::Folder() / (title + PlayerSongs::EXTENSION);
}

fs::path SourceOf(const std::string& title) {
  return PlayerSongs::Folder() / PlayerSongs::SOURCES / (title + PlayerSongs::SOURCE_EXTENSION);
}

std::string HandsKey(const std::string& title) {
  return PlayerSongs::HANDS_KEY + title;
}

// Where the song was imported from, noted beside its kept file.
fs::path OriginNoteOf(const std::string& title) {
  return PlayerSongs::Folder() / PlayerSongs::SOURCES / (title + PlayerSongs::ORIGIN_EXTENSION);
}

// The file's one full name, so that "./a.mid" and "/home/me/a.mid" are the same file.
std::string FullNameOf(const fs::path& midiFile) {
  std::error_code error;
  const fs::path absolute = fs::absolute(midiFile, error);
  const fs::path canonical = fs::weakly_canonical(absolute, error);
  return (error ? absolute : canonical).string();
}

// The player's song imported from `origin` before, if it is still there.
std::optional<std::string> EarlierImportOf(const std::string& origin) {
  std::error_code error;
  for (const auto& entry :
       fs::directory_iterator(PlayerSongs::Folder() / PlayerSongs::SOURCES, error)) {
    if (entry.path().extension() != PlayerSongs::ORIGIN_EXTENSION ||
        !entry.is_regular_file(error)) {
      continue;
    }
    std::ifstream in(entry.path(), std::ios::binary);
    std::string noted((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string title = entry.path().stem().string();
    if (noted == origin && fs::is_regular_file(FileOf(title), error)) return title;
  }
  return std::nullopt;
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
    // Built from title, not candidate, so the third try ends in " (3)" and not " (2) (3)".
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
  // This also fails when the file has shrunk since its size was taken, so a partly filled buffer
  // is not returned.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    return Error{Error::Category::Io, "cannot read it"};
  }
  return bytes;
}

// Writes the file whole or not at all: a crash mid-write leaves no half song in the list.
std::optional<Error> Store(const fs::path& target, std::string_view contents) {
  std::error_code error;
  fs::create_directories(target.parent_path(), error);
  if (error)
    return Error{Error::Category::Io,
                 "cannot make " + target.parent_path().string() + ": " + error.message()};
  const fs::path part = PartFile();
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << contents;
    if (!out.flush()) {
      fs::remove(part, error);
      return Error{Error::Category::Io, "cannot write " + part.string()};
    }
  }
  fs::rename(part, target, error);
  if (error) {
    fs::remove(part, error);
    return Error{Error::Category::Io, "cannot store " + target.string() + ": " + error.message()};
  }
  return std::nullopt;
}

engine::Result<SmfFile> ReadSource(const std::string& title) {
  const auto bytes = ReadFile(SourceOf(title));
  if (!bytes) return bytes.error();
  return ReadSmf(*bytes);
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

  const std::string origin = FullNameOf(midiFile);
  const std::optional<std::string> earlier = EarlierImportOf(origin);
  std::string title = earlier ? *earlier : CleanTitle(file->name);
  if (title.empty()) title = CleanTitle(midiFile.stem().string());
  if (title.empty()) title = kUntitled;
  if (!earlier) title = UniqueTitle(title);
  // The song first: a song without its kept file still trains, with the hands chosen here.
  if (auto error = Store(FileOf(title), *text)) return fail(*error);
  if (auto error =
          Store(SourceOf(title),
                std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()))) {
    Log::Error("the song \"" + title +
               "\" keeps no file to choose its hands from: " + error->message);
  }
  // A song whose origin is not noted is only imported again as a new one.
  if (auto error = Store(OriginNoteOf(title), origin)) {
    Log::Warning("cannot note where the song \"" + title +
                 "\" came from: importing it again adds another song: " + error->message);
  }
  engine::SettingsStore::DeleteKey(HandsKey(title));
  Log::Info("imported " + midiFile.string() + (earlier ? " again: it replaces" : " as") +
            " the song \"" + title + "\"");
  lastImported = title;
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
  fs::remove(SourceOf(title), error);
  fs::remove(OriginNoteOf(title), error);
  engine::SettingsStore::DeleteKey(HandsKey(title));
  return true;
}

std::vector<SmfPart> PlayerSongs::Parts(const std::string& title) {
  std::error_code error;
  if (CleanTitle(title) != title || !fs::exists(SourceOf(title), error)) return {};
  const auto file = ReadSource(title);
  if (!file) return {};
  std::vector<SmfPart> parts = PartsOf(*file);
  for (SmfPart& part : parts) part.name = AsUtf8(part.name);  // shown on the row
  return parts;
}

HandParts PlayerSongs::Hands(const std::string& title) {
  const std::vector<SmfPart> parts = Parts(title);
  HandParts hands;
  std::istringstream kept(engine::SettingsStore::GetString(HandsKey(title)));
  const auto valid = [&](int part) {
    return part >= HandParts::kNone && part < static_cast<int>(parts.size());
  };
  if (kept >> hands.right >> hands.left && valid(hands.right) && valid(hands.left)) return hands;
  return ChooseHands(parts);
}

bool PlayerSongs::SetHands(const std::string& title, const HandParts& hands) {
  const auto fail = [&](const std::string& why) {
    Log::Error("cannot change the hands of the song \"" + title + "\": " + why);
    return false;
  };
  if (CleanTitle(title) != title) return fail("no such song");
  const auto file = ReadSource(title);
  if (!file) return fail(file.error().message);
  const auto text = SmfToTraining(*file, hands);
  if (!text) return fail(text.error().message);
  if (auto error = Store(FileOf(title), *text)) return fail(error->message);
  engine::SettingsStore::SetString(HandsKey(title),
                                   std::to_string(hands.right) + " " + std::to_string(hands.left));
  engine::SettingsStore::Save();
  return true;
}

}  // namespace pianino
