#pragma once
// The 100 level templates. A level issue builds its templates in content/levels/ and lists each
// in builtLevels() (level_registry.cpp); a level without one plays the "Level N is not built yet"
// card, whose button moves on as a skip does.
#include <array>
#include <vector>

#include "core/store_keys.h"
#include "core/tessel_game_script.h"

namespace outwit::content {

using LevelTable = std::array<LevelTemplate, keys::kLevelCount>;

// The levels that have their own template (empty entries for the others).
const LevelTable& builtLevels();
// Level numbers without a template, in order.
std::vector<int> missingLevels(const LevelTable& built = builtLevels());
// Every entry filled: the level's template, or the not-built card of that level.
LevelTable playableLevels(const LevelTable& built = builtLevels());

}  // namespace outwit::content
