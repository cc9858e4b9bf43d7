#pragma once
// Resources: the program's resource tree, addressed by slash paths without file extensions
// ("Notes/classic/c#2", "midi/Ode to Joy", "CustomCode"). The app hands in the roots (the build's
// generated resources, the committed ones); none until then. The first root that holds a path
// wins. A folder may have a root of its own, consulted after them for that folder's paths alone.
// A name matches a file of exactly that name first, then a file of that name plus one extension.
// Main thread only.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/result.h"

namespace engine {

struct TextAsset {
  std::string name;  // the file name without its extension
  std::string text;
};

class Resources {
 public:
  static void SetRoots(std::vector<std::filesystem::path> roots);
  static const std::vector<std::filesystem::path>& roots();
  // A root for the paths under `folder` (a top-level folder, such as "midi") alone, after the
  // others: files that a user brings there cannot stand in for any other resource, nor for the
  // program's own. One per folder.
  static void SetFolderRoot(const std::string& folder, std::filesystem::path root);

  // The file behind a resource path, if any root holds one.
  static std::optional<std::filesystem::path> Locate(const std::string& path);

  static Result<std::string> LoadText(const std::string& path);
  static Result<std::vector<unsigned char>> LoadBytes(const std::string& path);
  static Result<nlohmann::json> LoadJson(const std::string& path);
  // The texts directly inside `folder` in every root, sorted by name; a name found in several
  // roots is taken from the first.
  static std::vector<TextAsset> LoadAllTexts(const std::string& folder);
};

}  // namespace engine
