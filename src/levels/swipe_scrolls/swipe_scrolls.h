#pragma once
// Level scripts of the swipe-scroll and swipe-rotate levels. The answer lies outside the first
// view: a finger drawn across the screen slides the picture forward, back or sideways, or turns
// an object about the vertical axis, until something hidden comes into reach; some levels then
// need a tap on what was found.
//
// Every script reads touch 0 itself, every physics step (SwipeScript): nothing moves while the
// level is solved or an overlay covers it, nor while the finger is over the interface, nor for a
// finger that went down on the interface (a swipe begun on a frame button is the button's). A
// slide translates `EZPOOL` in world space by the finger's movement times `touchSpeed`; a turn
// rotates it about the world vertical axis. None of the movements is bounded.
//
//   Level92Script      slide until the marker `templeGO` comes to world z -19; the two
//                      characters then wave and dance
//   Level49Script      slide (a swipe down backs away) until the marker passes z 15 (20 with
//                      secondBool)
//   Level49ScriptPart2 slide back until the marker passes z 20, then sideways; BoatGo() escapes
//   Level49ScriptPart3 turn the first wall until TriggerLv49 fixes it in place, then slide the
//                      picture `EZPOOL2` back until it passes z 16
//   Level51Script      slide up to the statue (marker at z -19), then TurnOnFlame() lights it
//   Level66Script      slide up to the car (marker at z -16), then StartEngines() four times
//   Level83Script      slide freely; Click() on the odd tree solves
//   Level46ScriptPart2 slide sideways; GongHit() on the gong solves
//   Level46Script      turn a character (-45 degrees per full-width swipe to the right);
//                      Level43Script's taps finish the level
//   Level72Script      turn the traffic lights (-135 degrees per full-width swipe); the three
//                      lamps can be switched green only while TriggerLv72 reports them in place
//   Level43Script      six taps on the character and he runs off
#include <array>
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
class CharacterAnimator;
class Material;
class ParticleSystem;

// What every swipe script shares: the moved object, the speed, the pointer handed to the
// interface test, and the template's solved mark and sounds.
class SwipeScript : public Component {
 public:
  Ref<GameObject> EZPOOL;     // what the swipe moves or turns
  float touchSpeed = 0;       // world units (or a degree factor) per pixel of finger movement
  int fingerID = -1;          // the pointer tested against the interface (-1: the primary pointer)
  Ref<GameObject> checkmarkGO;
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;

  void onPhysicsStep() override;

 protected:
  // Whether a swipe's movement marks the level as started.
  virtual bool marksStart() const { return true; }
  // The movement of one step: the finger moved by `delta` pixels since the last frame.
  virtual void move(Vec2 delta) = 0;
  // The check after the movement, in every step the level is playable (with or without a touch).
  virtual void check() {}

  // EZPOOL moved by `d` in world space / turned by `degrees` about the world vertical axis.
  void slide(Vec3 d) const;
  void turn(float degrees) const;
  // The watched marker's world depth.
  static float depthOf(const Ref<GameObject>& marker);
  void solve() const;

 private:
  bool startedOffInterface_ = true;  // the finger now down went down on the level, not the interface
};

// Slide until the marker comes to z -19; both characters celebrate.
class Level92Script : public SwipeScript {
 public:
  static constexpr float kTouchSpeed = 0.02f;
  static constexpr float kTopZ = -19.0f;
  Ref<GameObject> templeGO;
  Ref<CharacterAnimator> m_animator;
  Ref<CharacterAnimator> m_animator2;

  Level92Script() { touchSpeed = kTouchSpeed; }
  void onFirstActive() override;
  void CharacterRunAnimation_Idle();

 protected:
  void move(Vec2 d) override;
  void check() override;
};

// Slide back until the marker passes z 15 (20 with secondBool): solved, nothing else.
class Level49Script : public SwipeScript {
 public:
  static constexpr float kTouchSpeed = 0.003f;
  static constexpr float kOutZ = 15.0f;
  static constexpr float kFarOutZ = 20.0f;
  Ref<GameObject> templeGO;
  bool secondBool = false;

  Level49Script() { touchSpeed = kTouchSpeed; }

 protected:
  void move(Vec2 d) override;
  void check() override;
};

// Slide back until the marker passes z 20, then sideways; the boat escapes on a tap.
class Level49ScriptPart2 : public SwipeScript {
 public:
  static constexpr float kTouchSpeed = 0.0075f;
  static constexpr float kOutZ = 20.0f;
  Ref<GameObject> templeGO;
  Ref<AnimationPlayer> boatAnim;
  bool moveBool = false;  // the slide has turned sideways
  bool useOnce = false;   // the boat has left

  Level49ScriptPart2() { touchSpeed = kTouchSpeed; }
  // Bound to the boat: it leaves and the level is solved (reachable or not, it only has to be hit).
  void BoatGo();

 protected:
  void move(Vec2 d) override;
  void check() override;
};

// Turn the first wall (EZPOOL) until TriggerLv49 fixes it to the picture, then slide the
// picture (EZPOOL2) back until it passes z 16. Neither movement marks the level as started.
class Level49ScriptPart3 : public SwipeScript, public Level49ScriptPart3Flags {
 public:
  static constexpr float kTouchSpeed = 0.008f;
  static constexpr float kTouchSpeed2 = 0.007f;
  static constexpr float kDoneZ = 16.0f;
  Ref<GameObject> EZPOOL2;
  float touchSpeed2 = kTouchSpeed2;

  Level49ScriptPart3() { touchSpeed = kTouchSpeed; }
  void onFirstActive() override;

 protected:
  bool marksStart() const override { return false; }
  void move(Vec2 d) override;
  void check() override;
};

// Slide up to the statue (marker at z -19): "Statue of Liberty!"; then its torch can be lit.
class Level51Script : public SwipeScript {
 public:
  static constexpr float kTouchSpeed = 0.02f;
  static constexpr float kStatueZ = -19.0f;
  Ref<GameObject> templeGO;
  Ref<Component> txt;  // the question; a UIText or a TextRenderer
  Ref<GameObject> lineGO;
  Ref<AnimationPlayer> towerAnim;
  Ref<ParticleSystem> particles;  // the flame
  bool flameBool = false;         // the statue is reached: the torch can be lit
  // clip: 0 and 1 the flame (0.4 each), 2 the statue reached (0.4)

  Level51Script() { touchSpeed = kTouchSpeed; }
  // Bound to the torch: ignored until the statue is reached; no once-guard.
  void TurnOnFlame();

 protected:
  void move(Vec2 d) override;
  void check() override;
};

// Slide up to the car (marker at z -16): "Engines Ready!"; then the start button counts down.
class Level66Script : public SwipeScript {
 public:
  static constexpr float kTouchSpeed = 0.02f;
  static constexpr float kCarZ = -16.0f;
  // World text lines are this tall at the countdown's font size 250.
  static constexpr float kTextSizePer250 = 1.0f;
  Ref<GameObject> templeGO;
  Ref<AnimationPlayer> carAnim;  // holds the clips "VehicleGOLevel66Anim003" and "...002"
  std::array<Ref<ParticleSystem>, 2> particles;  // the engines
  Ref<GameObject> buttonGO;  // the start button, shown when the car is reached
  Ref<Component> txt;        // the countdown; a UIText or a TextRenderer
  bool cantSwipe = false;    // the slide is over
  int engineInt = 0;         // start-button presses so far
  // clip: 0 "GO!" (0.4), 1 the engines (0.1)

  Level66Script() { touchSpeed = kTouchSpeed; }
  // Bound to the start button: "3", "2", "1", "GO!" (solved); ignored before the car is reached.
  void StartEngines();

 protected:
  void move(Vec2 d) override;
  void check() override;

 private:
  void restartCar(const char* clipName) const;
  void setCountdown(const char* words, float fontSize) const;
};

// Slide freely; Click() on the odd tree solves. Sliding alone never does.
class Level83Script : public SwipeScript {
 public:
  static constexpr float kTouchSpeed = 0.02f;
  Ref<AnimationPlayer> treeAnim;
  bool useOnce = false;

  Level83Script() { touchSpeed = kTouchSpeed; }
  void Click();

 protected:
  void move(Vec2 d) override;
};

// Slide sideways; GongHit() on the gong solves, with ten medium pulses 0.2 s apart.
class Level46ScriptPart2 : public SwipeScript {
 public:
  static constexpr float kTouchSpeed = 0.005f;
  Ref<AnimationPlayer> shakeAnim;
  bool useOnce = false;

  Level46ScriptPart2() { touchSpeed = kTouchSpeed; }
  void GongHit();

 protected:
  void move(Vec2 d) override;
};

// Turns a character: -45 degrees per full-width swipe to the right, whatever the screen.
class Level46Script : public SwipeScript {
 public:
  static constexpr float kTouchSpeed = 5.0f;
  Ref<CharacterAnimator> m_animator;

  Level46Script() { touchSpeed = kTouchSpeed; }
  void onFirstActive() override;

 protected:
  void move(Vec2 d) override;
};

// Turns the traffic lights (-135 degrees per full-width swipe to the right); each lamp goes
// green on a tap while TriggerLv72 reports the lights in place; the third solves.
class Level72Script : public SwipeScript, public Level72ScriptFlags {
 public:
  static constexpr float kTouchSpeed = 15.0f;
  static constexpr float kFadeSeconds = 0.5f;
  std::shared_ptr<Material> greenLightMat01, greenLightMat02, greenLightMat03;
  Color redColor{0.85f, 0.16f, 0.14f, 1};
  Color greenColor{0.18f, 0.85f, 0.32f, 1};
  int trafficInt = 0;
  bool useOnce = false, useOnce2 = false, useOnce3 = false;
  // clip: 0 a lamp (0.5), 1 all three (0.5)

  Level72Script() { touchSpeed = kTouchSpeed; }
  void onFirstActive() override;
  void TrafficLightPress1();
  void TrafficLightPress2();
  void TrafficLightPress3();

 protected:
  void move(Vec2 d) override;

 private:
  void press(const std::shared_ptr<Material>& lamp, bool& on);
};

// Six taps on the character (an exclamation mark each time) and he runs off: solved.
class Level43Script : public Component {
 public:
  static constexpr int kTaps = 6;
  Ref<AnimationPlayer> exclamationMarkAnim;
  Ref<AnimationPlayer> characterAnim;  // his run-off
  Ref<CharacterAnimator> m_animator;   // bool "Grounded", float "MoveSpeed"
  Ref<GameObject> checkmarkGO;
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0: the tap (0.3)
  int addInt = 0;
  bool runOff = false;

  void onFirstActive() override;
  void Click();
};

}  // namespace outwit
