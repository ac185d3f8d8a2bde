#include "puzzle/tessel_game_script.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/store.h"

namespace outwit {

void TesselGameScript::onCreate() { Spawn(); }

int TesselGameScript::levelToSpawn(int stored) { return keys::isPlayableLevel(stored) ? stored : 1; }

void TesselGameScript::Spawn() {
  if (engine().timeScale() != kTimeScale) engine().setTimeScale(kTimeScale);
  spawnedLevel = levelToSpawn(engine().store().getInt(keys::kLevel));
  const LevelTemplate& t = levelGO[static_cast<std::size_t>(spawnedLevel - 1)];
  if (!t) {
    log::line("Level " + std::to_string(spawnedLevel) + " has no template");
    return;
  }
  spawnedGO = engine().instantiate(t, {0, 0, 0}, fromEuler({0, 0, 0}));
}

}  // namespace outwit
