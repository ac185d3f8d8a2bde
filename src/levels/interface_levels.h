#pragma once
// Levels answered through the game's own frame. Each of these level components raises its
// class-wide hintBool when it is created (and lowers it once solved); while it is up, one frame
// control answers the level instead of doing its usual job:
//   Level88Script        a tap on the brain guy
//   Level92ScriptPart2   the hint button
//   Level92ScriptPart3   the options button
//   Level92ScriptPart4   the levels button
//   Level92ScriptPart5   the restart button
//   Level8ScriptPart3    the skip button
// The success sequence also leaves the answering control on screen (it does not fade it).
//
// The component sits on the level's object tagged "LevelScript" and implements FrameAnswer; the
// frame calls Finish() on it. When no component there implements it, the frame does nothing.
#include "platform/core/class_state.h"

namespace outwit {

// What the frame calls on the level object tagged "LevelScript".
class FrameAnswer {
 public:
  virtual ~FrameAnswer() = default;
  virtual void Finish() = 0;
};

class Level88Script {
 public:
  static inline ClassFlag<bool> hintBool{false};
};

class Level92ScriptPart2 {
 public:
  static inline ClassFlag<bool> hintBool{false};
};

class Level92ScriptPart3 {
 public:
  static inline ClassFlag<bool> hintBool{false};
};

class Level92ScriptPart4 {
 public:
  static inline ClassFlag<bool> hintBool{false};
};

class Level92ScriptPart5 {
 public:
  static inline ClassFlag<bool> hintBool{false};
};

class Level8ScriptPart3 {
 public:
  static inline ClassFlag<bool> hintBool{false};
};

}  // namespace outwit
