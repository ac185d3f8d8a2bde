#pragma once
// The two hints of every level: a gentle first hint and a plain second one. Level 51 has none
// (both texts are empty).
#include <optional>
#include <string_view>

namespace outwit {

struct HintPair {
  std::string_view first;
  std::string_view second;
};

// The hints of level `level` (1 to 100); nothing for any other number.
std::optional<HintPair> hintsFor(int level);

}  // namespace outwit
