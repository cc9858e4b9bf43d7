#pragma once
// The program's two data folders: the read-only one shipped beside it (configuration files) and
// the private one where it keeps its own files (settings, recordings). The app hands them in at
// start (its flags or the build's folders); tests point them at temporary folders. Main thread
// only.

#include <filesystem>

namespace engine {

class DataFolders {
 public:
  // Empty until set.
  static const std::filesystem::path& readOnly();
  static void SetReadOnly(std::filesystem::path folder);

  // The folder set, else UseDefaultPrivateData's. Its missing levels are made open to the user
  // only.
  static const std::filesystem::path& privateData();
  static void SetPrivateData(std::filesystem::path folder);
  // Sets DefaultPrivateData(), and closes it to other users if an earlier version left it open.
  // A folder given by the user (--data-dir) is left as it is: it may be one others share.
  static void UseDefaultPrivateData();
  // $XDG_DATA_HOME/pianino when that is an absolute path, else ~/.local/share/pianino, home
  // being $HOME or else the user's entry in the password database.
  static std::filesystem::path DefaultPrivateData();

  // Whether `path` lies inside the private data folder once both are made absolute and
  // normal, so that a stored path cannot lead outside it with ".." or a symbolic link.
  static bool IsInsidePrivateData(const std::filesystem::path& path);
};

}  // namespace engine
