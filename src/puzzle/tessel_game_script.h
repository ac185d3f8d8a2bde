#pragma once
// The level spawner: on creation it sets the game speed and instantiates the template of the
// stored level at the world origin.
#include <functional>
#include <vector>

#include "platform/core/object.h"
#include "shared/game_config.h"
#include "shared/store_keys.h"

namespace outwit {

// A level template: builds the level's objects and returns its root.
using LevelTemplate = std::function<GameObject*(Engine&)>;

class TesselGameScript : public Component {
 public:
  // The puzzle game's time scale.
  static constexpr float kTimeScale = kPuzzleTimeScale;

  // Element L - 1 is the template of level L.
  std::vector<LevelTemplate> levelGO;

  // Set by code: the level spawned and its root object.
  int spawnedLevel = 0;
  Ref<GameObject> spawnedGO;

  void onCreate() override;
  void Spawn();

  // The level a stored "Level" value plays among `levels`: 0 and the trophy's are level 1 (the
  // controller rewrites them), and so is any value outside 1 to `levels`, so no value indexes
  // outside the templates.
  static int levelToSpawn(int stored, int levels);
};

}  // namespace outwit
