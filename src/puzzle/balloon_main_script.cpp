/*
 * Runs one level from scene load to the end screen. Creation clears the class-wide flags and
 * settles the stored level first, since the trophy check and the caption read it back. The physics
 * step then watches gameFinished, which a level template sets, and starts the success sequence,
 * which ends in LevelComplete. Beside it a loop shows the brain guy until the level is won. On
 * some levels a tap on him or on restart is itself the answer, passed on through levelScript.
 */
#include "puzzle/balloon_main_script.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/store.h"
#include "puzzle/balloon_endscreen.h"
#include "puzzle/buttons_script.h"
#include "puzzle/levels_screen_script.h"
#include "shared/feedback.h"
#include "shared/flags.h"
#include "shared/frame_answer.h"
#include "shared/game_config.h"
#include "shared/music.h"
#include "shared/refs.h"
#include "shared/store_keys.h"

namespace outwit {

void BalloonMainScript::onCreate() {
  Store& store = engine().store();
  LevelsScreenScript::starsInt = 0;
  // The brain guy cycle starts with the component's on-enable, right after this (a sequence needs
  // a live component); its first step waits 10 s.

  // A lost key reads 0 and means level 1. Any other value no level has (a foreign or damaged
  // store) also starts level 1; the one after the last level is the trophy's, handled below.
  const GameConfig& config = engine().facility<GameConfig>();
  int level = store.getInt(keys::kLevel);
  // The trophy level passes although it is not playable, so that the branch below can still see
  // it.
  if (level == 0 || (!config.isPlayableLevel(level) && level != config.trophyLevel())) {
    store.setInt(keys::kLevel, 1);
  }

  addClothBool = false;
  gameStarted = false;
  gameFinished = false;
  gameOver = false;
  cantPlay = false;
  ButtonsScript::levelsScreen = false;

  // Level 1 is written back before the caption is built, which therefore reads "Level 1".
  // levelsScreen has to be set after the reset above, or templates would take input under the
  // trophy.
  if (store.getInt(keys::kLevel) == config.trophyLevel()) {
    store.setInt(keys::kLevel, 1);
    refs::setActive(trophyScreenGO, true);
    ButtonsScript::levelsScreen = true;
    feedback::playOneShot(audioSource.get(), clip2[0], 0.35f);
  }

  if (auto* t = levelText.get()) t->text = "Level " + std::to_string(store.getInt(keys::kLevel));

  if (!musicBool) {
    musicBool = true;
    if (DontDeleteMusic* music = findMusic(engine())) {
      musicGO = &music->object();
      if (auto* src = music->object().get<AudioSource>()) src->play();
    }
  }
}

void BalloonMainScript::onEnable() {
  if (brainGuyBegun_) return;
  brainGuyBegun_ = true;
  startSequence(BrainGuyEnum(), "BrainGuyEnum");
}

void BalloonMainScript::onFirstActive() {
  useOnceBrainGuy = false;
  if (Level92ScriptPart5Flags::hintBool || Level88ScriptFlags::hintBool) levelScript = findLevelScript(engine());
}

void BalloonMainScript::onPhysicsStep() {
  // gameFinished stays true for the rest of the level, so without useOnce every physics step would
  // start the success sequence again.
  if (gameFinished && !useOnce) {
    useOnce = true;
    Success();
  }
}

Sequence BalloonMainScript::BrainGuyEnum() {
  for (;;) {
    co_await seconds(10.0f);
    if (!gameFinished) {
      refs::setActive(brainGuyGO, true);
      randomBrainGuyInt = engine().random().range(0, 2);
      // The side is copied because randomBrainGuyInt is drawn again for the face. Side 1 plays
      // "BrainGuyAnim002" and opens tap area 1; the face draw gives 0 to 3, leaving 4 for the
      // tapped look.
      const int side = randomBrainGuyInt;
      if (auto* t = brainGuyTrans.get()) t->object().setPosition({0, 0, 0});
      refs::play(brainGuyAnim, side == 1 ? "BrainGuyAnim002" : "BrainGuyAnim001");
      refs::setActive(brainGuyButtonGO[static_cast<std::size_t>(side)], true);
      randomBrainGuyInt = engine().random().range(0, 4);
      if (auto* img = brainGuyImg.get()) img->sprite = brainGuySprites[static_cast<std::size_t>(randomBrainGuyInt)];
    }
    co_await seconds(2.0f);
    refs::setActive(brainGuyButtonGO[0], false);
    refs::setActive(brainGuyButtonGO[1], false);
    refs::setActive(brainGuyGO, false);
  }
}

void BalloonMainScript::TouchBrainGuy() {
  if (useOnceBrainGuy) return;
  log::line("TOUCH");
  feedback::playOneShot(audioSource.get(), clip2[1], 0.35f);
  if (Level88ScriptFlags::hintBool) {
    finishThroughFrame(levelScript.get());
    useOnceBrainGuy = true;
  }
  if (auto* img = brainGuyImg.get()) img->sprite = brainGuySprites[4];
}

void BalloonMainScript::RestartGame() {
  if (Level92ScriptPart5Flags::hintBool) {
    finishThroughFrame(levelScript.get());
    return;
  }
  // Ignored after success, so a reload cannot cut off the sequence before LevelComplete has stored
  // the progress.
  if (!gameFinished) engine().loadScene(1);
}

void BalloonMainScript::Success() {
  cantPlay = true;
  feedback::pulse(engine(), HapticKind::Success);
  refs::setActive(hintGO, false);
  startSequence(SuccessEnum(), "SuccessEnum");
}

Sequence BalloonMainScript::SuccessEnum() {
  feedback::playOneShot(audioSource.get(), clip[0], 0.5f);
  FeedbackTextFunc();
  refs::play(levelTextAnim, "FadeCanvasOut");
  // A group stays when the level loaded is answered through it.
  const bool keep[5] = {Level92ScriptPart4Flags::hintBool, Level92ScriptPart3Flags::hintBool, Level92ScriptPart2Flags::hintBool,
                        Level8ScriptPart3Flags::hintBool, Level92ScriptPart5Flags::hintBool};
  // keep follows the order of UIAnim: with Level92ScriptPart4Flags::hintBool raised, entry 0, the
  // levels button, stays and the others fade.
  for (std::size_t i = 0; i < UIAnim.size(); ++i) {
    if (!keep[i]) refs::play(UIAnim[i], "FadeCanvasOut");
  }
  if (auto* c = confettiParticles.get()) c->play();
  refs::play(camAnim, "CameraSuccess");
  co_await seconds(1.5f);
  if (auto* end = endscreenScript.get()) end->LevelComplete();
}

void BalloonMainScript::FeedbackTextFunc() {
  randomInt = engine().random().range(0, 2);
  refs::play(feedbackAnim, randomInt == 1 ? "FeedbackTextAnim002" : "FeedbackTextAnim001");
  // randomInt is reused: first the animation (0 or 1), then the praise word (0 to 14).
  randomInt = engine().random().range(0, static_cast<int>(kPraise.size()));
  if (auto* t = feedbackText.get()) t->text = kPraise[static_cast<std::size_t>(randomInt)];
}

}  // namespace outwit
