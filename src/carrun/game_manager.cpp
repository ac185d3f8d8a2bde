/*
 * Runs a level from the landing to the results as a set of timed sequences. Creation resets the
 * run's state and fills in the level texts, then the car is dropped. Pressing the play button
 * fades the menu and releasing it marks the game as started. Completing the level saves the
 * progress first and only then shows the stars, and the next-level button reloads the scene, which
 * reads the new level from the store.
 */
#include "carrun/game_manager.h"

#include <string>

#include "carrun/carrun_keys.h"
#include "carrun/coins.h"
#include "platform/anim/tween.h"
#include "platform/core/engine.h"
#include "platform/store/store.h"
#include "shared/feedback.h"
#include "shared/refs.h"
#include "shared/store_keys.h"

namespace outwit {

void GameManager::onCreate() {
  starCount = 0;
  useOnce = false;
  gameStarted = false;
  gameFinished = false;
  gameOver = false;
  engine().setTimeScale(kTimeScale);
  refs::play(camAnim, "CameraStartAnim001");

  Store& store = engine().store();
  // A save without a level (a fresh one, or one just wiped by the replay button) starts at
  // level 1: the run has no level 0 to show.
  int level = store.getInt(carrun::kLevel);
  if (level < 1) {
    level = 1;
    store.setInt(carrun::kLevel, level);
  }
  level_ = level;
  if (auto* t = levelText.get()) t->text = "Level " + std::to_string(level);
  if (auto* t = currentLevelText.get()) t->text = std::to_string(level);
  if (auto* t = endLevelText.get()) t->text = std::to_string(keys::saturatingAdd(level));
}

void GameManager::onFirstActive() {
  // The landing sequence starts once the whole scene is made (the terrain it raises comes after
  // this component), before the first frame.
  startSequence(LandingEnum(), "LandingEnum");
}

// The landing goes by the clock, not by contact: the car is released at 0.25 s, and dust, squash
// and thud follow at 0.5 s. Changing the car's starting height without these waits would put the
// effects out of step with the touchdown.
Sequence GameManager::LandingEnum() {
  refs::play(terrainAnim001, "TerrainUpAnim000");
  co_await seconds(0.25f);
  if (auto* rb = carRB.get()) {
    rb->setUseGravity(true);
    rb->setKinematic(false);
  }
  co_await seconds(0.25f);
  if (auto* p = particles.get()) p->play();
  refs::play(carScaleAnim);
  if (!clips.empty()) feedback::playOneShot(audioSource.get(), clips[0], 0.2f);
}

void GameManager::PlayButtonDown() {
  if (useOnce) return;
  startSequence(MenuOutEnum(), "MenuOutEnum");
  refs::play(levelTextAnim, "LevelTextAnimUp001");
}

Sequence GameManager::MenuOutEnum() {
  cantPlay = false;
  useOnce = true;
  refs::play(progressAnim, "FadeCanvasIn");
  refs::play(optionsAnim, "FadeCanvasOut");
  refs::play(titleAnim, "FadeCanvasOut");
  refs::play(carsAnim, "FadeCanvasOut");
  refs::play(slicersAnim, "FadeCanvasOut");
  refs::play(textAnim, "FadeCanvasOut");
  refs::play(tutorialHandAnim001, "HandAnim001");
  refs::play(tutorialHandAnim002, "HandAnim002");
  refs::play(tutorialHandAnim003, "FadeCanvasIn");
  // Waits for the fades before switching the objects off; doing it at once would make them vanish.
  co_await seconds(0.5f);
  refs::setActive(optionsGO, false);
  refs::setActive(titleGO, false);
  refs::setActive(carsGO, false);
  refs::setActive(slicersGO, false);
}

void GameManager::PlayButtonUp() {
  // The first release starts the run and swaps the two play buttons; later releases are ignored.
  if (gameStarted) return;
  gameStarted = true;
  refs::setActive(playerButtonGO2, true);
  refs::setActive(playerButtonGO, false);
}

void GameManager::LevelCompleteFunc() { startSequence(LevelCompleteEnum(), "LevelCompleteEnum"); }

void GameManager::playStarClip(std::size_t i, float volume) {
  // A missing clip is skipped, so a shorter list only costs the sound.
  if (i >= starClips.size()) return;
  // The pitch is set only when the sound will play (the sound switch is on).
  if (engine().store().getInt(keys::kMute) == 0) {
    if (auto* a = audioSource.get()) a->setPitch(pitchFloat);
  }
  feedback::playOneShot(audioSource.get(), starClips[i], volume);
}

Sequence GameManager::LevelCompleteEnum() {
  completed_ = true;
  Store& store = engine().store();
  // Everything is stored before the first wait, so leaving during the results loses nothing. With
  // 40 coins, 6 picked up and level 3, the store holds 46 and level 4 straight away.
  store.setInt(carrun::kCoins, keys::saturatingAdd(store.getInt(carrun::kCoins), CoinCountScript::coinAddInt));
  store.setInt(carrun::kLevel, keys::saturatingAdd(store.getInt(carrun::kLevel)));
  // Marks the layout as no longer stored, so the finished level's obstacles are not taken for the
  // next one.
  store.setInt(carrun::kLevelObstacles, 0);
  int colors = store.getInt(carrun::kLevelColors) + 1;
  // The theme goes round from 6 to 0, and a negative stored value also ends up at 0.
  if (colors >= carrun::kColorCount || colors < 0) colors = 0;
  store.setInt(carrun::kLevelColors, colors);
  if (auto* t = bankedText.get()) t->text = "+" + std::to_string(CoinCountScript::coinAddInt.get());
  co_await seconds(1.5f);

  refs::play(knifeAnim, "FadeCanvasOut");
  refs::play(knifeAnim2, "FadeCanvasOut");
  refs::play(levelTextAnim, "FadeCanvasOut");
  refs::play(coinImgAnim, "FadeCanvasOut");
  refs::play(progressAnim, "FadeCanvasOut");
  refs::setActive(endLevelScreenGO, true);
  refs::play(endLevelScreenAnim, "FadeCanvasIn");
  co_await seconds(0.5f);

  // Stars follow the coins picked up: one, two, and three or more. The waits between them run even
  // when a star is not earned, so with one coin the panel still takes its full time.
  if (starCount >= 1) {
    feedback::pulse(engine(), HapticKind::MediumImpact);
    if (auto* s = starImgs[0].get()) s->color = starColor;
    refs::play(starAnims[0]);
    starsShown_ = 1;
    playStarClip(0, 0.3f);
  }
  co_await seconds(0.5f);
  if (starCount >= 2) {
    if (auto* s = starImgs[1].get()) s->color = starColor;
    refs::play(starAnims[1]);
    starsShown_ = 2;
    feedback::pulse(engine(), HapticKind::MediumImpact);
    playStarClip(1, 0.5f);
  }
  co_await seconds(0.5f);
  if (starCount >= 3) {
    feedback::pulse(engine(), HapticKind::MediumImpact);
    if (auto* s = starImgs[2].get()) s->color = starColor;
    refs::play(starAnims[2]);
    starsShown_ = 3;
    playStarClip(2, 0.7f);
    // The third star adds a success pulse and the fanfare on top of its own sound.
    feedback::pulse(engine(), HapticKind::Success);
    playStarClip(3, 0.35f);
  }
  refs::play(nextTextAnim, "FadeCanvasIn");
  // The button appears only now, after waits of 1.5 + 0.5 + 0.5 + 0.5 = 3 seconds, so the next
  // level cannot be started from it while stars are still being shown.
  refs::setActive(nextLevelGO, true);
  refs::play(nextLevelAnim, "FadeCanvasIn");
}

void GameManager::NextLevel() {
  if (useOnce2) return;
  // Set before the sequence starts, so a second tap cannot load the scene twice.
  useOnce2 = true;
  startSequence(NextLevelEnum(), "NextLevelEnum");
}

Sequence GameManager::NextLevelEnum() {
  refs::play(nextTextAnim, "FadeCanvasOut");
  refs::play(circleAnim003, "SlideRightUI");
  refs::play(yAnim003, "FadeCanvasIn");
  if (auto* b = bgImg003.get()) Tweens::fadeColor(*b, greenColor01, 0.5f);
  if (auto* b = bgImg033.get()) Tweens::fadeColor(*b, greenColor02, 0.5f);
  // Gives the half-second colour fades time to finish before the scene is replaced.
  co_await seconds(0.5f);
  engine().loadScene(1);
}

}  // namespace outwit
