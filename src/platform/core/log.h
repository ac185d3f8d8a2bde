#pragma once
// Diagnostic log: plain lines without levels. Every line is kept in memory (tests read it)
// and, when echo is switched on, also written to stderr.
#include <string>
#include <string_view>
#include <vector>

namespace outwit::log {

// Appends one line to the log.
void line(std::string_view text);

// All lines written since start-up or the last clear().
const std::vector<std::string>& lines();

// True when some line contains `needle`.
bool contains(std::string_view needle);

void clear();

// When on, every line is also written to stderr as it is logged.
void setEcho(bool on);

// Lines kept in memory are capped so a long session cannot grow without bound; the oldest half
// is dropped when the cap is reached.
inline constexpr std::size_t kMaxKeptLines = 100000;

}  // namespace outwit::log
