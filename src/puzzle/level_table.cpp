#include "puzzle/level_table.h"

#include "puzzle/not_built_card.h"

namespace outwit::content {

std::vector<int> missingLevels(const LevelTable& built) {
  std::vector<int> out;
  for (int n = 1; n <= keys::kLevelCount; ++n) {
    if (!built[static_cast<std::size_t>(n - 1)]) out.push_back(n);
  }
  return out;
}

LevelTable playableLevels(const LevelTable& built) {
  LevelTable t = built;
  for (int n = 1; n <= keys::kLevelCount; ++n) {
    auto& slot = t[static_cast<std::size_t>(n - 1)];
    if (!slot) slot = notBuiltCard(n);
  }
  return t;
}

}  // namespace outwit::content
