// Settings store: semantics, persistence, survival of a killed writer, and recovery from a
// damaged or unusable file.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <regex>
#include <sched.h>
#include <set>
#include <signal.h>
#include <sqlite3.h>
#include <sstream>
#include <stdlib.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/store.h"

namespace outwit {
namespace {
namespace fs = std::filesystem;

std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

int logLinesContaining(std::string_view needle) {
  const auto& lines = log::lines();
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
    return l.find(needle) != std::string::npos;
  }));
}

std::string allLogLines() {
  std::string out;
  for (const auto& l : log::lines()) out += l + "\n";
  return out;
}

// Compares a file with the bytes it should hold without printing megabytes on a mismatch.
::testing::AssertionResult holdsBytes(const fs::path& p, const std::string& expected) {
  const std::string got = readBytes(p);
  if (got == expected) return ::testing::AssertionSuccess();
  std::size_t at = 0;
  while (at < got.size() && at < expected.size() && got[at] == expected[at]) ++at;
  return ::testing::AssertionFailure() << p << " holds " << got.size() << " bytes, expected "
                                       << expected.size() << "; first difference at byte " << at;
}

// Runs SQL on a file with a plain SQLite connection, outside the store. Returns the first cell
// of the last row produced ("" when none).
std::string rawSql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  std::string cell;
  char* err = nullptr;
  int rc = sqlite3_exec(
      db, sql.c_str(),
      [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) = values[0] != nullptr ? values[0] : "";
        return 0;
      },
      &cell, &err);
  EXPECT_EQ(rc, SQLITE_OK) << (err != nullptr ? err : "") << " running " << sql;
  sqlite3_free(err);
  sqlite3_close(db);
  return cell;
}

// Files in `dir` named like the store moved aside after damage.
std::vector<fs::path> asideFiles(const fs::path& dir) {
  static const std::regex pattern(R"(outwit\.db\.corrupt-\d{8}-\d{6}(-\d+)?)");
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    if (std::regex_match(e.path().filename().string(), pattern)) out.push_back(e.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// A real store file holding `count` keys with long values, spread over many pages.
void writeSizableStore(const fs::path& file, int count) {
  auto store = SqliteStore::openFile(file);
  for (int i = 0; i < count; ++i) {
    store->setString("Key" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
  }
}

class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::clear();
    std::string tmpl = (fs::temp_directory_path() / "outwit-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    file = dir / "outwit.db";
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
  }

  fs::path dir;
  fs::path file;
};

// ---------------------------------------------------------------------------------------------
// Semantics, for both the file store and the in-memory store.

enum class Backend { File, Memory };

class StoreSemanticsTest : public TempDirTest, public ::testing::WithParamInterface<Backend> {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    store = open();
  }
  std::unique_ptr<SqliteStore> open() {
    return GetParam() == Backend::File ? SqliteStore::openFile(file) : SqliteStore::openInMemory();
  }
  // Closes and opens the store again where it lives in a file; an in-memory store stays as it is.
  void reopen() {
    if (GetParam() == Backend::Memory) return;
    store.reset();
    store = open();
  }

  std::unique_ptr<SqliteStore> store;
};

TEST_P(StoreSemanticsTest, MissingKeysReadAsDefaults) {
  EXPECT_EQ(store->getInt("Level"), 0);
  EXPECT_EQ(store->getString("_timer"), "");
  EXPECT_FALSE(store->hasKey("Level"));
  EXPECT_TRUE(store->dump().empty());

  // A key read as the type it does not hold reads like a missing one.
  store->setString("Name", "42");
  store->setInt("Count", 42);
  EXPECT_EQ(store->getInt("Name"), 0);
  EXPECT_EQ(store->getString("Count"), "");
  reopen();
  EXPECT_EQ(store->getInt("Name"), 0);
  EXPECT_EQ(store->getString("Count"), "");
  EXPECT_EQ(store->getString("Name"), "42");
  EXPECT_EQ(store->getInt("Count"), 42);
}

struct IntCase {
  const char* key;
  int32_t value;
};
struct StringCase {
  const char* key;
  std::string value;
};

const IntCase kIntCases[] = {
    {"Level", 1},        {"Level7Stars", 3},       {"Zero", 0},
    {"MinusOne", -1},    {"Min", INT32_MIN},       {"Max", INT32_MAX},
    {"_date", 20240229}, {"Bot Name", 1 << 30},
};
const StringCase kStringCases[] = {
    {"_timer", "Standby"},
    {"Empty", ""},
    {"Unicode", "h\xc3\xa9llo \xf0\x9f\x90\x84 \xe4\xb8\x96\xe7\x95\x8c"},
    {"Quotes", "it's \"quoted\" '' ; -- /*"},
    {"EmbeddedNul", std::string("a\0b", 3)},
    {"NotUtf8", "\xff\xfe\x80"},
    {"Lines", "one\ntwo\r\n"},
    {"Long", std::string(100000, 'x')},
};

TEST_P(StoreSemanticsTest, ValuesRoundTrip) {
  for (const auto& c : kIntCases) store->setInt(c.key, c.value);
  for (const auto& c : kStringCases) store->setString(c.key, c.value);
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "as written" : "after reopening");
    for (const auto& c : kIntCases) {
      EXPECT_EQ(store->getInt(c.key), c.value) << c.key;
      EXPECT_TRUE(store->hasKey(c.key)) << c.key;
    }
    for (const auto& c : kStringCases) {
      EXPECT_EQ(store->getString(c.key), c.value) << c.key;
      EXPECT_TRUE(store->hasKey(c.key)) << c.key;
    }
    EXPECT_EQ(store->dump().size(), std::size(kIntCases) + std::size(kStringCases));
    reopen();
  }
}

TEST_P(StoreSemanticsTest, KeysWithSqlMetacharactersAreJustKeys) {
  const std::vector<std::string> keys = {
      "'; DROP TABLE settings; --",
      "Robert'); DELETE FROM settings; --",
      "\" OR 1=1 --",
      "?1",
      ":key",
      "%",
      "_",
      "a'b\"c`d[e]",
      "key with spaces",
      "",
      std::string("nul\0inside", 10),
      "\xf0\x9f\x90\x84",
  };
  store->setInt("Level", 12);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    store->setInt(keys[i], static_cast<int32_t>(i) + 100);
    store->setString(keys[i] + "#text", "v" + keys[i]);
  }
  reopen();
  EXPECT_EQ(store->getInt("Level"), 12);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(store->getInt(keys[i]), static_cast<int32_t>(i) + 100) << keys[i];
    EXPECT_EQ(store->getString(keys[i] + "#text"), "v" + keys[i]) << keys[i];
  }
  // "%" and "_" must not have matched anything else, and nothing was dropped or added.
  EXPECT_EQ(store->dump().size(), 1 + 2 * keys.size());
  EXPECT_FALSE(store->hasKey("Lev"));
}

TEST_P(StoreSemanticsTest, WritingTheOtherTypeReplacesTheValue) {
  store->setInt("Key", 1);
  store->setInt("Key", 2);
  EXPECT_EQ(store->getInt("Key"), 2);

  store->setString("Key", "two");
  reopen();
  EXPECT_EQ(store->getInt("Key"), 0);
  EXPECT_EQ(store->getString("Key"), "two");
  EXPECT_EQ(store->dump(), (std::vector<StoreEntry>{{"Key", false, 0, "two"}}));

  store->setInt("Key", 3);
  reopen();
  EXPECT_EQ(store->getString("Key"), "");
  EXPECT_EQ(store->dump(), (std::vector<StoreEntry>{{"Key", true, 3, "3"}}));
}

TEST_P(StoreSemanticsTest, DumpListsEveryKeySortedWithItsKind) {
  store->setInt("Level", 7);
  store->setString("Name", "5");
  store->setInt("A", -3);
  store->setString("B", "");
  reopen();
  const std::vector<StoreEntry> expected = {
      {"A", true, -3, "-3"},
      {"B", false, 0, ""},
      {"Level", true, 7, "7"},
      {"Name", false, 0, "5"},
  };
  EXPECT_EQ(store->dump(), expected);
}

TEST_P(StoreSemanticsTest, DeleteAllRemovesEveryKey) {
  for (const auto& c : kIntCases) store->setInt(c.key, c.value);
  store->setString("_timer", "12:00:00");
  store->deleteAll();
  EXPECT_TRUE(store->dump().empty());
  EXPECT_FALSE(store->hasKey("Level"));
  EXPECT_EQ(store->getInt("Level"), 0);
  EXPECT_EQ(store->getString("_timer"), "");

  store->setInt("Level", 1);
  reopen();
  EXPECT_EQ(store->dump(), (std::vector<StoreEntry>{{"Level", true, 1, "1"}}));
}

INSTANTIATE_TEST_SUITE_P(Backends, StoreSemanticsTest,
                         ::testing::Values(Backend::File, Backend::Memory),
                         [](const auto& info) {
                           return info.param == Backend::File ? "File" : "Memory";
                         });

// ---------------------------------------------------------------------------------------------
// The file itself.

using StoreFileTest = TempDirTest;

TEST_F(StoreFileTest, FileIsWalWithTypedRowsAndWritesAreCommittedOnReturn) {
  auto store = SqliteStore::openFile(file);
  EXPECT_TRUE(store->isPersistent());
  EXPECT_EQ(store->path(), file);
  store->setInt("Level", 7);
  store->setString("_timer", "08:15:00");

  // A second connection sees the writes while the store is still open: each one is committed.
  EXPECT_EQ(rawSql(file, "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(rawSql(file, "SELECT kind || ':' || typeof(value) || ':' || value FROM settings "
                         "WHERE key = 'Level'"),
            "int:integer:7");
  EXPECT_EQ(rawSql(file, "SELECT kind || ':' || typeof(value) || ':' || value FROM settings "
                         "WHERE key = '_timer'"),
            "text:text:08:15:00");
  store->deleteAll();
  EXPECT_EQ(rawSql(file, "SELECT count(*) FROM settings"), "0");
  EXPECT_TRUE(log::lines().empty());
}

TEST_F(StoreFileTest, EmptyFileIsAnEmptyStoreNotDamage) {
  writeBytes(file, "");
  auto store = SqliteStore::openFile(file);
  EXPECT_TRUE(store->isPersistent());
  EXPECT_TRUE(store->dump().empty());
  EXPECT_TRUE(asideFiles(dir).empty());
  EXPECT_TRUE(log::lines().empty());
  store->setInt("Level", 2);
  store.reset();
  EXPECT_EQ(SqliteStore::openFile(file)->getInt("Level"), 2);
}

TEST_F(StoreFileTest, RowsThatDoNotFitTheirKindAreSkippedAndKept) {
  SqliteStore::openFile(file)->setInt("Level", 5);
  rawSql(file,
         "INSERT INTO settings VALUES ('Big', 'int', 4294967296), ('Word', 'int', 'abc'),"
         " ('Real', 'int', 1.5), ('Number', 'text', 12)");

  auto store = SqliteStore::openFile(file);
  EXPECT_EQ(store->getInt("Level"), 5);
  for (const char* key : {"Big", "Word", "Real", "Number"}) {
    EXPECT_FALSE(store->hasKey(key)) << key;
    EXPECT_EQ(logLinesContaining(std::string("\"") + key + "\" holds a value that is not"), 1)
        << key;
  }
  EXPECT_EQ(logLinesContaining("unreadable"), 0);
  EXPECT_TRUE(asideFiles(dir).empty());
  // The odd rows are still in the file until the game writes those keys.
  EXPECT_EQ(rawSql(file, "SELECT value FROM settings WHERE key = 'Big'"), "4294967296");
  store->setInt("Big", 1);
  store.reset();
  EXPECT_EQ(SqliteStore::openFile(file)->getInt("Big"), 1);
}

// ---------------------------------------------------------------------------------------------
// A writer killed mid-stream loses nothing that it reported as written.

[[noreturn]] void writeForever(const fs::path& file, int32_t start, int reportFd) {
  auto store = SqliteStore::openFile(file);
  for (int32_t i = start; i < start + 10'000'000; ++i) {
    const std::string n = std::to_string(i);
    store->setInt("Int" + n, i);
    store->setString("Text" + n, "value " + n);
    store->setInt("Counter", i);
    if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
  }
  _exit(4);
}

class StoreKillTest : public TempDirTest, public ::testing::WithParamInterface<int> {
 protected:
  // Runs a writer from index `start` in a child process and kills it with SIGKILL once it has
  // reported `killAfter` writes. Returns the last index it reported.
  int32_t writeAndKill(int32_t start, int killAfter) {
    int fds[2];
    if (pipe(fds) != 0) {
      ADD_FAILURE() << "pipe failed";
      return -1;
    }
    pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      writeForever(file, start, fds[1]);
    }
    close(fds[1]);
    if (pid < 0) {
      close(fds[0]);
      ADD_FAILURE() << "fork failed";
      return -1;
    }
    int32_t last = start - 1;
    int32_t index = 0;
    int reports = 0;
    while (reports < killAfter && read(fds[0], &index, sizeof index) == sizeof index) {
      EXPECT_EQ(index, last + 1);
      last = index;
      ++reports;
    }
    EXPECT_EQ(kill(pid, SIGKILL), 0);
    // Reports already in the pipe were written before the kill.
    while (read(fds[0], &index, sizeof index) == sizeof index) last = index;
    close(fds[0]);
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer exited " << status;
    EXPECT_GE(last, start + killAfter - 1);
    return last;
  }

  void expectEveryWriteUpTo(int32_t last) {
    EXPECT_EQ(rawSql(file, "PRAGMA integrity_check"), "ok");
    log::clear();
    auto store = SqliteStore::openFile(file);
    EXPECT_TRUE(log::lines().empty()) << allLogLines();
    EXPECT_TRUE(store->isPersistent());
    for (int32_t i = 0; i <= last; ++i) {
      const std::string n = std::to_string(i);
      ASSERT_EQ(store->getInt("Int" + n), i);
      ASSERT_EQ(store->getString("Text" + n), "value " + n);
    }
    // The writer may have finished one more round before it died, never less than reported.
    EXPECT_GE(store->getInt("Counter"), last);
    EXPECT_LE(store->getInt("Counter"), last + 1);
  }
};

TEST_P(StoreKillTest, EveryReportedWriteSurvivesSigkill) {
  const int killAfter = GetParam();
  int32_t last = writeAndKill(0, killAfter);
  ASSERT_FALSE(HasFailure());
  expectEveryWriteUpTo(last);
  // A second writer carries on from the recovered file and is killed in turn.
  last = writeAndKill(last + 1, killAfter);
  ASSERT_FALSE(HasFailure());
  expectEveryWriteUpTo(last);
}

INSTANTIATE_TEST_SUITE_P(KillPoints, StoreKillTest, ::testing::Values(1, 150, 2000));

// ---------------------------------------------------------------------------------------------
// A damaged file is moved aside, kept byte for byte, and replaced by a fresh store.

struct DamageCase {
  const char* name;
  // Puts the damaged file in place.
  std::function<void(const fs::path&)> damage;
  bool withCompanions;  // also leave -wal and -shm files next to it
};

std::string garbage(std::size_t size) {
  std::string out;
  const std::string phrase = "this is not a settings store \x01\x02\xfe\xff ";
  while (out.size() < size) out += phrase;
  out.resize(size);
  return out;
}

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class StoreDamageTest : public TempDirTest, public ::testing::WithParamInterface<DamageCase> {};

const DamageCase kDamageCases[] = {
    {"Garbage", [](const fs::path& f) { writeBytes(f, garbage(10000)); }, false},
    {"GarbageWithCompanions",
     [](const fs::path& f) { writeBytes(f, garbage(5000)); }, true},
    {"TinyGarbage", [](const fs::path& f) { writeBytes(f, "oops"); }, false},
    {"ZeroedPage", [](const fs::path& f) { writeBytes(f, std::string(4096, '\0')); },
     false},
    {"TrashedPages",
     [](const fs::path& f) {
       writeSizableStore(f, 300);
       std::string bytes = readBytes(f);
       ASSERT_GT(bytes.size(), 3 * 4096u);
       for (std::size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(i * 31);
       writeBytes(f, bytes);
     },
     false},
    {"TruncatedInside",
     [](const fs::path& f) {
       writeSizableStore(f, 300);
       std::string bytes = readBytes(f);
       bytes.resize(bytes.size() / 2 + 100);
       writeBytes(f, bytes);
     },
     false},
    {"ForeignSettingsTable",
     [](const fs::path& f) {
       rawSql(f, "CREATE TABLE settings (name TEXT, amount INTEGER);"
                 "INSERT INTO settings VALUES ('gold', 3)");
     },
     false},
};

TEST_P(StoreDamageTest, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
  const DamageCase& c = GetParam();
  c.damage(file);
  if (HasFatalFailure()) return;
  const std::string original = readBytes(file);
  const std::string wal = garbage(777), shm = garbage(333);
  if (c.withCompanions) {
    writeBytes(file.string() + "-wal", wal);
    writeBytes(file.string() + "-shm", shm);
  }
  log::clear();

  auto store = SqliteStore::openFile(file);
  ASSERT_TRUE(store);
  EXPECT_TRUE(store->isPersistent());
  EXPECT_TRUE(store->dump().empty());

  const auto aside = asideFiles(dir);
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(holdsBytes(aside[0], original));
  if (c.withCompanions) {
    // The -shm is only SQLite's index of the -wal and is rebuilt by whoever opens the file, so
    // only its move is checked; the -wal holds data and must be kept as it was.
    EXPECT_TRUE(holdsBytes(aside[0].string() + "-wal", wal));
    EXPECT_TRUE(fs::exists(aside[0].string() + "-shm"));
    EXPECT_FALSE(holdsBytes(file.string() + "-wal", wal));
  }

  ASSERT_EQ(log::lines().size(), 1u) << allLogLines();
  const std::string& line = log::lines()[0];
  EXPECT_NE(line.find("Settings store " + file.string() + " was unreadable"), std::string::npos)
      << line;
  EXPECT_NE(line.find("moved aside to " + aside[0].string() + " and started fresh"),
            std::string::npos)
      << line;

  // The fresh store works and keeps what is written to it.
  store->setInt("Level", 3);
  store.reset();
  log::clear();
  store = SqliteStore::openFile(file);
  EXPECT_EQ(store->getInt("Level"), 3);
  EXPECT_TRUE(log::lines().empty());
  EXPECT_EQ(asideFiles(dir).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damage, StoreDamageTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreFileTest, DamageTwiceInARowKeepsBothFiles) {
  writeBytes(file, garbage(3000));
  SqliteStore::openFile(file)->setInt("Level", 4);
  writeBytes(file, "second " + garbage(3000));
  auto store = SqliteStore::openFile(file);
  EXPECT_FALSE(store->hasKey("Level"));

  const auto aside = asideFiles(dir);
  ASSERT_EQ(aside.size(), 2u);
  std::set<std::string> contents = {readBytes(aside[0]), readBytes(aside[1])};
  EXPECT_EQ(contents, (std::set<std::string>{garbage(3000), "second " + garbage(3000)}));
  EXPECT_EQ(logLinesContaining("was unreadable"), 2);
}

// ---------------------------------------------------------------------------------------------
// Where no store can be kept, the game still gets a working one in memory, and whatever is in
// the way is left untouched.

struct UnusableCase {
  const char* name;
  // Returns the store path to open; sets up whatever makes it unusable.
  std::function<fs::path(const fs::path& dir)> setup;
  const char* phrase;
};

const UnusableCase kUnusableCases[] = {
    {"ParentIsAFile",
     [](const fs::path& dir) {
       writeBytes(dir / "blocker", "keep me");
       return dir / "blocker" / "sub" / "outwit.db";
     },
     "could not be created"},
    {"PathIsADirectory",
     [](const fs::path& dir) {
       fs::create_directories(dir / "outwit.db" / "inside");
       return dir / "outwit.db";
     },
     "could not be opened"},
};

void PrintTo(const UnusableCase& c, std::ostream* os) { *os << c.name; }

class StoreUnusableTest : public TempDirTest, public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(StoreUnusableTest, FallsBackToMemoryWithOneLogLine) {
  const fs::path path = GetParam().setup(dir);
  auto store = SqliteStore::openFile(path);
  ASSERT_TRUE(store);
  EXPECT_FALSE(store->isPersistent());
  EXPECT_TRUE(store->path().empty());
  ASSERT_EQ(log::lines().size(), 1u) << allLogLines();
  EXPECT_NE(log::lines()[0].find(path.string()), std::string::npos) << log::lines()[0];
  EXPECT_NE(log::lines()[0].find(GetParam().phrase), std::string::npos) << log::lines()[0];
  EXPECT_NE(log::lines()[0].find("in memory only"), std::string::npos) << log::lines()[0];

  store->setInt("Level", 8);
  store->setString("_timer", "Standby");
  EXPECT_EQ(store->getInt("Level"), 8);
  EXPECT_EQ(store->getString("_timer"), "Standby");
  EXPECT_TRUE(asideFiles(dir).empty());
  if (fs::exists(dir / "blocker")) {
    EXPECT_EQ(readBytes(dir / "blocker"), "keep me");
  }
  if (fs::is_directory(path)) {
    EXPECT_TRUE(fs::is_directory(path / "inside"));
  }
}

INSTANTIATE_TEST_SUITE_P(Unusable, StoreUnusableTest, ::testing::ValuesIn(kUnusableCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A store file the player may read but not write (a read-only copy, wrong owner): its values are
// served from memory and the file is left exactly as it was. Runs in a child without root
// rights, since root may write anything.
TEST_F(StoreFileTest, ReadOnlyFileIsPlayedFromACopyInMemory) {
  {
    auto store = SqliteStore::openFile(file);
    store->setInt("Level", 9);
    store->setString("_timer", "12:00:00");
  }
  ASSERT_FALSE(fs::exists(file.string() + "-wal"));
  const std::string before = readBytes(file);
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                           fs::perms::group_exec | fs::perms::others_read |
                           fs::perms::others_exec);

  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(77);
    log::clear();
    auto store = SqliteStore::openFile(file);
    int failures = 0;
    failures |= store->isPersistent() ? 1 : 0;
    failures |= store->getInt("Level") == 9 ? 0 : 2;
    failures |= store->getString("_timer") == "12:00:00" ? 0 : 4;
    failures |= logLinesContaining("is read-only; playing from a copy in memory") == 1 ? 0 : 8;
    failures |= log::lines().size() == 1 ? 0 : 16;
    store->setInt("Level", 10);
    failures |= store->getInt("Level") == 10 ? 0 : 32;
    if (failures != 0) fprintf(stderr, "child log: %s\n", allLogLines().c_str());
    _exit(failures);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot drop root rights here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "failed checks (bits): " << WEXITSTATUS(status);

  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
  EXPECT_TRUE(holdsBytes(file, before));
  EXPECT_TRUE(asideFiles(dir).empty());
}

// ---------------------------------------------------------------------------------------------
// Files the game cannot keep its progress in, each opened as the game would on start: with one
// log line, the file is either moved aside exactly as it was found and a fresh store started, or
// left exactly as it was and played from a copy in memory.

enum class Outcome { MovedAside, PlayedFromMemory };

// Who opens the store, and how it sees the file.
enum class Opener {
  Owner,
  // A user who may read the file but not write it (root may write anything, so root drops to
  // nobody for this).
  OtherUser,
  // The owner, with the directory mounted read-only (in a mount namespace of its own).
  ReadOnlyMount,
};

struct BadFileCase {
  const char* name;
  // Puts the file (and whatever lies next to it) in place.
  std::function<void(const fs::path& file)> make;
  Outcome outcome;
  const char* phrase;  // in the one log line
  Opener opener = Opener::Owner;
};

void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

// A store with progress in it, as the game leaves it: WAL mode, closed cleanly.
void writeProgress(const fs::path& file) {
  auto store = SqliteStore::openFile(file);
  store->setInt("Level", 9);
  store->setString("_timer", "12:00:00");
}
const std::vector<StoreEntry> kProgress = {{"Level", true, 9, "9"}, {"_timer", false, 0, "12:00:00"}};

const BadFileCase kBadFiles[] = {
    {"SettingsIsAView",
     [](const fs::path& f) {
       rawSql(f, "CREATE TABLE kept (key TEXT, kind TEXT, value);"
                 "INSERT INTO kept VALUES ('Level', 'int', 4);"
                 "CREATE VIEW settings AS SELECT key, kind, value FROM kept");
     },
     Outcome::MovedAside, "\"settings\" is a view, not a table"},
    {"SettingsIsAnIndex",
     [](const fs::path& f) { rawSql(f, "CREATE TABLE t (a); CREATE INDEX settings ON t (a)"); },
     Outcome::MovedAside, "\"settings\" is an index, not a table"},
    {"ForeignTableNamedInOtherCase",
     [](const fs::path& f) {
       rawSql(f, "CREATE TABLE Settings (name TEXT, amount INTEGER);"
                 "INSERT INTO Settings VALUES ('gold', 3)");
     },
     Outcome::MovedAside, "no column named"},
    {"ForeignTableInWalMode",
     [](const fs::path& f) {
       rawSql(f, "PRAGMA journal_mode=WAL; CREATE TABLE settings (name TEXT, amount INTEGER)");
     },
     Outcome::MovedAside, "no column named"},
    {"SavedOnAReadOnlyMount", writeProgress, Outcome::PlayedFromMemory,
     "is read-only; playing from a copy in memory", Opener::ReadOnlyMount},
    {"ReadOnlyFileInAWritableDirectory",
     [](const fs::path& f) {
       writeProgress(f);
       fs::permissions(f, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       fs::permissions(f.parent_path(), fs::perms::all);
     },
     Outcome::PlayedFromMemory, "is read-only; playing from a copy in memory", Opener::OtherUser},
    {"TriggerRefusesWrites",
     [](const fs::path& f) {
       writeProgress(f);
       rawSql(f, "CREATE TRIGGER frozen_insert BEFORE INSERT ON settings"
                 " BEGIN SELECT RAISE(ABORT, 'settings are frozen'); END;"
                 "CREATE TRIGGER frozen_update BEFORE UPDATE ON settings"
                 " BEGIN SELECT RAISE(ABORT, 'settings are frozen'); END");
     },
     Outcome::PlayedFromMemory, "cannot be written (settings are frozen)"},
    {"TriggerDropsWrites",
     [](const fs::path& f) {
       writeProgress(f);
       rawSql(f, "CREATE TRIGGER dropped BEFORE INSERT ON settings BEGIN SELECT RAISE(IGNORE); END");
     },
     Outcome::PlayedFromMemory, "cannot be written (a written value does not read back)"},
    {"DirectoryWhereTheShmGoes",
     [](const fs::path& f) {
       writeProgress(f);
       fs::create_directory(f.string() + "-shm");
     },
     Outcome::PlayedFromMemory, "cannot be written"},
};

// What the game saw when it opened the store: reported by a child process, which may run as
// another user.
struct Opened {
  bool persistent = false;
  std::vector<StoreEntry> entries;
  std::vector<std::string> log;  // on opening
  int linesAfterWrites = -1;     // log lines once it had written a few keys
  int levelAfterWrites = -1;
};

// Gives this process a private view of the mounts in which `dir` is mounted read-only, as a
// save on a read-only medium is. Needs a process of a single thread.
bool mountReadOnly(const fs::path& dir) {
  if (unshare(CLONE_NEWNS) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
  // Private first, so that nothing done here reaches the mounts of the rest of the system.
  return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
         mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

class StoreBadFileTest : public TempDirTest, public ::testing::WithParamInterface<BadFileCase> {
 protected:
  // Opens the store in a child process, writes to it, and tells what happened. Skips the test
  // when the child cannot take the opener's part here (drop root rights, mount read-only).
  std::optional<Opened> openInChild(Opener opener) {
    int fds[2];
    if (pipe(fds) != 0) {
      ADD_FAILURE() << "pipe failed";
      return std::nullopt;
    }
    pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      if (opener == Opener::OtherUser && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
        _exit(77);
      }
      if (opener == Opener::ReadOnlyMount && !mountReadOnly(dir)) _exit(77);
      log::clear();
      std::string report;
      {
        auto store = SqliteStore::openFile(file);
        report += std::string("persistent\n") + (store->isPersistent() ? "1" : "0") + "\n";
        for (const auto& e : store->dump()) {
          report += std::string(e.isInt ? "int\n" : "text\n") + e.key + "\n" + e.text + "\n";
        }
        for (const auto& l : log::lines()) report += "log\n" + l + "\n";
        store->setInt("Level", 10);
        store->setString("_timer", "Standby");
        store->setInt("Level", 11);
        report += "after\n" + std::to_string(log::lines().size()) + "\n";
        report += "level\n" + std::to_string(store->getInt("Level")) + "\n";
      }
      const bool sent = write(fds[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
      _exit(sent ? 0 : 3);
    }
    close(fds[1]);
    if (pid < 0) {
      close(fds[0]);
      ADD_FAILURE() << "fork failed";
      return std::nullopt;
    }
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) {
      skipped = true;
      return std::nullopt;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child ended with " << status;

    Opened o;
    std::istringstream in(text);
    for (std::string tag, a, b; std::getline(in, tag);) {
      std::getline(in, a);
      if (tag == "persistent") o.persistent = a == "1";
      if (tag == "int" || tag == "text") {
        std::getline(in, b);
        o.entries.push_back({a, tag == "int", tag == "int" ? std::stoi(b) : 0, b});
      }
      if (tag == "log") o.log.push_back(a);
      if (tag == "after") o.linesAfterWrites = std::stoi(a);
      if (tag == "level") o.levelAfterWrites = std::stoi(a);
    }
    return o;
  }

  bool skipped = false;
};

std::set<std::string> namesIn(const fs::path& dir) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
  return out;
}

TEST_P(StoreBadFileTest, OneLogLineAndTheFileKeptAsItWasFound) {
  const BadFileCase& c = GetParam();
  c.make(file);
  if (HasFatalFailure()) return;
  const std::string original = readBytes(file);
  const std::set<std::string> before = namesIn(dir);

  const auto opened = openInChild(c.opener);
  if (skipped) GTEST_SKIP() << "cannot take the opener's part here (drop root rights, mount read-only)";
  ASSERT_TRUE(opened.has_value());
  std::string lines;
  for (const auto& l : opened->log) lines += l + "\n";
  ASSERT_EQ(opened->log.size(), 1u) << lines;
  const std::string& line = opened->log[0];
  EXPECT_NE(line.find("Settings store " + file.string()), std::string::npos) << line;
  EXPECT_NE(line.find(c.phrase), std::string::npos) << line;
  // Said once on opening, not again with every write.
  EXPECT_EQ(opened->linesAfterWrites, 1) << lines;
  EXPECT_EQ(opened->levelAfterWrites, 11);

  if (c.outcome == Outcome::MovedAside) {
    EXPECT_TRUE(opened->persistent);
    EXPECT_TRUE(opened->entries.empty());
    EXPECT_NE(line.find("was unreadable"), std::string::npos) << line;
    const auto aside = asideFiles(dir);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(holdsBytes(aside[0], original));
    EXPECT_NE(line.find("moved aside to " + aside[0].string() + " and started fresh"), std::string::npos)
        << line;
    // The fresh store kept what was written, and the next start finds nothing wrong.
    log::clear();
    auto again = SqliteStore::openFile(file);
    EXPECT_EQ(again->getInt("Level"), 11);
    EXPECT_EQ(again->getString("_timer"), "Standby");
    EXPECT_TRUE(log::lines().empty()) << allLogLines();
    EXPECT_EQ(asideFiles(dir).size(), 1u);
  } else {
    EXPECT_FALSE(opened->persistent);
    EXPECT_EQ(opened->entries, kProgress);
    EXPECT_TRUE(line.find("progress will not be kept") != std::string::npos ||
                line.find("changes will not be kept") != std::string::npos)
        << line;
    EXPECT_TRUE(holdsBytes(file, original));
    EXPECT_TRUE(asideFiles(dir).empty());
    // Nothing was made next to a file we may not write (a -shm or -wal its owner could not use).
    if (c.opener != Opener::Owner) {
      EXPECT_EQ(namesIn(dir), before);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BadFiles, StoreBadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Where the store lives.

TEST_F(StoreFileTest, DataDirFollowsTheUserDataHomeAndIsCreated) {
  const char* old = getenv("XDG_DATA_HOME");
  const std::string saved = old != nullptr ? old : "";
  setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
  const fs::path got = defaultDataDir();
  if (old != nullptr) {
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
  EXPECT_EQ(got, dir / "xdg" / "outwit");
  EXPECT_TRUE(fs::is_directory(got));
}

TEST_F(StoreFileTest, StoreFileInCreatesTheDirectory) {
  const fs::path data = dir / "a" / "b";
  EXPECT_EQ(storeFileIn(data), data / "outwit.db");
  EXPECT_TRUE(fs::is_directory(data));
  auto store = SqliteStore::openFile(storeFileIn(data));
  store->setInt("Level", 1);
  EXPECT_TRUE(fs::exists(data / "outwit.db"));
}

}  // namespace
}  // namespace outwit
