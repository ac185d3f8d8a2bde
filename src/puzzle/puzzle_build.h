#pragma once
// The puzzle game's build: the start-up scene at index 0 and the game scene at index 1, which a
// level of the toolkit also reloads by the name "Scene01".
#include "platform/core/engine.h"
#include "puzzle/level_table.h"

namespace outwit::content {

inline constexpr const char* kStartupSceneName = "Startup";
inline constexpr const char* kGameSceneName = "Game";
inline constexpr const char* kGameSceneAlias = "Scene01";

// The build with `levels` as the 100 level templates (every entry should be set).
Build puzzleBuild(LevelTable levels);

}  // namespace outwit::content
