/*
 * Turns each event into a JSON line, keeps it in memory and then tries to add it to the log file.
 * append() works in that order, so the kept copy exists before the directory or file can cause a
 * failure. The file is opened and closed per event, so no handle outlives a call. Two flags limit
 * log output, and setDirectory() clears them when the path changes.
 */
#include "platform/ads/analytics.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/log.h"

namespace outwit {

void AnalyticsLog::setDirectory(const std::filesystem::path& dir) {
  // Keeps the flags when the same path is set again; otherwise each repeat would allow the same
  // message to be logged again.
  if (dir == dir_) return;
  dir_ = dir;
  failureLogged_ = false;
  noDirectoryLogged_ = false;
}

std::filesystem::path AnalyticsLog::file() const { return dir_.empty() ? std::filesystem::path{} : dir_ / kFileName; }

std::string AnalyticsLog::isoUtc(std::chrono::system_clock::time_point t) {
  using namespace std::chrono;
  auto ms = duration_cast<milliseconds>(t.time_since_epoch()).count();
  auto secs = static_cast<std::time_t>(ms / 1000);
  long millis = static_cast<long>(ms % 1000);
  // Division truncates toward zero, so times before 1970 can leave a negative remainder. For -250
  // ms, secs is 0 and millis -250; this turns them into -1 and 750, giving 23:59:59.750.
  if (millis < 0) {
    millis += 1000;
    --secs;
  }
  std::tm tm{};
  gmtime_r(&secs, &tm);
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03ldZ", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millis);
  return buf;
}

bool AnalyticsLog::append(std::string_view name, const std::map<std::string, std::string>& fields,
                          double gameSeconds) {
  nlohmann::json j;
  j["time"] = isoUtc(clock_ ? clock_() : std::chrono::system_clock::now());
  j["gameTime"] = gameSeconds;
  j["name"] = std::string(name);
  j["fields"] = nlohmann::json::object();
  for (const auto& [k, v] : fields) j["fields"][k] = v;
  // Replace broken UTF-8 instead of throwing: an odd field must not cost the event or the game.
  std::string line = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);

  // Dropping 500 lines at once avoids shifting the whole vector on every event after the limit.
  if (lines_.size() >= kKeptLines) lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(kKeptLines / 2));
  lines_.push_back(line);

  if (dir_.empty()) {
    if (!noDirectoryLogged_) {
      noDirectoryLogged_ = true;
      log::line("Analytics: no data directory; events are kept in memory only");
    }
    return false;
  }

  auto fail = [&](const std::string& why) {
    ++failedWrites_;
    if (!failureLogged_) {
      failureLogged_ = true;
      log::line("Analytics: cannot write " + file().string() + ": " + why + "; events are not saved");
    }
    return false;
  };

  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  if (ec) return fail(ec.message());
  // C stdio: the error of each step is reported, and nothing here can throw.
  std::FILE* f = std::fopen(file().c_str(), "ab");
  if (!f) return fail(std::strerror(errno));
  line.push_back('\n');
  bool ok = std::fwrite(line.data(), 1, line.size(), f) == line.size();
  int err = ok ? 0 : errno;
  if (std::fflush(f) != 0 && ok) {
    ok = false;
    err = errno;
  }
  // fclose() comes first in the condition so the handle is released even after a failed write.
  // Testing ok second keeps the first error.
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) return fail(err ? std::strerror(err) : "write failed");
  if (failureLogged_) {
    failureLogged_ = false;
    log::line("Analytics: writing " + file().string() + " again");
  }
  return true;
}

}  // namespace outwit
