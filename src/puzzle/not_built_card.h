#pragma once
// The stand-in for a level whose template has not been built yet: a card saying so, with a
// button that moves on exactly as a skip does (the level is marked reached, its rating becomes
// 0 unless it holds 3 stars, "Level" goes up by one, the scene reloads).
#include "puzzle/tessel_game_script.h"
#include "platform/core/object.h"

namespace outwit::content {

class NotBuiltCard : public Component {
 public:
  void MoveOn();
};

// The template of the card for level n.
LevelTemplate notBuiltCard(int level);

}  // namespace outwit::content
