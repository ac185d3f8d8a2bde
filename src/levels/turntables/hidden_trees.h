#pragma once
// The hidden-tree levels: a winter landscape with three snowy trees. A tap turns a tree green;
// once all three are green a sideways swipe slides the landscape (0.005 units a pixel) and shows
// a fourth tree that was outside the screen.
//
//   Level8ScriptPart2  the hidden tree shakes at the first two taps and turns green at the third
//                      (taps at least 0.25 s apart): solved.
//   Level8ScriptPart5  the hidden tree turns green at once but turns the first tree back to snow;
//                      the first tree tapped again (the fifth tree counted) solves the level.
//
// Tree1()..Tree4() are bound to the four trees' taps.
#include <array>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/object.h"
#include "platform/core/sequence.h"
#include "platform/haptics/haptics.h"

namespace outwit {

class AnimationPlayer;
class AudioSource;

// The fields and the swipe both levels share.
class HiddenTrees : public Component {
 public:
  static constexpr float kTouchSpeed = 0.005f;  // world units per pixel

  std::array<Ref<GameObject>, 4> trees;             // green, inactive at start; 3: the hidden one
  std::array<Ref<GameObject>, 4> snowTress;         // snowy, active at start, the same order
  std::array<Ref<AnimationPlayer>, 4> treeAnims;    // one per tree
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;                        // 0: the tree sound
  Ref<GameObject> checkmarkGO;
  Ref<GameObject> EZPOOL;                           // the landscape the swipe slides

  // --- Code ---
  int treeInt = 0;      // trees counted so far
  int touchInt = 0;     // taps on the hidden tree
  bool canMove = false;  // the swipe slides the landscape
  bool useOnce = false, useOnce2 = false, useOnce3 = false, useOnce4 = false;  // tree 1-4 tapped
  float touchSpeed = kTouchSpeed;
  int fingerID = -1;

  void onPhysicsStep() override;

 protected:
  // Tree i turns green: the green tree shows, the snowy one goes.
  void turnGreen(std::size_t i);
  void turnSnowy(std::size_t i);
};

class Level8ScriptPart2 : public HiddenTrees {
 public:
  static constexpr float kTreeVolume = 0.7f;
  static constexpr float kLockSeconds = 0.25f;
  static constexpr int kTapsToSolve = 3;

  void Tree1();
  void Tree2();
  void Tree3();
  // Locked for 0.25 s after each tap.
  void Tree4();

 private:
  void visibleTree(bool& once, std::size_t i, HapticKind pulse);
  Sequence UnlockEnum();
};

class Level8ScriptPart5 : public HiddenTrees {
 public:
  static constexpr float kTreeVolume = 0.3f;
  static constexpr int kTreesToSolve = 5;

  // Until the hidden tree re-arms it.
  void Tree1();
  void Tree2();
  void Tree3();
  // Once, never unlocked.
  void Tree4();

 private:
  void visibleTree(bool& once, std::size_t i);
};

}  // namespace outwit
