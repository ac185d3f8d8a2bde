/*
 * Gives access to flags owned by the puzzle classes. Each accessor returns a reference to the
 * owner's flag, not a copy, so a write through it is what the owner reads next.
 */
#include "toolkit/game_flags.h"

#include "puzzle/balloon_endscreen.h"
#include "puzzle/balloon_main_script.h"
#include "puzzle/buttons_script.h"

namespace outwit::toolkit::flags {

ClassFlag<bool>& gameFinished() { return BalloonMainScript::gameFinished; }
ClassFlag<bool>& gameStarted() { return BalloonMainScript::gameStarted; }
ClassFlag<bool>& cantPlay() { return BalloonMainScript::cantPlay; }
ClassFlag<bool>& gameOver() { return BalloonMainScript::gameOver; }
ClassFlag<bool>& addClothBool() { return BalloonMainScript::addClothBool; }
ClassFlag<int>& failInt() { return BalloonEndscreen::failInt; }
ClassFlag<bool>& levelsScreen() { return ButtonsScript::levelsScreen; }

bool levelInputBlocked() { return BalloonMainScript::gameFinished || ButtonsScript::levelsScreen; }

void markStarted() {
  // Writes only on the change from false to true; later moves leave the flag untouched.
  if (!BalloonMainScript::gameStarted) BalloonMainScript::gameStarted = true;
}

}  // namespace outwit::toolkit::flags
