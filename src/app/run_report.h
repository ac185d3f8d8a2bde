#pragma once
// The JSON summary of a headless run (--report FILE):
//
//   {"mode": "puzzle", "replay": "walk.replay", "level": 7, "solved": true, "stars": 3,
//    "failInt": 0, "frames": 612, "store": {"Level": 8, "Level7Stars": 3, ...},
//    "failures": ["walk.replay:12: expected stars 3, saw 2"], "exitCode": 1}
//
// Store values keep their type: integers as numbers, strings as strings.
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace outwit::app {

struct RunSummary {
  std::string mode;
  std::string replay;  // empty without one
  int level = 0;
  bool solved = false;
  int stars = 0;
  int failInt = 0;
  uint64_t frames = 0;
  std::vector<std::string> failures;
  int exitCode = 0;
};

// The report as JSON text (with the store's keys and values).
std::string reportJson(const RunSummary& s, const Store& store);
// Writes it; false with a reason when the file cannot be written.
bool writeReport(const std::string& path, const RunSummary& s, const Store& store, std::string& reason);

}  // namespace outwit::app
