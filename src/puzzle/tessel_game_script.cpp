/*
 * Turns the stored level number into one spawned level; with an empty level table or an empty
 * template it logs the reason and spawns nothing.
 */
#include "puzzle/tessel_game_script.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/store.h"

namespace outwit {

void TesselGameScript::onCreate() { Spawn(); }

int TesselGameScript::levelToSpawn(int stored, int levels) { return stored >= 1 && stored <= levels ? stored : 1; }

void TesselGameScript::Spawn() {
  if (engine().timeScale() != kTimeScale) engine().setTimeScale(kTimeScale);
  if (levelGO.empty()) {
    log::line("The level table is empty");
    return;
  }
  spawnedLevel = levelToSpawn(engine().store().getInt(keys::kLevel), static_cast<int>(levelGO.size()));
  // Levels count from 1 and the vector from 0, so level 3 takes element 2.
  const LevelTemplate& t = levelGO[static_cast<std::size_t>(spawnedLevel - 1)];
  if (!t) {
    log::line("Level " + std::to_string(spawnedLevel) + " has no template");
    return;
  }
  spawnedGO = engine().instantiate(t, {0, 0, 0}, fromEuler({0, 0, 0}));
}

}  // namespace outwit
