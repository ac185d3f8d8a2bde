#pragma once
// Success zones: trigger zones that notice a "Success"-tagged object arriving and finish the
// level by setting BalloonMainScript::gameFinished (the one success signal), normally together
// with the template's check mark. No check here counts a wrong attempt; the one failure zone
// (CheckSuccessLv59) restarts the level instead.
//
// CheckSuccess is the full shape; each numbered member differs from it as its comment says.
// Every check is single-shot per level: its once-guards and counters start cleared when the
// template is made and are never cleared afterwards. The entry rule of the shape: the other
// collider's object is tagged "Success", the check has not fired, and not (checkRelease while
// a DragObject is held). An entry ignored because the object was still held is not retried when
// the player lets go: the object has to leave and come in again (or fall in after the release).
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

// The fields of the common shape (without CheckSuccess's explosion).
struct SuccessZoneFields {
  bool checkRelease = false;  // ignore entries while a DragObject is held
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

class CheckSuccess : public Component, public SuccessZoneFields {
 public:
  static inline ClassFlag<bool> completeBool{false};

  bool explodeBool = false;
  Ref<ExplosionScript> explosionScript;

  void onTriggerEnter(Collider& other) override;
  void onFrame() override;
};

// The ball-colour level: fires only while Level3Script::matInt is 1; a random sound of the first
// five at 0.4 and a short speed-up (time scale 1.5 for 0.05 s, back to 1.25).
class CheckSuccessLv3 : public Component {
 public:
  static inline ClassFlag<bool> completeBool{false};  // read by the level script

  bool checkRelease = false;
  Ref<GameObject> checkmarkGO;
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0-4: drawn at random
  bool useOnce = false;

  void onCreate() override;
  void onTriggerEnter(Collider& other) override;
};

// Its second version (Level3ScriptPart2::matInt): swaps the whole ball for its pieces.
class CheckSuccessLv3Part2 : public Component {
 public:
  static inline ClassFlag<bool> completeBool{false};

  bool checkRelease = false;
  Ref<GameObject> checkmarkGO;
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0-4
  std::array<Ref<GameObject>, 2> piecesGO;  // 0 whole (hidden), 1 pieces (shown)
  bool useOnce = false;

  void onCreate() override;
  void onTriggerEnter(Collider& other) override;
};

// One slice of three: each instance fires once, swapping its piece; the third slice of the level
// finishes it.
class CheckSuccessLv13Part2 : public Component {
 public:
  static inline ClassFlag<bool> completeBool{false};
  static inline ClassFlag<int> sliceInt{0};  // slices so far in this level

  bool checkRelease = false;
  Ref<GameObject> checkmarkGO;
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0-4
  std::array<Ref<GameObject>, 2> piecesGO;
  bool useOnce = false;

  void onCreate() override;
  void onTriggerEnter(Collider& other) override;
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
class CheckSuccessLv23 : public Component, public SuccessZoneFields {
 public:
  static inline ClassFlag<bool> completeBool{false};

  bool goDeactivate = false;
  Ref<ParticleSystem> particles;

  void onTriggerEnter(Collider& other) override;
  void onFrame() override;
};

// Success turns the lights out: the material fades to black and the camera background to its
// black, both over 0.25 s; glides.
class CheckSuccessLv24 : public Component, public SuccessZoneFields {
 public:
  static inline ClassFlag<bool> completeBool{false};
  static constexpr float kFadeSeconds = 0.25f;

  std::shared_ptr<Material> thisMat;
  Color whiteColor{1, 1, 1, 1};
  Color blackColor{0, 0, 0, 1};
  Color blackCamColor{0, 0, 0, 1};
  Ref<Camera> mainCam;  // code: the camera tagged "MainCamera"

  void onFirstActive() override;
  void onTriggerEnter(Collider& other) override;
  void onFrame() override;

 private:
  Sequence FadeMaterialEnum(Color from, Color to);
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
class CheckSuccessLv70 : public Component, public SuccessZoneFields {
 public:
  static inline ClassFlag<bool> completeBool{false};
  static constexpr float kStepSeconds = 0.2f;

  Ref<ParticleSystem> particles;
  Ref<Component> txt;  // a UIText or a TextRenderer

  void onTriggerEnter(Collider& other) override;
  void onFrame() override;

 private:
  Sequence EraseEnum();
};

// Everything CheckSuccess does except the explosion, then the caption reads "checkmate!".
class CheckSuccessLv86 : public Component, public SuccessZoneFields {
 public:
  static inline ClassFlag<bool> completeBool{false};

  Ref<Component> txt;  // a UIText or a TextRenderer

  void onTriggerEnter(Collider& other) override;
  void onFrame() override;
};

// The zone only shows the wave button; the fifth press of Wave() finishes the level with a dance.
class CheckSuccessLv91 : public Component, public SuccessZoneFields {
 public:
  static inline ClassFlag<bool> completeBool{false};
  static constexpr int kWaves = 5;

  Ref<GameObject> buttonGO;
  Ref<CharacterAnimator> m_animator;
  Ref<CharacterAnimator> m_animator2;
  int waveInt = 0;

  void onFirstActive() override;
  void onTriggerEnter(Collider& other) override;
  void onFrame() override;
  void Wave();  // bound to the wave button
};

// Success with a dance: both characters fire "Dance" (with playAnim) and the dance rhythm buzzes.
class CheckSuccessLv92 : public Component, public SuccessZoneFields {
 public:
  static inline ClassFlag<bool> completeBool{false};

  Ref<CharacterAnimator> m_animator;
  Ref<CharacterAnimator> m_animator2;

  void onFirstActive() override;
  void onTriggerEnter(Collider& other) override;
  void onFrame() override;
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
