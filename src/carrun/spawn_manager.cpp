/*
 * Settles four template choices, either drawn and written to the store or read back from it, then
 * builds each slot from its choice. Both branches fill the same four fields, so the build loop
 * does not care where they came from. A slot with no templates, an empty template or a null result
 * is skipped and the others still get built.
 */
#include "carrun/spawn_manager.h"

#include "carrun/carrun_keys.h"
#include "platform/store/store.h"
#include "shared/refs.h"

namespace outwit {

// With five templates a stored 7 or -1 gives 0. A count of 0 also gives 0, so callers must rule
// out an empty list before indexing.
int SpawnManager::choiceFor(int stored, std::size_t count) {
  return stored >= 0 && static_cast<std::size_t>(stored) < count ? stored : 0;
}

void SpawnManager::onFirstActive() {
  Store& store = engine().store();
  if (store.getInt(carrun::kLevelObstacles) == 0) {
    Random& random = engine().random();
    randomInt1 = random.range(0, carrun::kSlotChoices[0]);
    randomInt2 = random.range(0, carrun::kSlotChoices[1]);
    randomInt3 = random.range(0, carrun::kSlotChoices[2]);
    randomInt4 = random.range(0, carrun::kSlotChoices[3]);
    store.setInt(carrun::obstacleKey(1), randomInt1);
    store.setInt(carrun::obstacleKey(2), randomInt2);
    store.setInt(carrun::obstacleKey(3), randomInt3);
    store.setInt(carrun::obstacleKey(4), randomInt4);
    // Written after the four choices, since a non-zero flag makes the next run read them.
    store.setInt(carrun::kLevelObstacles, 1);
  } else {
    randomInt1 = store.getInt(carrun::obstacleKey(1));
    randomInt2 = store.getInt(carrun::obstacleKey(2));
    randomInt3 = store.getInt(carrun::obstacleKey(3));
    randomInt4 = store.getInt(carrun::obstacleKey(4));
  }

  const std::array<const std::vector<ObstacleTemplate>*, 4> slots = {&bgTrans01, &bgTrans02, &bgTrans03, &bgTrans04};
  const std::array<int, 4> stored = {randomInt1, randomInt2, randomInt3, randomInt4};
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const auto& templates = *slots[i];
    if (templates.empty()) continue;
    const ObstacleTemplate& t = templates[static_cast<std::size_t>(choiceFor(stored[i], templates.size()))];
    if (!t) continue;
    GameObject* built = engine().instantiate(t, {0, 0, 0}, identityQuat());
    if (!built) continue;
    if (GameObject* parent = transformGO[i].get()) built->setParent(parent, true);
    spawned_[i] = built;
  }
  if (!linesGO.empty()) refs::setActive(linesGO[static_cast<std::size_t>(choiceFor(randomInt1, linesGO.size()))], true);
}

}  // namespace outwit
