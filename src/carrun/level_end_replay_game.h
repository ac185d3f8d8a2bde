#pragma once
// The button that starts the whole car run again from the very beginning: it erases the car
// run's save (levels, coins, cars, the obstacle layout and its sound and vibration settings)
// and reloads the game scene. The puzzle game's save is another file and is left alone.
#include "platform/core/object.h"

namespace outwit {

class LevelEndReplayGame : public Component {
 public:
  void ReplayGame();
};

}  // namespace outwit
