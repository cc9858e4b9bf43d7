/*
 * Keeps typed values by key in a single SQLite table. The static SettingsStore methods go through
 * Store() to one current Database, which is opened in memory on first use when nothing else is
 * open. SettingsStore::Open first closes what was open, then tries the file for writing; a file
 * with unreadable content is renamed and a new one is tried, while a file that cannot be written
 * is copied into memory. A Database is handed out only after its journal mode, table, integrity
 * check and three prepared statements are in place.
 */
#include "engine/storage/settings_store.h"

#include <sqlite3.h>

#include <cctype>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/main_thread.h"
#include "engine/platform/log.h"
#include "engine/storage/json_text.h"

namespace engine {

namespace {

// How a value was stored; a read of another type gives the caller's default.
enum class Kind : int { Int = 0, Float = 1, String = 2 };

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// A failure of SQLite: Format when the file holds something other than a healthy database (it
// may be moved aside), Io when the file cannot be opened or written.
Error SqliteError(int code, std::string message) {
  // Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779,
  // and 779 & 0xff gives 11, which is SQLITE_CORRUPT.
  const int primary = code & 0xff;
  // Just these two codes become Format and so lead to a rename. A busy lock or a full disk stays
  // Io, and the user's file keeps its name.
  const bool unreadable = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
  return {unreadable ? Error::Category::Format : Error::Category::Io, std::move(message)};
}

// One connection with its statements. The constructor is private, and both factories return an
// object only after SetUp succeeded, so the other methods use the statements without checking
// them.
class Database {
 public:
  static Result<std::unique_ptr<Database>> Open(const std::string& file) {
    sqlite3* handle = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int opened = sqlite3_open_v2(file.c_str(), &handle, flags, nullptr);
    // Owns the handle from here, so that it is closed on every failure below.
    auto database = std::unique_ptr<Database>(new Database(handle));
    // SQLite normally gives a handle even when opening fails, and the reason is read from it. The
    // handle is null only when it could not be allocated.
    if (opened != SQLITE_OK) {
      return SqliteError(opened, handle ? sqlite3_errmsg(handle) : "out of memory");
    }
    // A file the process may not change opens for reading only, and then every write would fail.
    if (sqlite3_db_readonly(handle, "main") == 1) {
      return Error{Error::Category::Io, "attempt to write a readonly database"};
    }
    // WAL needs a real file, so the special name picks the memory journal. On failure the local
    // `database` is destroyed, which closes the handle.
    if (auto failure = database->SetUp(file == ":memory:")) return *std::move(failure);
    return database;
  }

  // A copy in memory of the database in `file`, for a file that cannot be written: its settings
  // are read, and changes last until the store is closed.
  static Result<std::unique_ptr<Database>> OpenCopyOf(const std::filesystem::path& file) {
    // This connection is needed only while pages are copied. It closes when the function returns,
    // and the copy no longer depends on the file.
    Result<Source> source = OpenForReading(file);
    if (!source) return source.error();
    sqlite3* handle = nullptr;
    const int opened =
        sqlite3_open_v2(":memory:", &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto database = std::unique_ptr<Database>(new Database(handle));
    if (opened != SQLITE_OK) return SqliteError(opened, "out of memory");
    // The destination comes first, then the source. A failure to start is recorded on the
    // destination, hence the message from `handle`.
    sqlite3_backup* backup = sqlite3_backup_init(handle, "main", source->get(), "main");
    if (backup == nullptr) return SqliteError(sqlite3_errcode(handle), sqlite3_errmsg(handle));
    // -1 copies all pages in one step, and a finished copy reports SQLITE_DONE, not SQLITE_OK.
    const int copied = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (copied != SQLITE_DONE) return SqliteError(copied, sqlite3_errmsg(source->get()));
    // The copy goes through the same integrity check as a file, so damaged content is refused here
    // too.
    if (auto failure = database->SetUp(true)) return *std::move(failure);
    return database;
  }

  // The statements must be finalized before the close: sqlite3_close refuses with SQLITE_BUSY
  // while one is alive, and the members themselves are destroyed only after this body has run.
  ~Database() {
    upsert_.reset();
    select_.reset();
    delete_.reset();
    sqlite3_close(handle_);
  }

  // `bind` gets the statement and the parameter index of the value, 3. The upsert replaces kind
  // and value together, so an Int 7 rewritten as text leaves one row of kind 2.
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
    // The kind is compared before `read` runs; otherwise SQLite would convert on its own and text
    // "12" would read as the integer 12. A missing row also leaves `value` empty.
    if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_int(statement, 0) == int(kind)) {
      value = read(statement);
    }
    // Must follow `read`, since column pointers end with the reset. Without it the next bind on
    // this statement would be refused, and the read transaction would stay open.
    sqlite3_reset(statement);
    return value;
  }

  // Looks for the row alone, so a key counts as present whatever kind it was stored with.
  bool Has(const std::string& key) {
    sqlite3_stmt* statement = select_.get();
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const bool found = sqlite3_step(statement) == SQLITE_ROW;
    sqlite3_reset(statement);
    return found;
  }

  // Deleting an absent key also finishes with SQLITE_DONE, so it changes nothing and logs nothing.
  void Delete(const std::string& key) {
    sqlite3_bind_text(delete_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    Step(delete_.get(), "delete " + key);
  }

  // For callers that return nothing: a failure is logged and the store goes on.
  void Execute(const char* sql) {
    if (const auto failure = Run(sql)) Log::Error("settings store: " + failure->message);
  }

  // The stored kind picks how the value column is read. A row whose kind is none of the three
  // matches no case and is left out.
  nlohmann::json Dump() {
    nlohmann::json all = nlohmann::json::object();
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(handle_, "SELECT key, kind, value FROM settings ORDER BY key", -1, &raw,
                       nullptr);
    // Takes ownership even when preparing failed. `raw` is then null, the loop does not start and
    // the result is an empty object.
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

  // Compares with substr rather than LIKE, so '%' and '_' in a prefix stand for themselves. For
  // "stateRecord_" the first 12 characters must match: "stateRecord_10" passes, "stateRecord" with
  // 11 does not. An empty prefix matches every key.
  std::vector<std::string> KeysStartingWith(const std::string& prefix) {
    std::vector<std::string> keys;
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(
        handle_, "SELECT key FROM settings WHERE substr(key, 1, length(?1)) = ?1 ORDER BY key", -1,
        &raw, nullptr);
    Statement statement(raw);
    if (!statement) return keys;
    sqlite3_bind_text(raw, 1, prefix.data(), static_cast<int>(prefix.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(raw) == SQLITE_ROW) keys.push_back(ColumnText(raw, 0));
    return keys;
  }

  static std::string ColumnText(sqlite3_stmt* statement, int column) {
    // The text is fetched before its length, because fetching may convert the value and
    // sqlite3_column_bytes then gives the size of the converted form. A NULL value has no text and
    // becomes an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
  }

 private:
  explicit Database(sqlite3* handle) : handle_(handle) {}

  struct SourceCloser {
    void operator()(sqlite3* handle) const { sqlite3_close(handle); }
  };
  using Source = std::unique_ptr<sqlite3, SourceCloser>;

  // `file` opened read-only. A database in WAL mode whose folder has no shared-memory file and
  // cannot get one reads only as immutable, which is what a copy taken at once needs.
  static Result<Source> OpenForReading(const std::filesystem::path& file) {
    int code = SQLITE_CANTOPEN;
    Source source;
    // The order matters: immutable skips locking and change detection, so it is tried only after
    // an ordinary read-only open has failed.
    for (const char* mode : {"?mode=ro", "?immutable=1"}) {
      sqlite3* handle = nullptr;
      code = sqlite3_open_v2((UriOf(file) + mode).c_str(), &handle,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
      // Owns the handle even if opening failed, and closes the one from the previous attempt. The
      // error message after the loop is read from it.
      source.reset(handle);
      // Opening reads nothing: the first query finds out whether the file can be read.
      if (code == SQLITE_OK) {
        code =
            sqlite3_exec(handle, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
      }
      if (code == SQLITE_OK) return source;
    }
    return SqliteError(code, source ? sqlite3_errmsg(source.get()) : "out of memory");
  }

  // A file: URI naming `file`, every byte but the plain ones percent-encoded so that none of
  // the path reads as a query.
  static std::string UriOf(const std::filesystem::path& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    // The bytes are unsigned so that those above 0x7F give valid table indexes: 0xC3 becomes "%C3"
    // and '?' (0x3F) becomes "%3F".
    for (const unsigned char c : std::filesystem::absolute(file).string()) {
      if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
        uri += static_cast<char>(c);
      } else {
        uri += '%';
        uri += kHex[c >> 4];
        uri += kHex[c & 0xf];
      }
    }
    return uri;
  }

  // Each step runs only if those before it succeeded. Opening a connection does not read the file,
  // so content that is no database first shows up here. The table is created before Prepare
  // because statements cannot be prepared against a missing table.
  std::optional<Error> SetUp(bool in_memory) {
    std::optional<Error> failure =
        Run(in_memory ? "PRAGMA journal_mode=MEMORY" : "PRAGMA journal_mode=WAL");
    // With WAL, this syncs at checkpoints instead of at each commit, which keeps the many small
    // writes cheap.
    if (!failure) failure = Run("PRAGMA synchronous=NORMAL");
    if (!failure) {
      failure =
          Run("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, "
              "kind INTEGER NOT NULL, value) WITHOUT ROWID");
    }
    if (!failure) failure = Check();
    if (!failure) failure = Prepare();
    return failure;
  }

  std::optional<Error> Run(const char* sql) {
    char* message = nullptr;
    const int code = sqlite3_exec(handle_, sql, nullptr, nullptr, &message);
    if (code == SQLITE_OK) return std::nullopt;
    // The message is copied into the Error before the buffer SQLite allocated for it is freed.
    Error failure = SqliteError(code, message ? message : sqlite3_errmsg(handle_));
    sqlite3_free(message);
    return failure;
  }

  // Reading every row and index proves the file is a healthy database, not just one with a
  // valid header; the quick check passes rows out of key order, which then turn up twice.
  std::optional<Error> Check() {
    sqlite3_stmt* raw = nullptr;
    const int prepared = sqlite3_prepare_v2(handle_, "PRAGMA integrity_check", -1, &raw, nullptr);
    if (prepared != SQLITE_OK) return SqliteError(prepared, sqlite3_errmsg(handle_));
    Statement statement(raw);
    if (sqlite3_step(raw) != SQLITE_ROW) {
      return Error{Error::Category::Format, "integrity check failed"};
    }
    if (std::string first = ColumnText(raw, 0); first != "ok") {
      return Error{Error::Category::Format, "integrity check failed: " + first};
    }
    return std::nullopt;
  }

  // The statements are compiled once and reused until the store closes. Their parameter numbers
  // must match the indexes bound in Write, Read, Has and Delete.
  std::optional<Error> Prepare() {
    auto prepare = [&](const char* sql, Statement& into) -> std::optional<Error> {
      sqlite3_stmt* raw = nullptr;
      const int code =
          sqlite3_prepare_v3(handle_, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
      if (code != SQLITE_OK) return SqliteError(code, sqlite3_errmsg(handle_));
      into.reset(raw);
      return std::nullopt;
    };
    std::optional<Error> failure = prepare(
        "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
        upsert_);
    if (!failure) failure = prepare("SELECT kind, value FROM settings WHERE key = ?1", select_);
    if (!failure) failure = prepare("DELETE FROM settings WHERE key = ?1", delete_);
    return failure;
  }

  // For statements that return no rows, so anything but SQLITE_DONE is a failure. The message is
  // read before the reset, and clearing the bindings releases SQLite's copies of key and value.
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

// Null while no store is open.
std::unique_ptr<Database>& Current() {
  static std::unique_ptr<Database> database;
  return database;
}

// Filled when SettingsStore::Open falls back to a copy in memory, and cleared by Close.
std::string& ReadOnlyBecause() {
  static std::string why;
  return why;
}

// This is what lets reads and writes work before Open, after Close and after a failed Open. The
// reference lasts only until the store is closed or replaced.
Database& Store() {
  if (!Current()) SettingsStore::OpenInMemory();
  return *Current();
}

// Moves an unreadable database (and its journal files) aside so that nothing is lost for good
// and a fresh store can start in its place; gives the database's new name.
Result<std::filesystem::path> MoveAside(const std::filesystem::path& file) {
  const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  // With a clock at 1700000000 seconds, "settings.db" becomes "settings.db.corrupt-1700000000" in
  // the same folder.
  const std::string suffix = ".corrupt-" + std::to_string(stamp);
  const std::filesystem::path moved = file.string() + suffix;
  std::error_code error;
  std::filesystem::rename(file, moved, error);
  if (error) return Error{Error::Category::Io, "cannot rename it: " + error.message()};
  // SQLite finds journals by the database's name, so old ones left here would be taken for those
  // of the fresh database.
  for (const char* journal : {"-wal", "-shm"}) {
    const std::filesystem::path part = file.string() + journal;
    if (std::filesystem::exists(part, error)) {
      std::filesystem::rename(part, part.string() + suffix, error);
    }
  }
  return moved;
}

}  // namespace

Result<std::optional<SettingsStore::MovedAside>> SettingsStore::Open(
    const std::filesystem::path& file) {
  PIANINO_ASSERT_MAIN_THREAD();
  // Done first so that a reopen does not compete with its own connection, and so that every error
  // return below leaves no store, which Store() then replaces with one in memory.
  Close();
  const std::string store = "settings store " + file.string();
  const std::filesystem::path folder = file.parent_path();
  std::error_code error;
  // A bare file name has no parent folder to create. A folder that already exists is not an error.
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
  if (error) {
    return Error{Error::Category::Io,
                 store + ": cannot create the folder " + folder.string() + ": " + error.message()};
  }
  Result<std::unique_ptr<Database>> opened = Database::Open(file.string());
  std::optional<MovedAside> moved;
  if (!opened && opened.error().category == Error::Category::Format) {
    const std::string why = opened.error().message;
    const Result<std::filesystem::path> aside = MoveAside(file);
    if (!aside) {
      return Error{Error::Category::Io, store + " cannot be read (" + why +
                                            ") nor moved aside: " + aside.error().message};
    }
    moved = MovedAside{why, *aside};
    // The path is free after the rename, so this creates an empty database. It can still fail, and
    // the checks below handle that like a first failure.
    opened = Database::Open(file.string());
  }
  // Without a file there is nothing to copy, and the failure is returned as it is.
  if (!opened && opened.error().category == Error::Category::Io &&
      std::filesystem::exists(file, error)) {
    Result<std::unique_ptr<Database>> copy = Database::OpenCopyOf(file);
    if (!copy) {
      return Error{Error::Category::Io, store + ": " + opened.error().message +
                                            "; nor can it be read: " + copy.error().message};
    }
    // Set only once the copy exists, since a reason here tells callers that their changes stay in
    // memory.
    ReadOnlyBecause() = opened.error().message;
    Current() = std::move(copy).value();
    return moved;
  }
  if (!opened) return Error{Error::Category::Io, store + ": " + opened.error().message};
  Current() = std::move(opened).value();
  return moved;
}

const std::string& SettingsStore::readOnlyBecause() {
  return ReadOnlyBecause();
}

void SettingsStore::OpenInMemory() {
  PIANINO_ASSERT_MAIN_THREAD();
  Result<std::unique_ptr<Database>> opened = Database::Open(":memory:");
  // Nothing but a lack of memory stops a database in memory, and nothing can go on without it.
  if (!opened) throw std::runtime_error("settings store in memory: " + opened.error().message);
  Current() = std::move(opened).value();
}

// Destroying the Database closes its connection. Calling this with nothing open is harmless, and a
// later read or write starts an empty store in memory.
void SettingsStore::Close() {
  PIANINO_ASSERT_MAIN_THREAD();
  Current().reset();
  ReadOnlyBecause().clear();
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) {
  PIANINO_ASSERT_MAIN_THREAD();
  return Store()
      .Read(key, Kind::Int, [](sqlite3_stmt* s) { return sqlite3_column_int(s, 1); })
      .value_or(defaultValue);
}

// Floats are stored as doubles. The widening is exact, so narrowing gives back the value that was
// set.
float SettingsStore::GetFloat(const std::string& key, float defaultValue) {
  PIANINO_ASSERT_MAIN_THREAD();
  return Store()
      .Read(key, Kind::Float,
            [](sqlite3_stmt* s) { return static_cast<float>(sqlite3_column_double(s, 1)); })
      .value_or(defaultValue);
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) {
  PIANINO_ASSERT_MAIN_THREAD();
  return Store()
      .Read(key, Kind::String, [](sqlite3_stmt* s) { return Database::ColumnText(s, 1); })
      .value_or(defaultValue);
}

void SettingsStore::SetInt(const std::string& key, int value) {
  PIANINO_ASSERT_MAIN_THREAD();
  Store().Write(key, Kind::Int, [&](sqlite3_stmt* s, int i) { sqlite3_bind_int(s, i, value); });
}

void SettingsStore::SetFloat(const std::string& key, float value) {
  PIANINO_ASSERT_MAIN_THREAD();
  Store().Write(key, Kind::Float,
                [&](sqlite3_stmt* s, int i) { sqlite3_bind_double(s, i, value); });
}

// The bytes are stored as given, without a check that they are valid UTF-8.
void SettingsStore::SetString(const std::string& key, const std::string& value) {
  PIANINO_ASSERT_MAIN_THREAD();
  Store().Write(key, Kind::String, [&](sqlite3_stmt* s, int i) {
    sqlite3_bind_text(s, i, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  });
}

bool SettingsStore::HasKey(const std::string& key) {
  PIANINO_ASSERT_MAIN_THREAD();
  return Store().Has(key);
}

void SettingsStore::DeleteKey(const std::string& key) {
  PIANINO_ASSERT_MAIN_THREAD();
  Store().Delete(key);
}

// Removes the rows but keeps the table, so the prepared statements stay usable.
void SettingsStore::DeleteAll() {
  PIANINO_ASSERT_MAIN_THREAD();
  Store().Execute("DELETE FROM settings");
}

// PASSIVE moves what it can from the WAL into the database file without waiting for other
// connections. A store in memory has no WAL, and the call does nothing there.
void SettingsStore::Save() {
  PIANINO_ASSERT_MAIN_THREAD();
  Store().Execute("PRAGMA wal_checkpoint(PASSIVE)");
}

std::vector<std::string> SettingsStore::KeysStartingWith(const std::string& prefix) {
  PIANINO_ASSERT_MAIN_THREAD();
  return Store().KeysStartingWith(prefix);
}

std::string SettingsStore::DumpJson() {
  return JsonText(Store().Dump());
}

}  // namespace engine
