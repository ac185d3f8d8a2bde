#include "app/builds.h"

#include "app/demo_scene.h"
#include "arcade/arcade.h"
#include "arena/arena_levels.h"
#include "carrun/carrun_build.h"
#include "duel/duel_scene.h"
#include "flower/flower_scene.h"
#include "riders/riders_scene.h"
#include "runner/runner_scene.h"
#include "levels/registry.h"
#include "puzzle/puzzle_build.h"
#include "sandbox/sandbox.h"
#include "shared/store_keys.h"

namespace outwit::app {

std::vector<std::string> modeNames() {
  return {"puzzle", "demo", "sandbox", "duel", "runner", "riders", "flower", "arena", "carrun", "arcade"};
}

std::optional<int> frameLevelCount(std::string_view mode) {
  if (mode == "puzzle") return keys::kLevelCount;
  if (mode == "arena") return content::arenaLevels().levelCount();
  return std::nullopt;
}

std::optional<Build> makeBuild(std::string_view mode) {
  if (mode == "puzzle") return content::puzzleBuild(content::playableLevels());
  if (mode == "demo") {
    Build b;
    b.mode = "demo";
    b.scenes.push_back({"Demo", buildDemoScene});
    return b;
  }
  if (mode == "sandbox") {
    // The toolkit's try-it-by-hand scene; its Reset reloads it by index and by the game
    // scene's alias alike.
    Build b;
    b.mode = "sandbox";
    b.scenes.push_back({"Sandbox", content::buildSandboxScene});
    b.aliases["Scene01"] = 0;
    return b;
  }
  if (mode == "duel") return content::duelBuild();
  if (mode == "runner") return content::runnerBuild();
  if (mode == "riders") return content::ridersBuild();
  if (mode == "flower") return content::flowerBuild();
  if (mode == "arena") return content::arenaBuild();
  if (mode == "carrun") return content::carRunBuild();
  if (mode == "arcade") {
    // The gem-smash arcade: its start-up gives "World" its first value, then its game scene. Its
    // keys ("World", ...) mean other things than the puzzle game's: a save of its own.
    Build b;
    b.mode = "arcade";
    b.saveFile = "outwit-arcade.db";
    b.scenes.push_back({"ArcadeStartup", content::buildArcadeStartupScene});
    b.scenes.push_back({"Arcade", content::buildArcadeScene});
    return b;
  }
  return std::nullopt;
}

}  // namespace outwit::app
