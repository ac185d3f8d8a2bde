#pragma once
// Gems to smash, shared by the gem-smash arcade and the gem puzzle level: the multi-tap gem of the
// arcade (`GemSmashBoss001`: five taps break it, one left whole for 4 s ends the game), the
// one-tap gem (`GemSmash`: left whole, or smashed while it is the forbidden one, it is a miss),
// the group reveals (`ActivateGems1` .. `ActivateGems6`: a group's gems pop up 0.3 s apart) and
// the puzzle level's controller (`GemSmashStart`: tap the big gem, then smash the wave in time).
//
// The class-wide state these gems share with the arcade's spawner and game-over controller lives
// in the holders below; the arcade's `SpawnGems` and `HandleGame` derive from them, so the values
// read by their owners' names (`SpawnGems::gemsLeft`) while the gems here need no arcade header.
//
// The look: gemMesh() is a faceted cut stone (table, crown, girdle, pavilion) and gemPieceMesh(i)
// one of its six wedges, so a gem can crack into the very pieces it is made of.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/clip.h"
#include "platform/anim/player.h"
#include "platform/audio/audio.h"
#include "platform/core/class_state.h"
#include "platform/core/object.h"
#include "platform/core/sequence.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderers.h"

namespace outwit::content {
class Obj;
}

namespace outwit {

// The arcade's round state. Owner: SpawnGems (the arcade's gem spawner).
struct SpawnGemsFlags {
  static inline ClassFlag<int> randomInt{0};  // the game's theme colour, an index into the gems' colours
  static inline ClassFlag<int> roundInt{0};   // 0 before the start, 1 to 3, 4 the boss round
  static inline ClassFlag<bool> round1Bool{false};
  static inline ClassFlag<bool> round2Bool{false};
  static inline ClassFlag<bool> round3Bool{false};
  static inline ClassFlag<bool> bossBool{false};
  static inline ClassFlag<int> gemsLeft{-1};  // smashes still needed; only the boss round's value matters
  static inline ClassFlag<float> endlessFloat{1.75f};  // the endless spawner's interval, seconds
};

// The arcade game is lost. Owner: HandleGame (the arcade's game-over controller).
struct HandleGameFlags {
  static inline ClassFlag<bool> isGameOver{false};
  static inline ClassFlag<int> missclickInt{0};         // taps that met no gem in this game
  static inline ClassFlag<float> lastPercentage{0.0f};  // best accuracy shown in this world level
};

// Element i of a colour table, or element 0 when i is outside it (white for an empty table).
Color colourAt(const std::vector<Color>& colors, int i);

// The faceted gem, about 1 unit wide and 1 tall, centred on the origin, its table facing up (+y)
// and its point down: seen from the front it is the classic cut-stone outline.
std::shared_ptr<const Mesh> gemMesh();
// Wedge `i` (0 to 5) of gemMesh(): the six together make the whole gem.
std::shared_ptr<const Mesh> gemPieceMesh(int i);
// The centre of wedge `i` (where it sits in the whole gem), for pieces that fly off from there.
Vec3 gemPieceCentre(int i);

// The scale-up clips a group reveal plays on each gem: "ScaleUpGemAnim005" (round 1, a gentle
// pop), "ScaleUpGemAnim006" (round 2 and the three-gem groups), "ScaleUpGemAnim007" (round 3, a
// snap with a spin) and "ScaleUpGemAnim010" (the boss round, a big overshoot).
std::shared_ptr<const AnimationClip> scaleUpGemClip(const std::string& name);
// A gem's idle life: a slow bob and sway of its child `path`, looping ("GemIdle").
std::shared_ptr<const AnimationClip> gemIdleClip(const std::string& path = "Whole");
// A smashed one-tap gem's pieces fly apart and shrink away ("GemShatter", paths "Piece0".."Piece5").
std::shared_ptr<const AnimationClip> gemShatterClip();

// A gem of the arcade that breaks over five taps. Every tap counts one smash towards the round
// (`SpawnGems::gemsLeft`) and sounds a little higher than the last; the first cracks it into its
// six pieces, the fifth lets them fall. One left whole 4 s after it shows ends the game.
class GemSmashBoss001 : public Component {
 public:
  static constexpr float kWarnAfter = 1.15f;  // the warning flash
  static constexpr float kLostAfter = 2.85f;  // then this much more, and the game is lost
  static constexpr int kTapsToBreak = 5;

  static inline ClassFlag<float> pitchFloat{1.0f};  // the next smash sound's pitch
  static inline ClassFlag<int> gemSmashInt{0};      // smashing taps since the process started

  Ref<GameObject> wholeGemGO;   // the gem as a whole; hidden when it breaks
  Ref<Renderer> meshRend001;    // the unbroken look; off from the first tap
  std::array<Ref<GameObject>, 6> gemGameObject{};  // the six pieces, shown from the first tap
  Ref<RigidBody> rb01, rb02, rb03, rb04, rb05, rb06;  // the pieces' bodies, let fall at the fifth tap
  std::shared_ptr<Material> gemMat;  // flashes white on each tap and on the warning
  Color whiteColor{1, 1, 1, 1};
  std::vector<Color> colors;  // the theme colours; the gem is colors[SpawnGems::randomInt]
  Ref<AudioSource> audioSource;
  ClipPtr sound;
  Ref<AnimationPlayer> scaleAnim;
  Ref<AnimationPlayer> thisAnim;  // fetched on enable
  int pieceInt = 0;               // taps since the last enable
  bool isDestroyed = false;       // broken (not cleared on enable)

  void onEnable() override;
  // One tap on the gem (bound to its tap target).
  void GemSmashFunc();
  // The bookkeeping and look of one tap.
  void PieceBreak();

 private:
  Sequence Life();
  Color themeColour() const;
};

// A gem that breaks with one tap. Left whole 4 s after it shows, or smashed while it is a
// forbidden one (`cantSmash`), it marks the attempt as missed (`GemSmashStart::missedGem`).
class GemSmash : public Component {
 public:
  bool cantSmash = false;
  bool isPattern = false;  // a pattern's gem: an earlier warning, a longer life
  Ref<GameObject> wholeGemGO, gemPiecesGO;
  std::shared_ptr<Material> gemMat;
  Color whiteColor{1, 1, 1, 1};
  std::vector<Color> colors;  // the warning flash fades from white to colors[5]
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // element 0: the smash
  Ref<AnimationPlayer> scaleAnim;
  Ref<AnimationPlayer> thisAnim;  // fetched on enable
  bool isDestroyed = false;       // smashed (not cleared on enable)

  void onEnable() override;
  void GemSmashFunc();

 private:
  Sequence Life();
};

// The group reveals: on enable the group's gems show one after another, 0.3 s apart, each with a
// scale-up clip picked by the arcade round (see the derived classes). Slots past the group's size
// are never touched.
class ActivateGems : public Component {
 public:
  static constexpr float kGap = 0.3f;
  Ref<GameObject> activateGO01, activateGO02, activateGO03, activateGO04, activateGO05, activateGO06;
  Ref<AnimationPlayer> gemAnim001, gemAnim002, gemAnim003, gemAnim004, gemAnim005, gemAnim006;

  void onEnable() override;

  // The clip of the round that is running, or "" when no round flag is set.
  static std::string roundClip();

 protected:
  // How many gems show, how many idle 0.3 s waits follow, and how the clip is picked.
  enum class ClipRule { None, Always006, ByRound };
  virtual int shown() const = 0;
  virtual int idleWaits() const { return 0; }
  virtual ClipRule clipRule() const = 0;

 private:
  Sequence Reveal();
  Ref<GameObject>* slot(int i);
  Ref<AnimationPlayer>* animSlot(int i);
};

class ActivateGems1 : public ActivateGems {
 protected:
  int shown() const override { return 1; }
  int idleWaits() const override { return 1; }
  ClipRule clipRule() const override { return ClipRule::None; }
};
class ActivateGems2 : public ActivateGems {
 protected:
  int shown() const override { return 2; }
  ClipRule clipRule() const override { return ClipRule::None; }
};
class ActivateGems3 : public ActivateGems {
 protected:
  int shown() const override { return 3; }
  ClipRule clipRule() const override { return ClipRule::Always006; }
};
class ActivateGems4 : public ActivateGems {
 protected:
  int shown() const override { return 4; }
  ClipRule clipRule() const override { return ClipRule::ByRound; }
};
class ActivateGems5 : public ActivateGems {
 protected:
  int shown() const override { return 5; }
  ClipRule clipRule() const override { return ClipRule::ByRound; }
};
// Shows four of its six slots, then idles twice as long as a step.
class ActivateGems6 : public ActivateGems {
 protected:
  int shown() const override { return 4; }
  int idleWaits() const override { return 2; }
  ClipRule clipRule() const override { return ClipRule::ByRound; }
};

// The gem puzzle level: a big gem to tap, then one wave (or two) of one-tap gems to smash within
// their time, all but the forbidden one. No miss solves the level; a miss restarts it after 1 s.
class GemSmashStart : public Component {
 public:
  static constexpr float kOneWave = 4.5f;
  static constexpr float kFirstWave = 2.0f, kSecondWave = 4.0f;

  static inline ClassFlag<bool> missedGem{false};

  bool part2 = false;          // two waves
  Ref<Component> txt;          // the title (a UI or world text)
  Ref<GameObject> wholeGemGO, gemPiecesGO;  // the big gem, whole and broken
  std::vector<Ref<GameObject>> spawnGO;     // waves: [3] for one wave, [0] and [1] for two
  Ref<GameObject> checkmarkGO, failGO;
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // element 0: the big gem's smash
  bool smashingBool = false;  // the result is shown; the title stops

  void onCreate() override;
  void onFirstActive() override;
  // The tap on the big gem (only the level's first move starts the waves).
  void GemSmashFunc();
  // The waves, without the start guard.
  void Spawn();
  void Spawn2();

 private:
  Sequence Title();
  Sequence OneWave();
  Sequence TwoWaves();
  Sequence Fail(const char* text);
};

namespace toolkit {

// Draws a faceted gem `size` units wide on a new child "Look" of `o`, tilted a little towards the
// camera so that its table and facets catch the light. Returns the child.
GameObject& drawGem(content::Obj& o, const std::shared_ptr<Material>& mat, float size);
// The six wedges of a gem `size` units wide as children "Piece0".."Piece5" of `o`, tilted like
// drawGem's look so that together they are the gem.
std::array<GameObject*, 6> drawGemPieces(content::Obj& o, const std::shared_ptr<Material>& mat, float size);

}  // namespace toolkit

}  // namespace outwit
