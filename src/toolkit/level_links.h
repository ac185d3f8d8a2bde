#pragma once
// Class-wide values that toolkit components share with particular level scripts, and the one
// call a success zone makes into a level script.
//
// The level scripts own these values by name (Level3Script::matInt, Level8Script::cantSwipe,
// ...). The toolkit is built first, so the values live in these small holder classes, and a
// level script takes them over by deriving from its holder:
//
//   class Level3Script : public Component, public Level3ScriptFlags { ... };
//   // Level3Script::matInt is now the very value DragObjectLv3 and CheckSuccessLv3 read.
//
// Each level script sets its values to their start values on creation or first activation.
#include "platform/core/class_state.h"

namespace outwit {

// The ball-colour level: colour index of the ball, 0 red, 1 blue. Read by DragObjectLv3 and
// CheckSuccessLv3, which act only while it is 1.
struct Level3ScriptFlags {
  static inline ClassFlag<int> matInt{0};
};

// Its second version (red / green): read by DragObjectLv3Part2 and CheckSuccessLv3Part2.
struct Level3ScriptPart2Flags {
  static inline ClassFlag<int> matInt{0};
};

// The turn-the-set level: swiping is over. Set by TriggerLv89 (part2) and TriggerLv89Part2.
struct Level8ScriptFlags {
  static inline ClassFlag<bool> cantSwipe{false};
};

// The sliding-rows level: the row that may move (0-2). Raised by Level61Trigger01.
struct Level8ScriptPart4Flags {
  static inline ClassFlag<int> moveInt{0};
};

// The wall-art level: the first wall has been fixed to the second. Set by TriggerLv49.
struct Level49ScriptPart3Flags {
  static inline ClassFlag<bool> isSet{false};
};

// The traffic-light level: the object is inside the zone. Set and cleared by TriggerLv72.
struct Level72ScriptFlags {
  static inline ClassFlag<bool> isSet{false};
};

// What CheckSuccessLv63 calls on its wired level script when a food item reaches the character.
class CharacterAttack {
 public:
  virtual ~CharacterAttack() = default;
  virtual void CharacterRunAnimation_Attack() = 0;
};

}  // namespace outwit
