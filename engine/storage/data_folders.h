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

  // DefaultPrivateData() unless set; created on first use, its missing levels open to the
  // user only, and itself closed to other users if it was open to them.
  static const std::filesystem::path& privateData();
  static void SetPrivateData(std::filesystem::path folder);
  // $XDG_DATA_HOME/pianino when that is an absolute path, else ~/.local/share/pianino, home
  // being $HOME or else the user's entry in the password database.
  static std::filesystem::path DefaultPrivateData();

  // Whether `path` lies inside the private data folder once both are made absolute and
  // normal, so that a stored path cannot lead outside it with ".." or a symbolic link.
  static bool IsInsidePrivateData(const std::filesystem::path& path);
};

}  // namespace engine
