#include "platform/store/store.h"

#include <SDL.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <ctime>
#include <map>
#include <system_error>
#include <utility>
#include <variant>

#include "platform/core/log.h"

namespace outwit {
namespace fs = std::filesystem;

namespace {

// kind is 'int' or 'text'; value has no declared type, so SQLite keeps exactly what we bind.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'text')),"
    " value NOT NULL"
    ") WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDeleteAll = "DELETE FROM settings";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM settings";
constexpr int kBusyTimeoutMs = 2000;
// SQLite's own limit on one text value (SQLITE_MAX_LENGTH); also keeps sizes within int.
constexpr std::size_t kMaxBytes = 1'000'000'000;

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;

struct StmtFinalizer {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

using Value = std::variant<int32_t, std::string>;
using Cache = std::map<std::string, Value, std::less<>>;

// Why an attempt to open a file failed. Only damage to the file's contents makes us move it
// aside; anything else (locked, no permission, disk full, a directory in the way) leaves the
// file alone and the game plays from memory. A sound store that refuses writes (a trigger of
// someone else's, a -shm that cannot be made) is Unwritable: its rows are read, and played from
// a copy in memory.
enum class Failure { None, Damaged, Unavailable, Unwritable };

Failure classify(int rc) {
  switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
    case SQLITE_MISMATCH:
    case SQLITE_ERROR:  // our statements do not fit the table: not a store of ours
      return Failure::Damaged;
    default:
      return Failure::Unavailable;
  }
}

std::string inQuotes(std::string_view s) {
  std::string out = "\"";
  out += s;
  out += '"';
  return out;
}

// The outcome of opening one path.
struct Attempt {
  DbPtr db;
  bool readOnly = false;
  Cache rows;
  std::vector<std::string> notes;  // to log when this attempt is the one used
  Failure failure = Failure::None;
  int code = SQLITE_OK;  // primary result code of the failure
  std::string reason;

  bool ok() const { return failure == Failure::None; }
};

Attempt failed(int rc, std::string reason) {
  Attempt a;
  a.failure = classify(rc);
  a.code = rc & 0xff;
  a.reason = std::move(reason);
  return a;
}

std::string errorText(sqlite3* db, int rc) {
  if (db != nullptr && sqlite3_errcode(db) == rc) return sqlite3_errmsg(db);
  return sqlite3_errstr(rc);
}

// Runs a statement without results (or ignores them), returning the SQLite result code.
int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Runs a statement that yields one text cell, e.g. a pragma. Returns the result code; on success
// `out` holds the first cell of the first row ("" when there is no row).
int queryText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  StmtPtr stmt(raw);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(stmt.get());
  out.clear();
  if (rc == SQLITE_ROW) {
    const unsigned char* t = sqlite3_column_text(stmt.get(), 0);
    if (t != nullptr) out.assign(reinterpret_cast<const char*>(t));
    return SQLITE_OK;
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string columnBytes(sqlite3_stmt* s, int col) {
  const void* p = sqlite3_column_blob(s, col);
  int n = sqlite3_column_bytes(s, col);
  if (p == nullptr || n <= 0) return {};
  return std::string(static_cast<const char*>(p), static_cast<std::size_t>(n));
}

// Reads every row into `rows`. Rows whose value does not fit their kind (edited by hand, or from
// some other program) are left in the file untouched but not served; each gets a note, logged
// once the file is taken into use.
int loadRows(sqlite3* db, const std::string& where, Cache& rows, std::vector<std::string>& notes) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, kSelectAll, -1, &raw, nullptr);
  StmtPtr stmt(raw);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    std::string key = columnBytes(stmt.get(), 0);
    std::string kind = columnBytes(stmt.get(), 1);
    int type = sqlite3_column_type(stmt.get(), 2);
    if (kind == "int" && type == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(stmt.get(), 2);
      if (v >= INT32_MIN && v <= INT32_MAX) {
        rows.insert_or_assign(std::move(key), Value(static_cast<int32_t>(v)));
        continue;
      }
    } else if (kind == "text" && (type == SQLITE_TEXT || type == SQLITE_BLOB)) {
      rows.insert_or_assign(std::move(key), Value(columnBytes(stmt.get(), 2)));
      continue;
    }
    notes.push_back("Settings store " + where + ": key " + inQuotes(key) +
                    " holds a value that is not a 32-bit integer or text; ignoring it");
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int prepareOnly(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  StmtPtr stmt(raw);
  return rc;
}

// "file:" URI for a path, with every byte that could be read as URI syntax escaped.
std::string fileUri(const fs::path& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string out = "file:";
  for (unsigned char c : path.string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

enum class OpenMode {
  Normal,     // read and write, created when missing
  Immutable,  // read only, without touching the file, its -wal or its -shm
};

// A key the game never uses, written and taken back to see whether writes go through.
constexpr std::string_view kProbeKey = "\x01outwit write check";

// Runs `sql` with ?1 bound to the probe key, stepping it to the end. Returns the result code.
int runWithProbeKey(sqlite3* db, const char* sql, std::string* firstCell = nullptr) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  StmtPtr stmt(raw);
  if (rc != SQLITE_OK) return rc;
  sqlite3_bind_text(stmt.get(), 1, kProbeKey.data(), static_cast<int>(kProbeKey.size()), SQLITE_STATIC);
  sqlite3_bind_text(stmt.get(), 2, "int", 3, SQLITE_STATIC);
  sqlite3_bind_int(stmt.get(), 3, 1);
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    if (firstCell != nullptr && firstCell->empty()) *firstCell = columnBytes(stmt.get(), 0);
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Writes a row the way the game does, reads it back and deletes it, all in a transaction that is
// rolled back, so the file keeps its contents. Returns "" when the writes went through, or why
// they did not.
std::string probeWrites(sqlite3* db) {
  int rc = exec(db, "BEGIN IMMEDIATE");
  if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) {
    return {};  // another connection is writing right now: it can be written, just not this instant
  }
  if (rc != SQLITE_OK) return errorText(db, rc);
  std::string why;
  std::string seen;
  if ((rc = runWithProbeKey(db, kUpsert)) != SQLITE_OK ||
      (rc = runWithProbeKey(db, "SELECT kind || ':' || value FROM settings WHERE key = ?1", &seen)) !=
          SQLITE_OK) {
    why = errorText(db, rc);
  } else if (seen != "int:1") {
    why = "a written value does not read back";
  } else if ((rc = runWithProbeKey(db, "DELETE FROM settings WHERE key = ?1")) != SQLITE_OK) {
    why = errorText(db, rc);
  }
  exec(db, "ROLLBACK");
  return why;
}

// Opens `path`, checks it and reads it. Nothing is written to the file before it has proved to
// be a sound store of ours: a file that fails is moved aside exactly as it was found.
Attempt attemptOpen(const fs::path& path, OpenMode mode) {
  const std::string where = path.string();
  sqlite3* raw = nullptr;
  int rc = mode == OpenMode::Normal
               ? sqlite3_open_v2(where.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 nullptr)
               : sqlite3_open_v2((fileUri(path) + "?immutable=1").c_str(), &raw,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  DbPtr db(raw);
  if (rc != SQLITE_OK) return failed(rc, errorText(db.get(), rc));
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
  // Until the file has proved sound, closing it must not write to it (a checkpoint would).
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  std::string verdict;
  rc = queryText(db.get(), "PRAGMA integrity_check(1)", verdict);
  if (rc != SQLITE_OK) return failed(rc, errorText(db.get(), rc));
  if (verdict != "ok") return failed(SQLITE_CORRUPT, "integrity check: " + verdict);

  Attempt a;
  // What goes by our table's name; SQLite compares names without case, and tables, views and
  // indexes share them.
  std::string kind;
  rc = queryText(db.get(),
                 "SELECT type FROM sqlite_master WHERE name = 'settings' COLLATE NOCASE"
                 " AND type IN ('table', 'view', 'index')",
                 kind);
  if (rc != SQLITE_OK) return failed(rc, errorText(db.get(), rc));
  if (!kind.empty() && kind != "table") {
    return failed(SQLITE_ERROR, "\"settings\" is " + std::string(kind == "index" ? "an " : "a ") +
                                    kind + ", not a table");
  }
  if (!kind.empty()) {
    // A table of that name that our statements do not fit is not ours.
    if ((rc = prepareOnly(db.get(), kUpsert)) != SQLITE_OK ||
        (rc = prepareOnly(db.get(), kDeleteAll)) != SQLITE_OK ||
        (rc = loadRows(db.get(), where, a.rows, a.notes)) != SQLITE_OK) {
      return failed(rc, errorText(db.get(), rc));
    }
  }
  a.readOnly = sqlite3_db_readonly(db.get(), "main") == 1;
  if (!a.readOnly) {
    // The file has proved to be a sound store (or an empty one): from here on a failure means
    // that it cannot be written, never that it is damaged.
    const auto unwritable = [&a, &db](int code, std::string reason) {
      // Sound, so it may close as usual, which takes away the -wal and -shm it made.
      sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
      a.failure = Failure::Unwritable;
      a.code = code & 0xff;
      a.reason = std::move(reason);
      return std::move(a);
    };
    std::string journal;
    rc = queryText(db.get(), "PRAGMA journal_mode=WAL", journal);
    if (rc != SQLITE_OK) return unwritable(rc, errorText(db.get(), rc));
    // Where the file system cannot do WAL, the rollback journal with a full sync per write gives
    // the same promise, only slower.
    const char* sync = journal == "wal" ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL";
    if ((rc = exec(db.get(), sync)) != SQLITE_OK ||
        (rc = exec(db.get(), kCreateTable)) != SQLITE_OK) {
      return unwritable(rc, errorText(db.get(), rc));
    }
    if (std::string why = probeWrites(db.get()); !why.empty()) {
      return unwritable(SQLITE_READONLY, std::move(why));
    }
  }
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  a.db = std::move(db);
  return a;
}

// True for a file this process may read but not write (read-only mount, another user's file).
bool readableButNotWritable(const fs::path& path) {
  const int rw = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (rw >= 0) {
    ::close(rw);
    return false;
  }
  if (errno != EACCES && errno != EPERM && errno != EROFS) return false;
  const int ro = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (ro < 0) return false;
  ::close(ro);
  return true;
}

bool hasPendingWal(const fs::path& path) {
  std::error_code ec;
  auto size = fs::file_size(path.string() + "-wal", ec);
  return !ec && size > 0;
}

// "<path>.corrupt-YYYYMMDD-HHMMSS", with "-2", "-3", ... when that name is taken.
fs::path asideName(const fs::path& path) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  const std::string base = path.string() + ".corrupt-" + stamp;
  auto taken = [](const std::string& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec)) || fs::exists(fs::symlink_status(p + "-wal", ec)) ||
           fs::exists(fs::symlink_status(p + "-shm", ec));
  };
  std::string name = base;
  for (int n = 2; taken(name); ++n) name = base + "-" + std::to_string(n);
  return name;
}

// Moves the file and its -wal and -shm companions to `aside`. The companions go first: a -wal
// left behind would be replayed into the fresh store. Returns "" or what went wrong.
std::string moveAside(const fs::path& path, const fs::path& aside) {
  for (const char* suffix : {"-wal", "-shm", ""}) {
    fs::path from = path.string() + suffix;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(from, ec))) continue;
    fs::rename(from, aside.string() + suffix, ec);
    if (ec) return "moving " + from.string() + ": " + ec.message();
  }
  return {};
}

}  // namespace

struct SqliteStore::Impl {
  DbPtr db;  // null only when even SQLite's in-memory database could not be had
  StmtPtr upsert;
  StmtPtr deleteAll;
  fs::path path;  // empty: nothing is kept on disk
  Cache cache;

  std::string where() const { return path.empty() ? std::string("(in memory)") : path.string(); }

  // Prepares the statements; returns the SQLite result code.
  int prepare() {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v3(db.get(), kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    upsert.reset(raw);
    if (rc != SQLITE_OK) return rc;
    raw = nullptr;
    rc = sqlite3_prepare_v3(db.get(), kDeleteAll, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    deleteAll.reset(raw);
    return rc;
  }

  // Runs the upsert with the bound key and value; logs a failure. The value stays in the cache
  // either way, so the game keeps it for the rest of the session.
  void write(std::string_view key, const Value& value) {
    if (!db) return;
    const auto* text = std::get_if<std::string>(&value);
    if (key.size() > kMaxBytes || (text != nullptr && text->size() > kMaxBytes)) {
      log::line("Settings store " + where() + " could not save a key of " +
                std::to_string(key.size()) + " bytes with a value of " +
                std::to_string(text != nullptr ? text->size() : 0) +
                " bytes (too large); the value holds until the game closes");
      return;
    }
    sqlite3_stmt* s = upsert.get();
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const auto* i = std::get_if<int32_t>(&value)) {
      sqlite3_bind_text(s, 2, "int", 3, SQLITE_STATIC);
      sqlite3_bind_int(s, 3, *i);
    } else {
      sqlite3_bind_text(s, 2, "text", 4, SQLITE_STATIC);
      sqlite3_bind_text(s, 3, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
    }
    int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) {
      log::line("Settings store " + where() + " could not save " + inQuotes(key) + " (" +
                errorText(db.get(), rc) + "); the value holds until the game closes");
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }

  void set(std::string_view key, Value value) {
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(std::string(key), Value{}).first;
    it->second = std::move(value);
    write(it->first, it->second);
  }
};

namespace {

// A store in SQLite's in-memory database, filled with `rows`.
std::unique_ptr<SqliteStore::Impl> memoryImpl(Cache rows) {
  auto impl = std::make_unique<SqliteStore::Impl>();
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  impl->db.reset(raw);
  if (rc == SQLITE_OK) rc = exec(impl->db.get(), kCreateTable);
  if (rc == SQLITE_OK) rc = impl->prepare();
  if (rc != SQLITE_OK) {
    log::line(std::string("Settings store in memory could not be set up (") + sqlite3_errstr(rc) +
              "); keeping settings in a plain map");
    impl->upsert.reset();
    impl->deleteAll.reset();
    impl->db.reset();
  }
  if (impl->db) {
    exec(impl->db.get(), "BEGIN");
    for (const auto& [key, value] : rows) impl->write(key, value);
    exec(impl->db.get(), "COMMIT");
  }
  impl->cache = std::move(rows);
  return impl;
}

}  // namespace

SqliteStore::SqliteStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SqliteStore::~SqliteStore() {
  if (impl_) {
    // Statements go before the connection so it closes (and checkpoints) at once.
    impl_->upsert.reset();
    impl_->deleteAll.reset();
    impl_->db.reset();
  }
}

std::unique_ptr<SqliteStore> SqliteStore::openInMemory() {
  return std::unique_ptr<SqliteStore>(new SqliteStore(memoryImpl({})));
}

std::unique_ptr<SqliteStore> SqliteStore::openFile(const fs::path& path) {
  const std::string where = path.string();
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  const bool existed = fs::exists(fs::symlink_status(path, ec));

  auto memoryOnly = [](std::string line, Cache rows = {}) {
    log::line(line);
    return std::unique_ptr<SqliteStore>(new SqliteStore(memoryImpl(std::move(rows))));
  };
  auto onDisk = [&path](Attempt&& a) -> std::unique_ptr<SqliteStore> {
    auto impl = std::make_unique<Impl>();
    impl->db = std::move(a.db);
    impl->path = path;
    impl->cache = std::move(a.rows);
    if (int rc = impl->prepare(); rc != SQLITE_OK) return nullptr;
    return std::unique_ptr<SqliteStore>(new SqliteStore(std::move(impl)));
  };
  const char* kMemoryNote = "; playing with settings in memory only, nothing will be kept";

  // A file that can be read but not written is read without touching it, and without making a
  // -wal or -shm next to it that its owner could not use afterwards. With unmerged writes in a
  // -wal we would only see an old state that way, so then it goes the usual way.
  const bool readOnlyFile = existed && !hasPendingWal(path) && readableButNotWritable(path);
  Attempt first = readOnlyFile ? attemptOpen(path, OpenMode::Immutable) : Attempt{};
  if (!readOnlyFile || !first.ok()) {
    first = attemptOpen(path, OpenMode::Normal);
    if (!first.ok() && first.failure != Failure::Unwritable && first.code == SQLITE_READONLY &&
        !hasPendingWal(path)) {
      // Writable, but SQLite cannot even keep its -shm next to the WAL file (a read-only
      // directory): read it without touching it as well.
      if (Attempt again = attemptOpen(path, OpenMode::Immutable); again.ok()) first = std::move(again);
    }
  }
  if (first.ok()) {
    for (const auto& note : first.notes) log::line(note);
  }
  if (first.ok() && first.readOnly) {
    return memoryOnly("Settings store " + where +
                          " is read-only; playing from a copy in memory, changes will not be kept",
                      std::move(first.rows));
  }
  if (first.ok()) {
    if (auto store = onDisk(std::move(first))) return store;
    return memoryOnly("Settings store " + where + " could not prepare its statements" + kMemoryNote);
  }
  if (!existed) {
    return memoryOnly("Settings store " + where + " could not be created (" + first.reason + ")" +
                      kMemoryNote);
  }
  if (first.failure == Failure::Unwritable) {
    for (const auto& note : first.notes) log::line(note);
    return memoryOnly("Settings store " + where + " cannot be written (" + first.reason +
                          "); playing from a copy in memory, progress will not be kept",
                      std::move(first.rows));
  }
  if (first.failure == Failure::Unavailable) {
    return memoryOnly("Settings store " + where + " could not be opened (" + first.reason +
                      "); it is left as it is" + kMemoryNote);
  }

  const fs::path aside = asideName(path);
  if (std::string err = moveAside(path, aside); !err.empty()) {
    return memoryOnly("Settings store " + where + " was unreadable (" + first.reason +
                      ") and could not be moved aside (" + err + ")" + kMemoryNote);
  }
  Attempt fresh = attemptOpen(path, OpenMode::Normal);
  std::unique_ptr<SqliteStore> store;
  if (fresh.ok() && !fresh.readOnly) store = onDisk(std::move(fresh));
  if (!store) {
    return memoryOnly("Settings store " + where + " was unreadable (" + first.reason +
                      "); moved aside to " + aside.string() +
                      ", but a fresh store could not be created (" +
                      (fresh.reason.empty() ? std::string("read-only") : fresh.reason) + ")" +
                      kMemoryNote);
  }
  log::line("Settings store " + where + " was unreadable (" + first.reason + "); moved aside to " +
            aside.string() + " and started fresh");
  return store;
}

int SqliteStore::getInt(std::string_view key) const {
  auto it = impl_->cache.find(key);
  if (it == impl_->cache.end()) return 0;
  const auto* i = std::get_if<int32_t>(&it->second);
  return i != nullptr ? *i : 0;
}

void SqliteStore::setInt(std::string_view key, int32_t value) { impl_->set(key, Value(value)); }

std::string SqliteStore::getString(std::string_view key) const {
  auto it = impl_->cache.find(key);
  if (it == impl_->cache.end()) return {};
  const auto* s = std::get_if<std::string>(&it->second);
  return s != nullptr ? *s : std::string();
}

void SqliteStore::setString(std::string_view key, std::string_view value) {
  impl_->set(key, Value(std::string(value)));
}

void SqliteStore::deleteAll() {
  impl_->cache.clear();
  if (!impl_->db) return;
  int rc = sqlite3_step(impl_->deleteAll.get());
  if (rc != SQLITE_DONE) {
    log::line("Settings store " + impl_->where() + " could not delete its keys (" +
              errorText(impl_->db.get(), rc) + "); they are gone until the game closes");
  }
  sqlite3_reset(impl_->deleteAll.get());
}

bool SqliteStore::hasKey(std::string_view key) const {
  return impl_->cache.find(key) != impl_->cache.end();
}

std::vector<StoreEntry> SqliteStore::dump() const {
  std::vector<StoreEntry> out;
  out.reserve(impl_->cache.size());
  for (const auto& [key, value] : impl_->cache) {
    StoreEntry e;
    e.key = key;
    if (const auto* i = std::get_if<int32_t>(&value)) {
      e.isInt = true;
      e.intValue = *i;
      e.text = std::to_string(*i);
    } else {
      e.text = std::get<std::string>(value);
    }
    out.push_back(std::move(e));
  }
  return out;
}

const fs::path& SqliteStore::path() const { return impl_->path; }

bool SqliteStore::isPersistent() const { return !impl_->path.empty(); }

fs::path defaultDataDir() {
  if (char* pref = SDL_GetPrefPath("", "outwit")) {
    fs::path dir(pref);
    SDL_free(pref);
    if (!dir.has_filename()) dir = dir.parent_path();  // drop the trailing separator
    std::error_code ec;
    fs::create_directories(dir, ec);
    return dir;
  }
  std::error_code ec;
  fs::path dir = fs::current_path(ec) / "outwit-data";
  log::line(std::string("No user data directory (") + SDL_GetError() + "); using " + dir.string());
  fs::create_directories(dir, ec);
  return dir;
}

fs::path storeFileIn(const fs::path& dataDir, const std::string& fileName) {
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  return dataDir / fileName;
}

}  // namespace outwit
