#pragma once
// SettingsStore: integers, floats and strings by key, kept in SQLite in the private data folder.
//
// Every write reaches the database when it is made (one small transaction each, WAL journal), so
// a crash loses nothing that was set; Save is a checkpoint. A key read as another type than it
// was stored gives the default. A file that is not a healthy settings database is moved aside
// and a fresh one takes its place (the check reads every row and index). Until Open succeeds
// the store lives in memory. The store logs
// nothing about opening; Open tells its caller. Main thread only.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/result.h"

namespace engine {

class SettingsStore {
 public:
  // An unreadable database that Open moved aside to start a fresh one.
  struct MovedAside {
    std::string why;                // what was wrong with it
    std::filesystem::path movedTo;  // where it is now
  };

  // Opens (or creates) the database at `file`, creating its folder. Gives what it moved aside,
  // if anything. A file that cannot be written (a read-only folder) is read into memory, where
  // changes then stay (readOnlyBecause says why). Fails (Io) when no database can be kept or
  // read there, the store then in memory.
  static Result<std::optional<MovedAside>> Open(const std::filesystem::path& file);
  // Why the open file is only read; empty while changes reach it.
  static const std::string& readOnlyBecause();
  static void OpenInMemory();
  static void Close();

  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Every key that begins with `prefix`, in key order, in one query.
  static std::vector<std::string> KeysStartingWith(const std::string& prefix);
  static void Save();

  // Every entry as one JSON object (key → value), for the headless driver's `settings`.
  static std::string DumpJson();
};

}  // namespace engine
