#pragma once
// The stand-in for a level whose template has not been built yet: a card saying so, with a
// button that moves on as a skip does (the level is marked reached, its rating becomes 0 unless it
// holds 3 stars, the scene reloads), to the next level that is built. The frame's hint button is
// not offered on it.
#include "platform/core/object.h"
#include "puzzle/tessel_game_script.h"

namespace outwit::content {

class NotBuiltCard : public Component {
 public:
  // Where the card's button leads: the next built level, the trophy's after the last one, or 0
  // for the next level number (a table with no built level at all).
  int nextLevel = 0;

  void onFirstActive() override;
  void MoveOn();
};

// The template of the card for level n, whose button leads to `nextLevel` (see NotBuiltCard).
LevelTemplate notBuiltCard(int level, int nextLevel = 0);

}  // namespace outwit::content
