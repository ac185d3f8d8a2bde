/*
 * Holds the log in one process-wide vector that grows by appending and is trimmed in bulk from the
 * front.
 */
#include "platform/core/log.h"

#include <cstdio>

namespace outwit::log {
namespace {
std::vector<std::string>& store() {
  static std::vector<std::string> kept;
  return kept;
}
bool& echo() {
  static bool on = false;
  return on;
}
}  // namespace

void line(std::string_view text) {
  auto& kept = store();
  if (kept.size() >= kMaxKeptLines) {
    kept.erase(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(kMaxKeptLines / 2));
  }
  kept.emplace_back(text);
  if (echo()) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  }
}

// Hands out the live vector, so a later line() or clear() changes it and can invalidate iterators
// the caller still holds.
const std::vector<std::string>& lines() { return store(); }

bool contains(std::string_view needle) {
  for (const auto& l : store()) {
    if (l.find(needle) != std::string::npos) return true;
  }
  return false;
}

void clear() { store().clear(); }

void setEcho(bool on) { echo() = on; }

}  // namespace outwit::log
