#pragma once
// The 100 level templates the game scene spawns from. The puzzle game does not know which levels
// exist: the build hands it a table (app/builds.cpp fills it from the levels' registry); a level
// without a template plays the "Level N is not built yet" card, whose button moves on as a skip does.
#include <array>
#include <vector>

#include "puzzle/tessel_game_script.h"
#include "shared/store_keys.h"

namespace outwit::content {

using LevelTable = std::array<LevelTemplate, keys::kLevelCount>;

// Level numbers without a template in `built`, in order.
std::vector<int> missingLevels(const LevelTable& built);
// Every entry filled: the level's template, or the not-built card of that level.
LevelTable playableLevels(const LevelTable& built);

}  // namespace outwit::content
