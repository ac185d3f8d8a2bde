#pragma once
// The class-wide state the bot-match modes share. Each holder is taken over by its owner
// (GameScript derives from GameScriptFlags, ...), so the value reads by its owner's name while a
// component of another mode folder reaches it without including the owner.
#include "platform/core/class_state.h"

namespace outwit {

// The match in play. Owner: GameScript, the bot match's controller.
struct GameScriptFlags {
  static inline ClassFlag<bool> gameStarted{false};      // the player started the search
  static inline ClassFlag<bool> gameBegan{false};        // the match runs (the timer counts)
  static inline ClassFlag<bool> gameFinished{false};     // the match (or flower level) is over
  static inline ClassFlag<bool> cantPlay{false};         // touches are ignored (nothing sets it)
  static inline ClassFlag<bool> pointerDownBool{false};  // a finger is down on the touch area
  static inline ClassFlag<int> blockInt{0};              // blocks pushed out of the arena
};

// The bot's movement in the arena. Owner: FollowPlayer.
struct FollowPlayerFlags {
  static inline ClassFlag<bool> canMove{false};            // the bot may move
  static inline ClassFlag<bool> towardsButtonBool{false};  // the bot heads for an answer
  static inline ClassFlag<bool> setOnce{false};            // the head-for-answer set-up ran
  static inline ClassFlag<bool> canGo{false};              // the bot's answer delay has passed
};

// The question in play. Owner: Spawner.
struct SpawnerFlags {
  static inline ClassFlag<int> randomInt{0};       // the item of the current question, 0 to 29
  static inline ClassFlag<bool> cantMove{false};   // the two figures stand placed for the question
};

// A pad has been reached in this attempt (shared by both pads). Owner: TriggerPlayer.
struct TriggerPlayerFlags {
  static inline ClassFlag<bool> useOnce{false};
};

}  // namespace outwit
