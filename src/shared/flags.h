#pragma once
// The class-wide flags that cross subsystems: the level's state (read by every toolkit
// component), the overlay flag (raised by every panel) and the redirects of the levels answered
// through the game's frame. Each lives in a small holder struct, and its owner takes it over by
// deriving from the holder, so the value still reads by its owner's name:
//
//   class BalloonMainScript : public Component, public BalloonMainScriptFlags { ... };
//   // BalloonMainScript::gameFinished is the very value a success check sets through
//   // BalloonMainScriptFlags::gameFinished, without including the controller's header.
//
// Flags used by one subsystem only stay with their owner.
#include "platform/core/class_state.h"

namespace outwit {

// The level in play. Owner: BalloonMainScript, the level play controller.
struct BalloonMainScriptFlags {
  static inline ClassFlag<bool> gameFinished{false};  // the level is solved: the only success signal
  static inline ClassFlag<bool> gameStarted{false};   // the player made a first move
  static inline ClassFlag<bool> cantPlay{false};      // the success sequence has started
  static inline ClassFlag<bool> gameOver{false};      // a hazard was touched (nothing acts on it)
  static inline ClassFlag<bool> addClothBool{false};  // gate of the cloth check; nothing sets it
};

// Wrong attempts in this level (templates add, the hint flow assigns); drives the stars.
// Owner: BalloonEndscreen, the level-complete screen.
struct BalloonEndscreenFlags {
  static inline ClassFlag<int> failInt{0};
};

// An overlay covers the level; level input is ignored while it is up. Owner: ButtonsScript,
// the menu buttons.
struct ButtonsScriptFlags {
  static inline ClassFlag<bool> levelsScreen{false};
};

// The car run has started: the play button was released in this run. Owner: GameManager, the
// car run's controller; the option switches and the heroes button do nothing while it is up.
struct GameManagerFlags {
  static inline ClassFlag<bool> gameStarted{false};
};

// Level input is ignored while the level is solved or an overlay covers it.
inline bool levelInputBlocked() { return BalloonMainScriptFlags::gameFinished || ButtonsScriptFlags::levelsScreen; }

// Sets gameStarted if it is still false (the player's first move).
inline void markStarted() {
  if (!BalloonMainScriptFlags::gameStarted) BalloonMainScriptFlags::gameStarted = true;
}

// The redirects of the levels answered through the frame: while one is up, that frame control
// answers the level instead of doing its usual job (see shared/frame_answer.h).
struct Level88ScriptFlags {  // a tap on the brain guy (level 67)
  static inline ClassFlag<bool> hintBool{false};
};
struct Level92ScriptPart2Flags {  // the hint button (level 51)
  static inline ClassFlag<bool> hintBool{false};
};
struct Level92ScriptPart3Flags {  // the options button (level 77)
  static inline ClassFlag<bool> hintBool{false};
};
struct Level92ScriptPart4Flags {  // the levels button (level 96)
  static inline ClassFlag<bool> hintBool{false};
};
struct Level92ScriptPart5Flags {  // the restart button (level 83)
  static inline ClassFlag<bool> hintBool{false};
};
struct Level8ScriptPart3Flags {  // the skip button (a swipe level)
  static inline ClassFlag<bool> hintBool{false};
};

}  // namespace outwit
