#pragma once
// The level play controller: one per game scene. It prepares the level's class-wide flags,
// repairs the stored level, shows the caption, starts the music once per process, greets the
// player with the trophy after the last level, runs the brain guy, serves the restart button, and
// when a level template signals success plays the success sequence and hands over to the
// level-complete screen.
//
// Contract for level templates (every level builds on it):
//  1. A template is instantiated once per game-scene load, at the origin, before any component of
//     the game scene is first activated; its components may set class-wide flags on creation.
//  2. Success: set BalloonMainScript::gameFinished (normally with the template's own check mark
//     and sound). Setting it again is harmless; nothing sets it back during the level.
//  3. Wrong attempts: add 1 to BalloonEndscreen::failInt, as a rule only while gameFinished is
//     false (usually with a failure pulse).
//  4. First move: set gameStarted if it is still false.
//  5. Input: ignore input while gameFinished, and as a rule while ButtonsScript::levelsScreen.
//  6. No failure state: a template that lets the player lose reloads the game scene (index 1).
//  7. Levels answered through the frame tag their answering object "LevelScript" and raise their
//     class-wide hintBool on creation (levels/frame_answers/frame_answers.h).
//  8. Waits run at the time scale 1.25; a template that changes it for an effect sets it back.
#include <array>
#include <string>

#include "platform/anim/player.h"
#include "platform/audio/audio.h"
#include "platform/core/class_state.h"
#include "platform/core/object.h"
#include "platform/render/effects.h"
#include "platform/ui/widgets.h"
#include "shared/flags.h"

namespace outwit {

class BalloonEndscreen;

class BalloonMainScript : public Component, public BalloonMainScriptFlags {
 public:
  // --- Class-wide (one value per process) ---
  // gameFinished, gameStarted, cantPlay, gameOver, addClothBool: BalloonMainScriptFlags.
  static inline ClassFlag<bool> musicBool{false};  // the music was started in this process

  // Praise words of the success sequence.
  static constexpr std::array<const char*, 15> kPraise = {
      "Perfect!", "Great!",    "Awesome!", "Smart!",       "Genius!",       "Amazing!",    "Way to go!", "Brilliant!",
      "Expert!",  "Skilled!", "Astonishing!", "Breathtaking!", "Impressive!", "Marvelous!", "Stunning!"};

  // --- Wired in the game scene ---
  Ref<GameObject> brainGuyGO;
  Ref<UIImage> brainGuyImg;
  std::array<std::string, 5> brainGuySprites;  // 0-3: faces drawn at random; 4: after a tap
  Ref<AnimationPlayer> brainGuyAnim;            // "BrainGuyAnim001" (side 0), "BrainGuyAnim002" (side 1)
  Ref<RectTransform> brainGuyTrans;
  std::array<Ref<GameObject>, 2> brainGuyButtonGO;  // tap areas of side 0 and side 1
  Ref<GameObject> trophyScreenGO;
  Ref<GameObject> hintGO;  // the in-level hint button, hidden at success
  Ref<AudioSource> audioSource;
  std::array<ClipPtr, 1> clip;   // 0: success
  std::array<ClipPtr, 2> clip2;  // 0: trophy, 1: brain guy tap
  Ref<BalloonEndscreen> endscreenScript;
  Ref<UIText> levelText;
  Ref<AnimationPlayer> levelTextAnim;
  Ref<UIText> feedbackText;
  Ref<AnimationPlayer> feedbackAnim;  // "FeedbackTextAnim001" or "FeedbackTextAnim002"
  Ref<ParticleSystem> confettiParticles;
  // The interface groups faded at success: 0 levels button, 1 options button, 2 hint button,
  // 3 skip button, 4 restart button.
  std::array<Ref<AnimationPlayer>, 5> UIAnim;
  Ref<AnimationPlayer> camAnim;

  // --- Set by code ---
  Ref<GameObject> levelScript;
  Ref<GameObject> musicGO;
  int randomBrainGuyInt = 0;
  int randomInt = 0;
  bool useOnceBrainGuy = false;
  bool useOnce = false;

  void onCreate() override;
  void onEnable() override;
  void onFirstActive() override;
  void onPhysicsStep() override;

  void TouchBrainGuy();
  void RestartGame();
  void Success();
  void FeedbackTextFunc();

 private:
  bool brainGuyBegun_ = false;
  Sequence BrainGuyEnum();
  Sequence SuccessEnum();
};

}  // namespace outwit
