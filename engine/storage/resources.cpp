#include "engine/storage/resources.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <system_error>

#include "engine/core/main_thread.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::vector<fs::path>& Roots() {
  static std::vector<fs::path> roots;
  return roots;
}

std::map<std::string, fs::path>& FolderRoots() {
  static std::map<std::string, fs::path> roots;
  return roots;
}

// The roots that may hold something under `folder`, in the order they are consulted.
std::vector<fs::path> RootsFor(const fs::path& folder) {
  // A copy, so that adding the folder's own root below leaves the shared list as it is.
  std::vector<fs::path> roots = Roots();
  if (folder.empty()) return roots;
  // The first component alone decides: "midi/easy" finds the root set for "midi". That root goes
  // last, so it can add files but not replace those of the general roots.
  if (auto own = FolderRoots().find(folder.begin()->string()); own != FolderRoots().end()) {
    roots.push_back(own->second);
  }
  return roots;
}

// A folder's files with an extension by their names without it (the first path where two share
// one), as last listed. Resources are looked up from more than one thread (a bank decoded in the
// background).
using Listing = std::map<std::string, fs::path>;
std::mutex listings_turn;
std::map<fs::path, Listing>& Listings() {
  static std::map<fs::path, Listing> listings;
  return listings;
}

Listing List(const fs::path& folder) {
  Listing files;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (!entry.is_regular_file(error) || !entry.path().has_extension()) continue;
    const fs::path& file = entry.path();
    auto [at, added] = files.try_emplace(file.stem().string(), file);
    if (!added && file < at->second) at->second = file;
  }
  return files;
}

// The file in `folder` whose name is `name`, or `name` plus one extension. A bank's 48 notes
// in one folder list it once: a name found in the last listing is checked to be there still,
// and one not found lists the folder again, so files that come and go are seen.
std::optional<fs::path> FileNamed(const fs::path& folder, const std::string& name) {
  std::error_code error;
  const fs::path exact = folder / name;
  if (fs::is_regular_file(exact, error)) return exact;
  std::lock_guard lock(listings_turn);
  const auto listed = Listings().find(folder);
  if (listed != Listings().end()) {
    const auto file = listed->second.find(name);
    if (file != listed->second.end() && fs::is_regular_file(file->second, error)) {
      return file->second;
    }
  }
  if (!fs::is_directory(folder, error)) return std::nullopt;
  Listing& files = Listings()[folder] = List(folder);
  const auto file = files.find(name);
  if (file == files.end()) return std::nullopt;
  return file->second;
}

Error Missing(const std::string& path) {
  return {Error::Category::Io, "no resource \"" + path + "\" under the resource roots"};
}

}  // namespace

void Resources::SetRoots(std::vector<fs::path> roots) {
  PIANINO_ASSERT_MAIN_THREAD();
  Roots() = std::move(roots);
}

const std::vector<fs::path>& Resources::roots() {
  return Roots();
}

void Resources::SetFolderRoot(const std::string& folder, fs::path root) {
  PIANINO_ASSERT_MAIN_THREAD();
  FolderRoots()[folder] = std::move(root);
}

std::optional<fs::path> Resources::Locate(const std::string& path) {
  PIANINO_ASSERT_MAIN_THREAD();
  const fs::path relative(path);
  // Resource paths come from code and data files; none may climb out of its root.
  const bool climbs = std::any_of(relative.begin(), relative.end(),
                                  [](const fs::path& part) { return part == ".."; });
  if (path.empty() || relative.is_absolute() || climbs) return std::nullopt;
  for (const fs::path& root : RootsFor(relative.parent_path())) {
    if (auto found = FileNamed(root / relative.parent_path(), relative.filename().string())) {
      return found;
    }
  }
  return std::nullopt;
}

Result<std::vector<unsigned char>> Resources::LoadBytes(const std::string& path) {
  const auto file = Locate(path);
  if (!file) return Missing(path);
  std::ifstream in(*file, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  if (in.bad()) return Error{Error::Category::Io, "cannot read " + file->string()};
  return bytes;
}

Result<std::string> Resources::LoadText(const std::string& path) {
  auto bytes = LoadBytes(path);
  if (!bytes) return bytes.error();
  return std::string(bytes->begin(), bytes->end());
}

Result<nlohmann::json> Resources::LoadJson(const std::string& path) {
  auto text = LoadText(path);
  if (!text) return text.error();
  // With exceptions turned off, a syntax error comes back as a discarded value, which the next
  // line turns into a Format error.
  nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
  if (parsed.is_discarded()) {
    return Error{Error::Category::Format, "resource \"" + path + "\" is not valid JSON"};
  }
  return parsed;
}

std::vector<TextAsset> Resources::LoadAllTexts(const std::string& folder) {
  PIANINO_ASSERT_MAIN_THREAD();
  std::map<std::string, fs::path> by_name;  // sorted, first root wins
  for (const fs::path& root : RootsFor(folder)) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(root / folder, error)) {
      if (!entry.is_regular_file(error)) continue;
      by_name.try_emplace(entry.path().stem().string(), entry.path());
    }
  }
  std::vector<TextAsset> texts;
  for (const auto& [name, file] : by_name) {
    std::ifstream in(file, std::ios::binary);
    texts.push_back({name, std::string((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>())});
  }
  return texts;
}

}  // namespace engine
