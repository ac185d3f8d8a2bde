#pragma once
// Success zones: trigger zones that notice a "Success"-tagged object arriving and finish the
// level by setting BalloonMainScript::gameFinished (the one success signal), normally together
// with the template's check mark. No check here counts a wrong attempt; the one failure zone
// (CheckSuccessLv59) restarts the level instead.
//
// CheckSuccess is the full shape; each numbered member differs from it as its comment says.
// Every check is single-shot per level: its once-guards and counters start cleared when the
// template is made and are never cleared afterwards.
//
// The entry rule the zones share (SuccessZone): the other collider's object is tagged "Success"
// and the check has not fired. With checkRelease the zone counts a thing only once the player
// has let go of it inside the zone: passing over the zone while carrying it counts nothing, and
// letting go there counts at once. With outOfZone the answer is to take the thing out of the
// zone: it counts once the thing has left (with checkRelease, once it is let go outside).
#include <array>
#include <memory>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/class_state.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace outwit {

class AnimationPlayer;
class AudioSource;
class Camera;
class CharacterAnimator;
class ExplosionScript;
class Material;
class ParticleSystem;
class Renderer;
class RigidBody;

// The entry rule every success zone keeps. A zone says what it accepts on top of the "Success"
// tag (accepts) and what the answer does (fire).
class SuccessZone : public Component {
 public:
  bool checkRelease = false;  // count a thing only once the player has let go of it
  bool outOfZone = false;     // the answer is taking the thing out of the zone

  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  void onPhysicsStep() override;

  // Whether the thing `other` belongs to is in the player's hand: its own drag (on it or on
  // what carries it) is held, or, for a thing no drag carries, any DragObject is.
  static bool heldByPlayer(const Collider& other);

 protected:
  virtual bool accepts(const Collider& other) const = 0;
  virtual void fire(Collider& other) = 0;

 private:
  void arrive(Collider& other);
  std::vector<Ref<Collider>> inside_;  // accepted things inside the zone
  std::vector<Ref<Collider>> left_;    // outOfZone: things that were inside and have left
};

// The fields of the common shape (without CheckSuccess's explosion).
struct SuccessZoneFields {
  Ref<GameObject> checkmarkGO;
  bool playSound = false;
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0: the success sound (volume 0.3)
  bool playAnim = false;
  Ref<AnimationPlayer> thisAnim;  // its default clip
  bool activateGO = false;
  Ref<GameObject> go;
  bool deactivateGO = false;
  Ref<Renderer> meshRend;  // disabled: the object vanishes but keeps colliding
  bool activateRB = false;
  std::vector<Ref<RigidBody>> rb;  // element 0 is handed to physics
  bool secondaryParticlesBool = false;
  Ref<ParticleSystem> secondaryParticles;
  // After success (by any component), moveTrans glides straight to target at `speed` per second.
  bool moveTowardsOBJ = false;
  Ref<GameObject> moveTrans;
  Ref<GameObject> target;
  float speed = 0;
  bool useOnce = false;  // code: the check has fired
};

class CheckSuccess : public SuccessZone, public SuccessZoneFields {
 public:
  static inline ClassFlag<bool> completeBool{false};

  bool explodeBool = false;
  Ref<ExplosionScript> explosionScript;

  void onFrame() override;

 protected:
  bool accepts(const Collider& other) const override;
  void fire(Collider& other) override;
};

// The ball-colour level: fires only while Level3Script::matInt is 1; a random sound of the first
// five at 0.4 and a short speed-up (time scale 1.5 for 0.05 s, back to 1.25).
class CheckSuccessLv3 : public SuccessZone {
 public:
  static inline ClassFlag<bool> completeBool{false};  // read by the level script

  Ref<GameObject> checkmarkGO;
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0-4: drawn at random
  bool useOnce = false;

  void onCreate() override;

 protected:
  bool accepts(const Collider& other) const override;
  void fire(Collider& other) override;
};

// Its second version (Level3ScriptPart2::matInt): swaps the whole ball for its pieces.
class CheckSuccessLv3Part2 : public SuccessZone {
 public:
  static inline ClassFlag<bool> completeBool{false};

  Ref<GameObject> checkmarkGO;
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0-4
  std::array<Ref<GameObject>, 2> piecesGO;  // 0 whole (hidden), 1 pieces (shown)
  bool useOnce = false;

  void onCreate() override;

 protected:
  bool accepts(const Collider& other) const override;
  void fire(Collider& other) override;
};

// One slice of three: each instance fires once, swapping its piece; the third slice of the level
// finishes it.
class CheckSuccessLv13Part2 : public SuccessZone {
 public:
  static inline ClassFlag<bool> completeBool{false};
  static inline ClassFlag<int> sliceInt{0};  // slices so far in this level

  Ref<GameObject> checkmarkGO;
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0-4
  std::array<Ref<GameObject>, 2> piecesGO;
  bool useOnce = false;

  void onCreate() override;

 protected:
  bool accepts(const Collider& other) const override;
  void fire(Collider& other) override;
};

// Collects the three apples ("Apple01" to "Apple03"), each once; the third finishes the level.
class CheckSuccessLv11 : public Component {
 public:
  static inline ClassFlag<bool> completeBool{false};

  Ref<GameObject> checkmarkGO;
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0: each apple (volume 0.3)
  bool useOnce = false;   // "Apple01" counted
  bool useOnce2 = false;  // "Apple02" counted
  bool useOnce3 = false;  // "Apple03" counted
  int checkInt = 0;

  void onTriggerEnter(Collider& other) override;
};

// One of several zones: each counts once and removes itself; two (or four with secondVersion)
// finish the level. With secondVersion and level76 the last one also blows up the scene.
class CheckSuccessLv17 : public Component {
 public:
  static inline ClassFlag<bool> completeBool{false};
  static inline ClassFlag<int> successInt{0};

  bool secondVersion = false;
  bool level76 = false;
  Ref<GameObject> checkmarkGO;
  Ref<RigidBody> rb;  // handed to physics at success
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0: each firing (0.2); 1: the blast of level76 (0.2)
  Ref<ParticleSystem> particles;
  Ref<AnimationPlayer> anim2;
  Ref<ExplosionScript> explosionScript;
  bool useOnce = false;

  void onFirstActive() override;
  void onTriggerEnter(Collider& other) override;
};

// Success with the secondary particles and, with goDeactivate, the object hidden behind its own
// particles; glides.
class CheckSuccessLv23 : public SuccessZone, public SuccessZoneFields {
 public:
  static inline ClassFlag<bool> completeBool{false};

  bool goDeactivate = false;
  Ref<ParticleSystem> particles;

  void onFrame() override;

 protected:
  bool accepts(const Collider& other) const override;
  void fire(Collider& other) override;
};

// Success turns the lights out: the material fades to black and the camera background to its
// black, both over 0.25 s; glides.
class CheckSuccessLv24 : public SuccessZone, public SuccessZoneFields {
 public:
  static inline ClassFlag<bool> completeBool{false};
  static constexpr float kFadeSeconds = 0.25f;

  std::shared_ptr<Material> thisMat;
  Color whiteColor{1, 1, 1, 1};
  Color blackColor{0, 0, 0, 1};
  Color blackCamColor{0, 0, 0, 1};
  Ref<Camera> mainCam;  // code: the camera tagged "MainCamera"

  void onFirstActive() override;
  void onFrame() override;

 private:
  Sequence FadeMaterialEnum(Color from, Color to);

 protected:
  bool accepts(const Collider& other) const override;
  void fire(Collider& other) override;
};

// A failure zone despite its name: blocks input, shows the cross, buzzes and restarts the level
// about 1 s later. No wrong attempt is counted.
class CheckSuccessLv59 : public Component {
 public:
  Ref<GameObject> XGO;
  bool useOnce = false;

  void onTriggerEnter(Collider& other) override;

 private:
  Sequence FailEnum();
};

// A food item reaching the character: tells the level script and removes itself. No success.
class CheckSuccessLv63 : public Component {
 public:
  Ref<Component> level63Script;  // a component that is a CharacterAttack
  bool useOnce = false;

  void onTriggerEnter(Collider& other) override;
};

// Success, then the caption is erased letter by letter ("urn Text Away" ... ""), 0.2 s a step.
class CheckSuccessLv70 : public SuccessZone, public SuccessZoneFields {
 public:
  static inline ClassFlag<bool> completeBool{false};
  static constexpr float kStepSeconds = 0.2f;

  Ref<ParticleSystem> particles;
  Ref<Component> txt;  // a UIText or a TextRenderer

  void onFrame() override;

 private:
  Sequence EraseEnum();

 protected:
  bool accepts(const Collider& other) const override;
  void fire(Collider& other) override;
};

// Everything CheckSuccess does except the explosion, then the caption reads "checkmate!".
class CheckSuccessLv86 : public SuccessZone, public SuccessZoneFields {
 public:
  static inline ClassFlag<bool> completeBool{false};

  Ref<Component> txt;  // a UIText or a TextRenderer

  void onFrame() override;

 protected:
  bool accepts(const Collider& other) const override;
  void fire(Collider& other) override;
};

// The zone only shows the wave button; the fifth press of Wave() finishes the level with a dance.
class CheckSuccessLv91 : public SuccessZone, public SuccessZoneFields {
 public:
  static inline ClassFlag<bool> completeBool{false};
  static constexpr int kWaves = 5;

  Ref<GameObject> buttonGO;
  Ref<CharacterAnimator> m_animator;
  Ref<CharacterAnimator> m_animator2;
  int waveInt = 0;

  void onFirstActive() override;
  void onFrame() override;
  void Wave();  // bound to the wave button

 protected:
  bool accepts(const Collider& other) const override;
  void fire(Collider& other) override;
};

// Success with a dance: both characters fire "Dance" (with playAnim) and the dance rhythm buzzes.
class CheckSuccessLv92 : public SuccessZone, public SuccessZoneFields {
 public:
  static inline ClassFlag<bool> completeBool{false};

  Ref<CharacterAnimator> m_animator;
  Ref<CharacterAnimator> m_animator2;

  void onFirstActive() override;
  void onFrame() override;

 protected:
  bool accepts(const Collider& other) const override;
  void fire(Collider& other) override;
};

// Shows the cloth once BalloonMainScript::addClothBool is raised (nothing in the game raises it).
class CheckCloth : public Component {
 public:
  Ref<GameObject> clothGO;
  bool useOnce = false;

  void onEnable() override;
  void onPhysicsStep() override;
};

}  // namespace outwit
