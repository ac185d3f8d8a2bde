#pragma once
// Levels answered through the game's own frame. Each of the answer components raises its
// class-wide hintBool when it is created; while it is up, one frame control answers the level
// instead of doing its usual job:
//   Level88Script        a tap on the brain guy
//   Level92ScriptPart2   the hint button (a lamp in the picture lights up)
//   Level92ScriptPart3   the options button
//   Level92ScriptPart4   the levels button (the picture pans sideways under a swipe)
//   Level92ScriptPart5   the restart button
//   Level8ScriptPart3    the skip button (a swipe level: levels/turntables/turntables.h)
// The flag goes down 0.5 s after Finish() and whenever the component is destroyed, so leaving
// the level unsolved (level select, skip, restart) never leaves a redirect behind. A restart
// keeps it up: a scene load destroys the old level completely before the new one is created,
// so the old component lowers the flag before the new one raises it.
//
// The success sequence leaves the answering control on screen (it does not fade it) while the
// flag is still up, which the 0.5 s cover.
//
// The component sits on the level's object tagged "LevelScript" and implements FrameAnswer; the
// frame calls Finish() on it. When no component there implements it, the frame does nothing.
//
// Two levels treat the level caption as a puzzle object: Level63ScriptPart2 shows a wrong caption
// ("Level ?") in the picture and corrects it on a tap; Level63Script feeds four items to a
// character, a copy of the caption among them. Both hide the frame's own caption (tag
// "LevelText") for the rest of the level. Level65Script is the three-item feeding level.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/class_state.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "shared/flags.h"
#include "shared/frame_answer.h"
#include "toolkit/level_links.h"

namespace outwit {

class AnimationPlayer;
class AudioSource;
class CharacterAnimator;

// The shape shared by the answer components: raise the flag on creation, lower it when
// destroyed, and Finish() = flag-clear timer, check mark, gameFinished.
class InterfaceAnswer : public Component, public FrameAnswer {
 public:
  // How long the flag stays up after Finish(): the success sequence's first step sees it.
  static constexpr float kFlagClearSeconds = 0.5f;

  Ref<GameObject> checkmarkGO;  // the solved mark, activated by Finish()

  void onCreate() override;
  void onDestroy() override;
  // Solves the level. No guard of its own: a second call before the flag clears runs it again.
  void Finish() override;

  bool flag() const { return flag_; }

 protected:
  explicit InterfaceAnswer(ClassFlag<bool>& flag) : flag_(flag) {}
  // Starts the timer that lowers the flag kFlagClearSeconds from now.
  void startFlagClear();

 private:
  Sequence FlagClearEnum();
  ClassFlag<bool>& flag_;
};

// Level 67: tap the brain guy while he is on screen.
class Level88Script : public InterfaceAnswer, public Level88ScriptFlags {
 public:
  Level88Script() : InterfaceAnswer(hintBool) {}
};

// Level 77: press the options button.
class Level92ScriptPart3 : public InterfaceAnswer, public Level92ScriptPart3Flags {
 public:
  Level92ScriptPart3() : InterfaceAnswer(hintBool) {}
};

// Level 83: press the restart button (it solves instead of reloading).
class Level92ScriptPart5 : public InterfaceAnswer, public Level92ScriptPart5Flags {
 public:
  Level92ScriptPart5() : InterfaceAnswer(hintBool) {}
};

// Hides the frame's own caption (tag "LevelText") for the rest of this scene load; returns it.
GameObject* hideFrameCaption(Engine& e);

// "Level" followed directly by the stored level number ("Level55": no space).
std::string levelCaptionWithoutSpace(Engine& e);

// Feeding items to a character: every item eaten plays a bite; the item that brings the count to
// `itemsToSolve` solves the level. CheckSuccessLv63 calls CharacterRunAnimation_Attack().
class FeedingLevel : public Component, public CharacterAttack {
 public:
  static constexpr float kBiteVolume = 0.4f;

  Ref<GameObject> checkmarkGO;
  Ref<CharacterAnimator> m_animator;  // bool "Grounded", trigger "Attack"
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0, 1: the two bite sounds
  int addInt = 0;             // code: items eaten so far
  int randomInt = 0;          // code: the bite drawn last

  void onFirstActive() override;
  void CharacterRunAnimation_Attack() override;

 protected:
  explicit FeedingLevel(int itemsToSolve) : itemsToSolve_(itemsToSolve) {}

 private:
  int itemsToSolve_;
};

// The three-item feeding level; it leaves the caption alone. Its template binds
// CharacterRunAnimation_Attack() to whatever means an item was eaten.
class Level65Script : public FeedingLevel {
 public:
  static constexpr int kItems = 3;
  Level65Script() : FeedingLevel(kItems) {}
};

}  // namespace outwit
