#pragma once
// The arena build (--mode arena): a puzzle-style build whose level table holds the two walk-in
// levels (1: the timed choice, 2: the checkpoints), played in the puzzle game's frame, with its
// own save.
#include "platform/core/engine.h"
#include "puzzle/level_table.h"

namespace outwit::content {

GameObject* timedChoiceLevel(Engine& e);
GameObject* checkpointLevel(Engine& e);
// The build's two levels.
LevelTable arenaLevels();
Build arenaBuild();

}  // namespace outwit::content
