#pragma once
// The car run's obstacle layout: four slots along the track, each filled with one template drawn
// at random. The draw is stored ("Obstacle1" ... "Obstacle4", "LevelObstacles" = 1) and kept
// until the level is completed, so a retry meets the very same track; slot 1's choice also picks
// the coin line that threads it.
#include <array>
#include <functional>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace outwit {

// Builds one obstacle section (its root at the origin, its parts where they stand on the track).
using ObstacleTemplate = std::function<GameObject*(Engine&)>;

class SpawnManager : public Component {
 public:
  std::vector<ObstacleTemplate> bgTrans01, bgTrans02, bgTrans03, bgTrans04;  // at least 5, 5, 3, 4
  std::array<Ref<GameObject>, 4> transformGO;  // the slots' parents
  std::vector<Ref<GameObject>> linesGO;        // indexed like bgTrans01
  int randomInt1 = 0, randomInt2 = 0, randomInt3 = 0, randomInt4 = 0;

  void onFirstActive() override;

  // The template index a stored choice shows in a slot of `count` templates: the choice itself,
  // or 0 for a value the slot does not have (the key is left as it is).
  static int choiceFor(int stored, std::size_t count);
  // What was built in slot 0 ... 3 (null when the slot had no template).
  GameObject* spawned(int slot) const { return spawned_[static_cast<std::size_t>(slot)].get(); }

 private:
  std::array<Ref<GameObject>, 4> spawned_;
};

}  // namespace outwit
