/*
 * Gathers a run's summary and the whole store into one JSON object and writes it to a file.
 * writeReport opens the file first and builds the text through reportJson only once that
 * succeeded.
 */
#include "app/run_report.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/store/store.h"

namespace outwit::app {

std::string reportJson(const RunSummary& s, const Store& store) {
  nlohmann::json j;
  j["mode"] = s.mode;
  if (!s.replay.empty()) j["replay"] = s.replay;
  j["level"] = s.level;
  j["solved"] = s.solved;
  j["stars"] = s.stars;
  j["failInt"] = s.failInt;
  j["frames"] = s.frames;
  // Made an object explicitly because a default json value is null; an empty store then reports
  // {}.
  nlohmann::json keys = nlohmann::json::object();
  for (const StoreEntry& e : store.dump()) {
    if (e.isInt) {
      keys[e.key] = e.intValue;
    } else {
      keys[e.key] = e.text;
    }
  }
  j["store"] = keys;
  j["failures"] = s.failures;
  j["exitCode"] = s.exitCode;
  // Text from a foreign store may not be UTF-8; replace what is not, so the report stays JSON.
  return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool writeReport(const std::string& path, const RunSummary& s, const Store& store, std::string& reason) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    reason = std::strerror(errno);
    return false;
  }
  out << reportJson(s, store);
  // The stream buffers, so a failed write may show only once flushed; the check below must follow
  // it.
  out.flush();
  if (!out) {
    reason = "write failed";
    return false;
  }
  return true;
}

}  // namespace outwit::app
