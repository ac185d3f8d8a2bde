/*
 * Clears the whole store first, so that scene 1 loads without saved progress.
 */
#include "carrun/level_end_replay_game.h"

#include "platform/core/engine.h"
#include "platform/store/store.h"

namespace outwit {

void LevelEndReplayGame::ReplayGame() {
  engine().store().deleteAll();
  engine().loadScene(1);
}

}  // namespace outwit
