#pragma once
// The level templates the game scene spawns from. The puzzle game does not know which levels
// exist: the build hands it a table (app/builds.cpp fills it from the levels' registry); a level
// without a template plays the "Level N is not built yet" card, whose button moves on as a skip does.
// The table's size is the build's number of levels: 100 for the puzzle game, two for the arena.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "puzzle/tessel_game_script.h"
#include "shared/store_keys.h"

namespace outwit::content {

// Element N - 1 is the template of level N. A default table has the puzzle game's 100 entries.
struct LevelTable : std::vector<LevelTemplate> {
  LevelTable() : std::vector<LevelTemplate>(keys::kLevelCount) {}
  explicit LevelTable(std::size_t levels) : std::vector<LevelTemplate>(levels) {}
  int levelCount() const { return static_cast<int>(size()); }
  void fill(const LevelTemplate& t) { std::fill(begin(), end(), t); }
};

// Level numbers without a template in `built`, in order.
std::vector<int> missingLevels(const LevelTable& built);
// Every entry filled: the level's template, or the not-built card of that level.
LevelTable playableLevels(const LevelTable& built);

}  // namespace outwit::content
