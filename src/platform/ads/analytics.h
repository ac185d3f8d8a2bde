#pragma once
// Analytics events as JSON lines: every event is appended to `analytics.jsonl` in the data
// directory as one object per line,
//
//   {"fields":{"newLevel":"8","oldLevel":"7"},"gameTime":12.5,"name":"levelup","time":"2025-01-31T18:04:05.250Z"}
//
// `time` is the wall clock in UTC (ISO-8601, milliseconds), `gameTime` the real seconds since the
// engine started (the same in every headless run). Field values are strings; bytes that are not
// valid UTF-8 are replaced by U+FFFD so every line stays valid JSON. Keys are written in sorted order.
//
// Writing never throws and never stops the game: when the file cannot be written the event is
// still kept in memory, and the failure is logged once per directory.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace outwit {

class AnalyticsLog {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  // Lines kept in memory (the newest), whether or not they reached the file.
  static constexpr std::size_t kKeptLines = 1000;

  using Clock = std::function<std::chrono::system_clock::time_point()>;

  // The directory is created when the first event is written. An empty path keeps events in memory.
  void setDirectory(const std::filesystem::path& dir);
  const std::filesystem::path& directory() const { return dir_; }
  // The file events go to; empty without a directory.
  std::filesystem::path file() const;
  // For tests: a fixed wall clock.
  void setClock(Clock clock) { clock_ = std::move(clock); }

  // Builds the line and appends it. Returns true when it reached the file.
  bool append(std::string_view name, const std::map<std::string, std::string>& fields, double gameSeconds);

  const std::vector<std::string>& lines() const { return lines_; }
  // Events that could not be written to the file.
  std::size_t failedWrites() const { return failedWrites_; }

  // "2025-01-31T18:04:05.250Z"
  static std::string isoUtc(std::chrono::system_clock::time_point t);

 private:
  std::filesystem::path dir_;
  Clock clock_;
  std::vector<std::string> lines_;
  std::size_t failedWrites_ = 0;
  bool failureLogged_ = false;
  bool noDirectoryLogged_ = false;
};

}  // namespace outwit
