/*
 * Turns a level table into a two-scene Build; the alias and loadScene(1) rely on the game scene
 * being pushed second.
 */
#include "puzzle/puzzle_build.h"

#include <memory>

#include "puzzle/game_scene.h"
#include "puzzle/startup_scene.h"

namespace outwit::content {

Build puzzleBuild(LevelTable levels) {
  // Shared with the scene's closure, so each reload reads the same table.
  auto table = std::make_shared<const LevelTable>(std::move(levels));
  Build b;
  b.mode = "puzzle";
  b.scenes.push_back({kStartupSceneName, buildPuzzleStartupScene});
  b.scenes.push_back({kGameSceneName, [table](Engine& e) { buildGameScene(e, *table); }});
  b.aliases[kGameSceneAlias] = 1;
  return b;
}

}  // namespace outwit::content
