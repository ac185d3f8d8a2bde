#pragma once
// The built levels. Each level is one file, src/levels/level_NNN.cpp, defining
// `GameObject* content::levels::levelNNN(Engine&)`: a builder that makes the level's objects around
// the origin and returns its root (see puzzle/balloon_main_script.h for the contract every level
// keeps, and puzzle/game_scene.h for the screen area a level has). The build finds the files by
// name and generates the declarations (levels/level_list.h) and the table below; a level without
// a file plays the "Level N is not built yet" card.
#include <vector>

#include "levels/level_list.h"
#include "puzzle/level_table.h"

namespace outwit::content {

// The levels that have their own file (empty entries for the others).
const LevelTable& builtLevels();

// Level numbers without a file, in order.
inline std::vector<int> missingLevels() { return missingLevels(builtLevels()); }
// Every entry filled: the level's builder, or the not-built card of that level.
inline LevelTable playableLevels() { return playableLevels(builtLevels()); }

}  // namespace outwit::content
