#pragma once
// Level scripts of the drag-to-target levels. Most drag levels need no script of their own (a
// DragObject on the thing, a success zone on the target); these decide when a drag is allowed.
//
//   Level3Script       the colour-switch ball: the switch button (ClickButton) toggles the ball
//                      between red (index 0) and blue (index 1); DragObjectLv3 moves it and
//                      CheckSuccessLv3 accepts it only while it is blue. After the saw's zone has
//                      fired, the ball splits into its pieces in a physics step in which it is blue.
//   Level3ScriptPart2  the same switch with green for blue, its own colour index, no split (its
//                      zone CheckSuccessLv3Part2 swaps the pieces itself).
//   Level11ScriptPart2 swipe the scene down until it arrives (world y at or below 3.24), then the
//                      object to drag comes free: its disabled DragObject is enabled.
#include <memory>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/sequence.h"
#include "toolkit/level_links.h"

namespace outwit {

class AnimationPlayer;
class AudioSource;
class DragObject;
class Material;
class ParticleSystem;
class SphereCollider;

// The fields and the switch both colour levels share.
class ColourSwitchBall : public Component {
 public:
  static constexpr float kFadeSeconds = 0.25f;
  static constexpr float kLockSeconds = 0.3f;

  // --- Template ---
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0: the switch sound (volume 0.4)
  Ref<AnimationPlayer> buttonAnim;  // the switch's press clip (its default clip)
  std::shared_ptr<Material> mat;      // the switch button's material
  std::shared_ptr<Material> ballMat;  // the ball's material
  Color redColor{0.92f, 0.26f, 0.24f, 1};
  Color blueColor{0.16f, 0.47f, 0.96f, 1};
  Color greenColor{0.20f, 0.78f, 0.35f, 1};
  Color yellowColor{1.0f, 0.80f, 0.15f, 1};  // on the component, used by neither level
  Ref<GameObject> mainGO;          // the whole ball
  Ref<GameObject> splitGO;         // the ball in pieces, a child of the ball, inactive at start
  Ref<SphereCollider> thisCol;     // the ball's collider

  // --- Code ---
  bool waitBool = false;  // a press is being processed
  bool useOnce = false;   // the ball has been split

  void onFirstActive() override;
  // Bound to the switch button.
  void ClickButton();

 protected:
  // The colour index this level's drag and zone read.
  virtual ClassFlag<int>& colourIndex() const = 0;
  // The colour of index 1.
  virtual Color secondColor() const = 0;

 private:
  Sequence PressEnum();
  Sequence FadeEnum(std::shared_ptr<Material> m, Color to);
  void fadeBall(Color to);
};

class Level3Script : public ColourSwitchBall, public Level3ScriptFlags {
 public:
  void onPhysicsStep() override;

 protected:
  ClassFlag<int>& colourIndex() const override { return matInt; }
  Color secondColor() const override { return blueColor; }
};

class Level3ScriptPart2 : public ColourSwitchBall, public Level3ScriptPart2Flags {
 protected:
  ClassFlag<int>& colourIndex() const override { return matInt; }
  Color secondColor() const override { return greenColor; }
};

class Level11ScriptPart2 : public Component {
 public:
  static constexpr float kTouchSpeed = 0.005f;  // world units per pixel
  static constexpr float kArrivedY = 3.24f;     // at or below: the scene has arrived
  static constexpr float kRestY = 3.25f;        // where it is put then

  // --- Template ---
  Ref<DragObject> dragScript;  // disabled in the template; enabled on arrival
  Ref<GameObject> parentTrans;  // the root of everything the swipe moves
  Ref<ParticleSystem> particles;  // played on arrival
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0: arrival sound (volume 0.2)

  // --- Code ---
  float touchSpeed = kTouchSpeed;
  int fingerID = -1;  // the pointer tested against the interface (-1: the primary pointer)
  bool cantSwipe = false;

  void onPhysicsStep() override;
};

}  // namespace outwit
