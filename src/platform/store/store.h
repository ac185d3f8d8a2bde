#pragma once
// The settings store: a persistent map from string keys to 32-bit signed integers or strings.
//
// Semantics the game relies on:
// - an integer key that was never written reads 0, a string key that was never written reads "";
// - a write takes effect at once for every later read, and is saved before the call returns;
// - deleteAll() removes every key at once.
//
// A key holds one value of one type. Writing an integer to a key that holds a string (or the
// other way round) replaces it; reading a key as the type it does not hold gives the default
// (0 or ""), exactly as if it were missing.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace outwit {

// One key of the store as listed by Store::dump(). `text` is the value as text in both cases
// (integers in decimal), so run reports can print it without caring about the type.
struct StoreEntry {
  std::string key;
  bool isInt = false;
  int32_t intValue = 0;  // meaningful when isInt
  std::string text;

  friend bool operator==(const StoreEntry&, const StoreEntry&) = default;
};

class Store {
 public:
  virtual ~Store() = default;

  virtual int getInt(std::string_view key) const = 0;
  virtual void setInt(std::string_view key, int32_t value) = 0;
  virtual std::string getString(std::string_view key) const = 0;
  virtual void setString(std::string_view key, std::string_view value) = 0;
  virtual void deleteAll() = 0;

  // True when the key holds a value of either type.
  virtual bool hasKey(std::string_view key) const = 0;
  // Every key with its value, sorted by key (byte order).
  virtual std::vector<StoreEntry> dump() const = 0;
};

// The store kept in an SQLite database: one table of typed key/value rows in WAL mode, every
// write its own transaction. Reads are answered from a copy in memory that every write updates.
//
// Durability: WAL with synchronous=NORMAL. A write has been handed to the operating system
// (appended to the -wal file) when the call returns, so it survives the game being killed at any
// moment; only a power cut or an operating-system crash can lose the last few writes, and even
// then the file stays consistent. Full fsync per write would cost milliseconds per button press
// for no gain against the failure we care about.
//
// Opening never fails: a file that is not a readable store (garbage, damaged pages, a foreign
// table of the same name, a view or an index where the table should be) is moved aside next to
// itself as "<name>.corrupt-YYYYMMDD-HHMMSS" (with its -wal and -shm files), byte for byte as
// it was found, and a fresh store is created, with one log line. A file that can be read but
// not written (a read-only mount, another user's file) is copied into memory without anything
// being made next to it. A sound store whose writes do not go through (a trigger refuses or
// drops them, the -shm cannot be made) is found out on opening by a write that is rolled back;
// it is copied into memory too, with one log line saying that progress will not be kept, and
// left as it is. When no store can be created at the path at all, the game plays with an
// in-memory store, again with one log line.
//
// Used from the main thread only, like everything the game's components touch.
class SqliteStore final : public Store {
 public:
  static std::unique_ptr<SqliteStore> openFile(const std::filesystem::path& path);
  static std::unique_ptr<SqliteStore> openInMemory();

  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  int getInt(std::string_view key) const override;
  void setInt(std::string_view key, int32_t value) override;
  std::string getString(std::string_view key) const override;
  void setString(std::string_view key, std::string_view value) override;
  void deleteAll() override;
  bool hasKey(std::string_view key) const override;
  std::vector<StoreEntry> dump() const override;

  // The file behind the store; empty when the store lives in memory only.
  const std::filesystem::path& path() const;
  // False when nothing written will outlive the process (in-memory store or fallback).
  bool isPersistent() const;

  struct Impl;

 private:
  explicit SqliteStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// The user data directory: SDL's preference path for the game (on Linux
// $XDG_DATA_HOME/outwit, normally ~/.local/share/outwit), created when missing. When the system
// gives none, ./outwit-data is used, with a log line.
std::filesystem::path defaultDataDir();

// The settings store file inside a data directory: dataDir/fileName ("outwit.db" unless a build
// names its own). Creates the directory when it is missing (a failure shows up, and is handled,
// when the store is opened).
std::filesystem::path storeFileIn(const std::filesystem::path& dataDir, const std::string& fileName = "outwit.db");

}  // namespace outwit
