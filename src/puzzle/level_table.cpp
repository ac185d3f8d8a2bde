#include "puzzle/level_table.h"

#include "puzzle/not_built_card.h"

namespace outwit::content {

std::vector<int> missingLevels(const LevelTable& built) {
  std::vector<int> out;
  for (int n = 1; n <= built.levelCount(); ++n) {
    if (!built[static_cast<std::size_t>(n - 1)]) out.push_back(n);
  }
  return out;
}

LevelTable playableLevels(const LevelTable& built) {
  const bool anyBuilt = missingLevels(built).size() < built.size();
  LevelTable t = built;
  const int trophy = built.levelCount() + 1;
  for (int n = 1; n <= built.levelCount(); ++n) {
    auto& slot = t[static_cast<std::size_t>(n - 1)];
    if (slot) continue;
    // The card moves on to the next level that has a puzzle; after the last one, to the trophy.
    int next = 0;
    if (anyBuilt) {
      next = trophy;
      for (int m = n + 1; m <= built.levelCount(); ++m) {
        if (built[static_cast<std::size_t>(m - 1)]) {
          next = m;
          break;
        }
      }
    }
    slot = notBuiltCard(n, next);
  }
  return t;
}

}  // namespace outwit::content
