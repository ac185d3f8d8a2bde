#pragma once
// The class-wide flags of the game's frame that toolkit components read and write, reached
// through functions. Their owners' headers include the animation headers, which cannot meet
// the physics headers in one source file (both declare an `Axis` enum in the engine
// namespace), so toolkit code that uses physics refers to the flags through these.
//
//   if (flags::gameFinished()) return;      // BalloonMainScript::gameFinished
//   flags::failInt() += 1;                  // BalloonEndscreen::failInt
#include "platform/core/class_state.h"

namespace outwit::toolkit::flags {

ClassFlag<bool>& gameFinished();  // BalloonMainScript::gameFinished: the level is solved
ClassFlag<bool>& gameStarted();   // BalloonMainScript::gameStarted: the player made a first move
ClassFlag<bool>& cantPlay();      // BalloonMainScript::cantPlay: the success sequence has begun
ClassFlag<bool>& gameOver();      // BalloonMainScript::gameOver: a hazard was touched
ClassFlag<bool>& addClothBool();  // BalloonMainScript::addClothBool: gate of the cloth check
ClassFlag<int>& failInt();        // BalloonEndscreen::failInt: wrong attempts in this level
ClassFlag<bool>& levelsScreen();  // ButtonsScript::levelsScreen: an overlay covers the level

// Level input is ignored while the level is solved or an overlay covers it.
bool levelInputBlocked();
// Sets gameStarted if it is still false (the player's first move).
void markStarted();

}  // namespace outwit::toolkit::flags
