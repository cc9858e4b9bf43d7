#include "engine/storage/settings_store.h"

#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/platform/log.h"

namespace engine {

namespace {

// How a value was stored; a read of another type gives the caller's default.
enum class Kind : int { Int = 0, Float = 1, String = 2 };

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

class Database {
 public:
  // Null when the file cannot be opened or read as a settings database.
  static std::unique_ptr<Database> Open(const std::string& file, std::string& failure) {
    sqlite3* handle = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(file.c_str(), &handle, flags, nullptr) != SQLITE_OK) {
      failure = handle ? sqlite3_errmsg(handle) : "out of memory";
      sqlite3_close(handle);
      return nullptr;
    }
    auto database = std::unique_ptr<Database>(new Database(handle));
    const bool in_memory = file == ":memory:";
    if (!database->Run(in_memory ? "PRAGMA journal_mode=MEMORY" : "PRAGMA journal_mode=WAL",
                       failure) ||
        !database->Run("PRAGMA synchronous=NORMAL", failure) ||
        !database->Run("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, "
                       "kind INTEGER NOT NULL, value) WITHOUT ROWID",
                       failure) ||
        !database->Check(failure) || !database->Prepare(failure)) {
      return nullptr;
    }
    return database;
  }

  ~Database() {
    upsert_.reset();
    select_.reset();
    delete_.reset();
    sqlite3_close(handle_);
  }

  template <typename Bind>
  void Write(const std::string& key, Kind kind, Bind bind) {
    sqlite3_stmt* statement = upsert_.get();
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(statement, 2, static_cast<int>(kind));
    bind(statement, 3);
    Step(statement, "store " + key);
  }

  // The stored value of `key` if it has `kind`; `read` takes it off the statement.
  template <typename Reader>
  auto Read(const std::string& key, Kind kind, Reader read)
      -> std::optional<decltype(read(nullptr))> {
    sqlite3_stmt* statement = select_.get();
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<decltype(read(nullptr))> value;
    if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_int(statement, 0) == int(kind)) {
      value = read(statement);
    }
    sqlite3_reset(statement);
    return value;
  }

  bool Has(const std::string& key) {
    sqlite3_stmt* statement = select_.get();
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const bool found = sqlite3_step(statement) == SQLITE_ROW;
    sqlite3_reset(statement);
    return found;
  }

  void Delete(const std::string& key) {
    sqlite3_bind_text(delete_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    Step(delete_.get(), "delete " + key);
  }

  void Execute(const char* sql) {
    std::string failure;
    if (!Run(sql, failure)) Log::Error("settings store: " + failure);
  }

  nlohmann::json Dump() {
    nlohmann::json all = nlohmann::json::object();
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(handle_, "SELECT key, kind, value FROM settings ORDER BY key", -1, &raw,
                       nullptr);
    Statement statement(raw);
    while (statement && sqlite3_step(raw) == SQLITE_ROW) {
      const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
      switch (static_cast<Kind>(sqlite3_column_int(raw, 1))) {
        case Kind::Int:
          all[key] = sqlite3_column_int(raw, 2);
          break;
        case Kind::Float:
          all[key] = sqlite3_column_double(raw, 2);
          break;
        case Kind::String:
          all[key] = ColumnText(raw, 2);
          break;
      }
    }
    return all;
  }

  static std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
  }

 private:
  explicit Database(sqlite3* handle) : handle_(handle) {}

  bool Run(const char* sql, std::string& failure) {
    char* message = nullptr;
    if (sqlite3_exec(handle_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    failure = message ? message : sqlite3_errmsg(handle_);
    sqlite3_free(message);
    return false;
  }

  // Reading every row proves the file is a healthy database, not just one with a valid header.
  bool Check(std::string& failure) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(handle_, "PRAGMA quick_check", -1, &raw, nullptr) != SQLITE_OK) {
      failure = sqlite3_errmsg(handle_);
      return false;
    }
    Statement statement(raw);
    if (sqlite3_step(raw) != SQLITE_ROW || ColumnText(raw, 0) != "ok") {
      failure = "integrity check failed";
      return false;
    }
    return true;
  }

  bool Prepare(std::string& failure) {
    auto prepare = [&](const char* sql, Statement& into) {
      sqlite3_stmt* raw = nullptr;
      if (sqlite3_prepare_v3(handle_, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) !=
          SQLITE_OK) {
        failure = sqlite3_errmsg(handle_);
        return false;
      }
      into.reset(raw);
      return true;
    };
    return prepare(
               "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3) "
               "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
               upsert_) &&
           prepare("SELECT kind, value FROM settings WHERE key = ?1", select_) &&
           prepare("DELETE FROM settings WHERE key = ?1", delete_);
  }

  void Step(sqlite3_stmt* statement, const std::string& what) {
    if (sqlite3_step(statement) != SQLITE_DONE) {
      Log::Error("settings store: cannot " + what + ": " + sqlite3_errmsg(handle_));
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }

  sqlite3* handle_;
  Statement upsert_, select_, delete_;
};

std::unique_ptr<Database>& Current() {
  static std::unique_ptr<Database> database;
  return database;
}

Database& Store() {
  if (!Current()) SettingsStore::OpenInMemory();
  return *Current();
}

// Moves an unreadable database (and its journal files) aside so that nothing is lost for good
// and a fresh store can start in its place.
void MoveAside(const std::filesystem::path& file) {
  const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  const std::string suffix = ".corrupt-" + std::to_string(stamp);
  for (const char* extra : {"", "-wal", "-shm"}) {
    const std::filesystem::path part = file.string() + extra;
    std::error_code error;
    if (std::filesystem::exists(part, error)) {
      std::filesystem::rename(part, part.string() + suffix, error);
    }
  }
}

}  // namespace

void SettingsStore::Open(const std::filesystem::path& file) {
  Close();
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  std::string failure;
  Current() = Database::Open(file.string(), failure);
  if (Current()) return;
  Log::Error("settings store " + file.string() + " cannot be read (" + failure +
             "); it was moved aside and a fresh store started");
  MoveAside(file);
  Current() = Database::Open(file.string(), failure);
  if (Current()) return;
  Log::Error("settings store " + file.string() + " cannot be created (" + failure +
             "); settings are kept in memory only for this run");
  OpenInMemory();
}

void SettingsStore::OpenInMemory() {
  std::string failure;
  Current() = Database::Open(":memory:", failure);
}

void SettingsStore::Close() {
  Current().reset();
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) {
  return Store()
      .Read(key, Kind::Int, [](sqlite3_stmt* s) { return sqlite3_column_int(s, 1); })
      .value_or(defaultValue);
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) {
  return Store()
      .Read(key, Kind::Float,
            [](sqlite3_stmt* s) { return static_cast<float>(sqlite3_column_double(s, 1)); })
      .value_or(defaultValue);
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) {
  return Store()
      .Read(key, Kind::String, [](sqlite3_stmt* s) { return Database::ColumnText(s, 1); })
      .value_or(defaultValue);
}

void SettingsStore::SetInt(const std::string& key, int value) {
  Store().Write(key, Kind::Int, [&](sqlite3_stmt* s, int i) { sqlite3_bind_int(s, i, value); });
}

void SettingsStore::SetFloat(const std::string& key, float value) {
  Store().Write(key, Kind::Float,
                [&](sqlite3_stmt* s, int i) { sqlite3_bind_double(s, i, value); });
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
  Store().Write(key, Kind::String, [&](sqlite3_stmt* s, int i) {
    sqlite3_bind_text(s, i, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  });
}

bool SettingsStore::HasKey(const std::string& key) {
  return Store().Has(key);
}

void SettingsStore::DeleteKey(const std::string& key) {
  Store().Delete(key);
}

void SettingsStore::DeleteAll() {
  Store().Execute("DELETE FROM settings");
}

void SettingsStore::Save() {
  Store().Execute("PRAGMA wal_checkpoint(PASSIVE)");
}

std::string SettingsStore::DumpJson() {
  return Store().Dump().dump();
}

}  // namespace engine
