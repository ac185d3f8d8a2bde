#pragma once
// The gem-smash arcade (`outwit --mode arcade`): groups of gems pop up and the player taps each
// gem five times to smash it before it times out. A level is three rounds and a boss round; the
// levels are organised in two worlds of six levels per tier, three tiers each (normal, hard,
// insane). The menu shows the world, its map and badge; cleared levels open unlock panels.
//
// The components, by what they do:
//   SpawnGems        the rounds, the boss round, the endless variant, the level clear
//   HandleGame       game over and the end screen with the accuracy
//   NewUnlocks       the unlock panels after a cleared level (new pattern, new world, hard mode)
//   LevelProgression the star record of a world level (nothing writes its keys yet)
//   RankScript       the world select screen: texts, arrows, the world's look, gravity and music
//   CheckWorldStatus the difficulty badge
//   WorldScript      the world map and the game speed
//   ArcadeMenu, RoundTrack, GemTapGate, GemGroupExpiry, KeepUpright, ArcadeToggle, ArcadeStartup
//                    the menu's start and endless controls, the round track, the one-tap-a-step
//                    gate of the gems, the expiry of spent groups, upright gems, the menu's sound
//                    and vibration switches, and the start-up that gives "World" its first value
//
// Store keys (the arcade keeps its own save file, outwit-arcade.db, beside the puzzle game's):
// "World", "World1", "World2", "World1Difficulty", "World2Difficulty", "Highscore" (the most gems
// smashed in one game), "LightDark", "Mode", "mute", "Vibrate".
#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/player.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/sequence.h"
#include "platform/physics/rigid_body.h"
#include "platform/pool/pool.h"
#include "platform/render/effects.h"
#include "platform/render/material.h"
#include "platform/render/render_facility.h"
#include "platform/render/renderers.h"
#include "platform/ui/widgets.h"
#include "toolkit/gems.h"

namespace outwit {

class NewUnlocks;
class WorldScript;
class CheckWorldStatus;

namespace arcade {
inline constexpr const char* kWorld = "World";
inline constexpr int kLevelsPerTier = 6;
inline constexpr int kTierComplete = 3;
// "World1" / "World2" and their tiers; "" outside 1 and 2.
std::string levelKey(int world);
std::string tierKey(int world);
// The world level L of the world being played, or -1 when "World" is neither 1 nor 2.
int worldLevel(Store& s);
// Rounds a percentage to a whole number, halves to the even neighbour (67.5 -> 68, 66.5 -> 66).
int roundHalfEven(float v);
// The accuracy of S smashing taps and M taps that met no gem: exactly 100 without misses,
// else 100 S / (S + M) in single precision, rounded half to even.
int accuracy(int smashes, int misses);
}  // namespace arcade

// A template the spawner can put in the world: the pool's id and the builder.
struct GemTemplate {
  std::string id;
  ObjectPool::Template build;
};

class SpawnGems : public Component, public SpawnGemsFlags {
 public:
  static constexpr float kEndlessStart = 1.75f;
  static constexpr float kEndlessStep = 0.05f;
  static constexpr float kEndlessFloor = 0.7f;

  std::vector<Color> colors;
  Ref<UIImage> fillImg;
  Ref<UIText> gemText;
  std::shared_ptr<Material> gemMat, gemMat2, gemMat3, gemMat4, gemMat5, gemMat6;
  Color whiteColor{1, 1, 1, 1}, swordColor{1, 1, 1, 1};
  std::vector<GemTemplate> gemTrans, gemTrans2;          // by world level, 0 to 9
  std::vector<GemTemplate> patternTrans, patternTrans2;  // 5 round-3 patterns
  std::vector<GemTemplate> bossTrans, bossTrans2;        // 5 boss patterns
  float waitFloat = 4.2f, waitFloat2 = 3.6f, waitFloat3 = 4.4f, waitFloat4 = 2.1f;
  int gem3int = 3, gem4int = 4, gem5int = 5;
  Ref<UIText> feedbackText;
  Ref<AnimationPlayer> feedbackTextAnim;
  Ref<AudioSource> mainAudioSource;
  ClipPtr roundSound, nearEndSound, bossSound, endLevelSound;
  Ref<AnimationPlayer> bossImgAnim;
  Ref<GameObject> swordGameObjects;
  std::shared_ptr<Material> swordMat;
  std::array<Ref<RigidBody>, 4> letterRBs{};
  Ref<UIImage> bossImg;
  Ref<AnimationPlayer> progressAnim;
  Ref<ParticleSystem> endLevelParticles;
  Ref<AnimationPlayer> endLevelAnim;
  Ref<NewUnlocks> newUnlocksScript;
  Ref<GameObject> spawnParent;  // the spawned groups go under it

  float roundPitch = 1;
  bool endLevelBool = false;
  int lastInt = -1, randomEndlessInt = 0, feedbackInt = 0, randomFeedbackInt = 0;
  float randomScreenIntX = 0, randomScreenIntY = 0;
  int randomRotationIntZ = 0;
  Quat quat{1, 0, 0, 0};
  std::vector<Ref<GameObject>> spawned;  // the groups on the screen

  void onCreate() override;
  void onFirstActive() override;
  void onPhysicsStep() override;

  void StartSpawner();
  void StartEndlessSpawner();
  void SpawnGemsFunc();
  void SelectRandomFeedbackText();
  void SelectRandomPos();
  void Spawn001();
  void PatternSpawn01();
  void BossPatternSpawn01();
  void EndlessSpawn001();

  // The praise texts, by draw.
  static const std::array<const char*, 9> kPraise;

 private:
  Color theme() const;
  void spawnFrom(const std::vector<GemTemplate>& table, int index);
  const std::vector<GemTemplate>* table(const std::vector<GemTemplate>& w1, const std::vector<GemTemplate>& w2) const;
  void setGemsForRound();
  void playRoundSound(const ClipPtr& clip);
  void clearLevel();
  Sequence Round1();
  Sequence Round2();
  Sequence Round3();
  Sequence Boss();
  Sequence SwordShine();
  Sequence EndlessLoop();
  Sequence PraiseLoop();
  Sequence Reload();
};

class HandleGame : public Component, public HandleGameFlags {
 public:
  Ref<UIText> hsMenuText;
  Ref<GameObject> endscreenGO;
  Ref<AnimationPlayer> blackScreenAnim;
  Ref<UIImage> round2Img, round3Img, round4Img;
  Color whiteColor{1, 1, 1, 1};
  Ref<UIText> accuracyText, bestScoreText, feedbackText, smashedText;
  Ref<AudioSource> mainAudioSource;
  ClipPtr roundSound, hitSound, hitSound2;
  Ref<AnimationPlayer> camAnim, screenEffectAnim;
  bool canRestartBool = false, useOnce = false, useOnceBool = false;
  int randomInt = 0, lastInt = -1;
  float percentageNow = 0;

  void onCreate() override;
  void onPhysicsStep() override;
  void RestartButton();
  // A tap that met no gem while a game runs.
  void Missclick();
  void EndScreen();
  void PlayOnce();

  static const std::array<const char*, 7> kCheers;

 private:
  Sequence EndSequence();
};

class NewUnlocks : public Component {
 public:
  Ref<GameObject> newWorldGO;
  Ref<AnimationPlayer> newUnlockBGAnim;
  Ref<UIText> feedbackText;
  std::array<Ref<GameObject>, 6> patternGO{}, patternGO2{};
  Ref<AudioSource> audioSource;
  ClipPtr newPatternSound, newWorldSound;

  void NewUnlockCheck();
  void NewUnlockWorldCheck();
  void NewUnlockHardModeCheck();

 private:
  void open(float timeScale);
  Sequence PatternPanel();
};

class LevelProgression : public Component {
 public:
  static inline ClassFlag<int> worldLevelInt{0};
  Ref<GameObject> starsGO;
  Ref<UIImage> starImg01, starImg02, starImg03;
  Color starColor{1, 1, 1, 1};
  Ref<UIText> modeText;
  std::vector<Color> modeColor;
  Ref<GameObject> showCanvasGO;
  Ref<AnimationPlayer> canvasAnim;
  void CheckStars();
};

class CheckWorldStatus : public Component {
 public:
  Ref<UIText> modeText, worldText;
  std::array<Ref<GameObject>, 3> starsGO{};
  Ref<AnimationPlayer> starAnim001, starAnim002, starAnim003;
  std::shared_ptr<Material> starMat;
  std::vector<Ref<UIImage>> starImgs;  // the badge stars as drawn: they show starMat's colour
  Color whiteColor{1, 1, 1, 1}, bronzeColor, bronzeColor2, redColor, blueColor, purpleColor, goldColor;
  bool isFirstStar = false, isSecondStar = false, isThirdStar = false, finalStarBool = false;

  // The first draw waits for the whole scene to be made (the screen's objects come after it).
  void onFirstActive() override;
  void CheckStatus();

 private:
  void setStarColour(Color c);
  void fadeBoth(Color from, Color to, float seconds);
  Sequence FirstStar();
  Sequence SecondStar();
  Sequence GoldStar();
};

class WorldScript : public Component {
 public:
  float difficulty1value = 0.8f, difficulty2value = 1.0f, difficulty3value = 1.2f;
  float timeValue = 1.0f;
  Ref<MeshRenderer> gemMesh;
  std::array<std::shared_ptr<const Mesh>, 2> gemStartMesh{};
  std::array<Ref<GameObject>, 5> world1LevelObjs{}, world2LevelObjs{};
  std::array<Ref<UIImage>, 6> worldImgs{}, world2Imgs{};
  std::array<Ref<UIImage>, 6> dotImgs{}, dotImgs2{};
  std::array<Ref<CanvasGroup>, 10> canvasGroups{}, canvasGroups2{};
  std::array<Ref<AnimationPlayer>, 10> world1Anims{}, world2Anims{};
  Color greenColor, aquaColor, whiteColor{1, 1, 1, 1};

  void onFirstActive() override;
  void CheckWorldState();
  void AnimateWorldsFunc();

 private:
  Sequence Pop(int world, int level);
};

class RankScript : public Component {
 public:
  Ref<UIText> worldText, worldText2;
  Ref<AnimationPlayer> worldTextAnim;
  Ref<GameObject> leftButtonGO, rightButtonGO;
  Ref<AnimationPlayer> buttonLeftAnim, buttonRightAnim;
  Ref<UIImage> leftButtonImg, rightButtonImg;
  Ref<GameObject> comingSoonGO;
  std::shared_ptr<Sky> sky1, sky2;
  std::array<Ref<GameObject>, 2> islandsGO{}, islandDotsGO{};
  Ref<UIImage> vibrateImg, muteImg, endlessImg, vibrateImg2, muteImg2, endlessImg2;
  Ref<UIImage> starImg001, starImg002, starImg003;
  Color whiteColor{1, 1, 1, 1}, whiteColorFade, blackColorFade, whiteColorFade2, blackColorFade2;
  Ref<AudioSource> musicSource;
  ClipPtr waterBGSound, spaceBGSound;
  Ref<AudioSource> audioSource;
  ClipPtr clickSound;
  Ref<WorldScript> worldScript;
  Ref<CheckWorldStatus> checkWorldScript;

  static constexpr float kGravity = 19.81f;

  void onFirstActive() override;
  void CheckWorld();
  void LeftButton();
  void RightButton();

 private:
  void arrow(AnimationPlayer* anim, int step);
};

// The menu's controls: the start gem starts the rounds, the endless button the endless variant;
// either hides the menu and shows the round track.
class HandleGame;
class ArcadeMenu : public Component {
 public:
  Ref<SpawnGems> spawner;
  Ref<HandleGame> handle;
  Ref<GameObject> menuGO;    // the world select screen
  Ref<GameObject> startGem;  // the big gem to tap
  Ref<GameObject> hudGO;     // the round track
  Ref<AnimationPlayer> menuAnim;
  Ref<AudioSource> audioSource;
  ClipPtr startSound;
  ClipPtr pressClip;  // every button of the scene clicks when pressed
  ClipPtr missClip;   // a tap on the empty sky during a game
  bool playing = false;
  bool endless = false;
  void onFirstActive() override;
  void onDestroy() override;
  void Play();
  void Endless();
  // A tap that met no gem: a soft knock, and a miss for the accuracy.
  void Miss();

 private:
  void begin();
};

// The round track at the top while a game runs: "Round N" or "Boss", the markers lit up to the
// round being played, the bar filling as the rounds go by.
class RoundTrack : public Component {
 public:
  Ref<UIText> label;
  std::array<Ref<UIImage>, 4> markers{};
  Ref<UIImage> bar;
  Ref<ArcadeMenu> menu;
  Color dim{1, 1, 1, 0.35f};
  void onFrame() override;
};

// Passes the gems' taps on one a physics step: two taps in the same step (two fingers, or two
// taps in frames without a step between them) reach their gems in successive steps, so the
// count of smashes still needed passes every value, 0 included, at a physics step.
class GemTapGate : public Component {
 public:
  void tap(GemSmashBoss001* gem);
  void onPhysicsStep() override;
  std::size_t waiting() const { return queue_.size(); }

 private:
  std::deque<Ref<GemSmashBoss001>> queue_;
  bool deliveredThisStep_ = false;
};

// A spent group goes away `life` seconds after it shows (every gem broken or timed out by then).
class GemGroupExpiry : public Component {
 public:
  float life = 7.0f;
  void onEnable() override;

 private:
  Sequence Expire();
};

// Keeps a gem upright whatever the turn of its group.
class KeepUpright : public Component {
 public:
  void onFrame() override;
  void onEnable() override { onFrame(); }
};

// A menu switch of an int key between 0 (on) and 1 (off): "mute" or "Vibrate". Its icon dims
// while it is off.
class ArcadeToggle : public Component {
 public:
  std::string key;
  Ref<UIImage> icon;
  Ref<UIImage> slash;
  void onEnable() override { show(); }
  void Toggle();

 private:
  void show();
};

// The start-up scene: "World" gets its first value 1 (it reads 0 in a fresh save), then the game
// scene loads.
class ArcadeStartup : public Component {
 public:
  static constexpr float kSplash = 0.8f;
  void onCreate() override;
  void onFirstActive() override;

 private:
  Sequence Go();
};

namespace content {

// The two scenes of the arcade build: the start-up (index 0) and the game (index 1).
void buildArcadeStartupScene(Engine& e);
void buildArcadeScene(Engine& e);

// The templates, by world (1 or 2): ten gem groups, five round-3 patterns, five boss patterns.
struct ArcadeTemplates {
  std::vector<GemTemplate> groups, patterns, bosses;
};
ArcadeTemplates arcadeTemplates(int world, Ref<GemTapGate> gate, std::vector<Color> colors);
// Where the gems of each of a world's ten groups stand (world units round the group's centre),
// for the unlock panel's pictures.
std::vector<std::vector<Vec2>> arcadeGroupLayouts(int world);

}  // namespace content

}  // namespace outwit
