#pragma once
// The car run's controller: the landing sequence that drops the car onto the track, the play
// button (pressed: the menu slides away; released: the run starts), the level completion that
// banks the coins, advances the level and the colour counter and reveals one star per coin
// picked up (at most three), and the next-level button.
#include <array>
#include <vector>

#include "platform/anim/player.h"
#include "platform/audio/audio.h"
#include "platform/audio/clip.h"
#include "platform/core/class_state.h"
#include "platform/core/object.h"
#include "platform/core/sequence.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/effects.h"
#include "platform/ui/widgets.h"
#include "shared/flags.h"

namespace outwit {

class GameManager : public Component, public GameManagerFlags {
 public:
  // gameStarted (the play button was released in this run): GameManagerFlags.
  static inline ClassFlag<int> starCount{0};  // coins picked up in this run
  static inline ClassFlag<bool> gameFinished{false};
  static inline ClassFlag<bool> gameOver{false};
  static inline ClassFlag<bool> cantPlay{false};

  // The car run's pace: every wait and speed of the mode runs at real time.
  static constexpr float kTimeScale = 1.0f;

  // --- Wired in the scene ---
  Ref<UIText> levelText;         // "Level N"
  Ref<UIText> currentLevelText;  // N, at the start of the progress bar
  Ref<UIText> endLevelText;      // N + 1, at its end
  Ref<RigidBody> carRB;          // kinematic until the landing sequence drops it
  Ref<ParticleSystem> particles;  // the landing burst
  Ref<AnimationPlayer> camAnim, terrainAnim001, carScaleAnim;
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clips;  // 0: the landing sound
  Ref<AnimationPlayer> levelTextAnim, progressAnim, optionsAnim, titleAnim, carsAnim, slicersAnim, textAnim;
  Ref<GameObject> optionsGO, titleGO, carsGO, slicersGO;
  Ref<AnimationPlayer> tutorialHandAnim001, tutorialHandAnim002, tutorialHandAnim003;
  Ref<GameObject> playerButtonGO, playerButtonGO2;
  Ref<AnimationPlayer> knifeAnim, knifeAnim2, coinImgAnim;
  Ref<GameObject> endLevelScreenGO;
  Ref<AnimationPlayer> endLevelScreenAnim;
  std::array<Ref<UIImage>, 3> starImgs;
  std::array<Ref<AnimationPlayer>, 3> starAnims;
  Color starColor{1, 0.8f, 0.2f, 1};
  std::vector<ClipPtr> starClips;  // 0-2: the stars; 3: the full score
  Ref<AnimationPlayer> nextTextAnim;
  Ref<GameObject> nextLevelGO;
  Ref<AnimationPlayer> nextLevelAnim;
  Ref<AnimationPlayer> circleAnim003, yAnim003;
  Ref<UIImage> bgImg003, bgImg033;
  Color greenColor01, greenColor02;
  float pitchFloat = 1;
  // Shows the coins banked by this run on the level-complete panel ("+N").
  Ref<UIText> bankedText;

  // --- Set by code ---
  bool useOnce = false;   // the play button has been pressed
  bool useOnce2 = false;  // the next-level button has been pressed

  void onCreate() override;
  void onFirstActive() override;

  void PlayButtonDown();
  void PlayButtonUp();
  // The car has reached the end of the track (the scene calls it once per run).
  void LevelCompleteFunc();
  void NextLevel();

  // Stars lit on the level-complete panel so far (0 while it is not up).
  int starsShown() const { return starsShown_; }
  // The level this run drives.
  int level() const { return level_; }
  // The level-complete sequence has begun in this run.
  bool levelCompleted() const { return completed_; }

 private:
  Sequence LandingEnum();
  Sequence MenuOutEnum();
  Sequence LevelCompleteEnum();
  Sequence NextLevelEnum();
  void playStarClip(std::size_t i, float volume);
  int starsShown_ = 0;
  int level_ = 0;
  bool completed_ = false;
};

}  // namespace outwit
