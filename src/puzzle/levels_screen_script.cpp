/*
 * Paints the level grid from saved progress and turns a tap on a tile into a scene load. Each
 * LevelChoice sets its tile's marks and has its LevelsStarsScript add to the static starsInt,
 * while LevelsScreenScript colours the tiles, counts the reached ones and writes both counters.
 * The star counter is read 0.1 s later, which leaves tiles created in the same activation time to
 * add theirs. A chosen level travels through the static levelInt to LoadLevel, which stores it
 * before loading.
 */
#include "puzzle/levels_screen_script.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/store.h"
#include "puzzle/ui_outline.h"
#include "shared/feedback.h"
#include "shared/refs.h"

namespace outwit {

void LevelsScreenScript::CheckLevels() {
  Store& store = engine().store();
  // Starts from zero on each call, so a repeated refresh recounts instead of adding up.
  levelsInt = 0;
  for (std::size_t i = 0; i < levelsImg.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    UIImage* img = levelsImg[i].get();
    // The list of buttons may be shorter than the list of images; a tile without a button is still
    // painted and counted.
    Button* button = i < buttons.size() ? buttons[i].get() : nullptr;
    if (store.getInt(keys::levelReached(n)) == 1) {
      ++levelsInt;
      if (img) {
        img->sprite = finishedSprite;
        img->color = greenColor;
      }
      if (button) button->interactable = true;
      const std::string starsKey = keys::levelStars(n);
      const int stars = store.getInt(starsKey);
      // Ratings 1 to 3 keep the green set above.
      if (img && (stars < 1 || stars > 3)) {
        // Rated 0 is a skip; no rating at all (or one no rating has) is a level not finished yet.
        img->color = store.hasKey(starsKey) && stars == 0 ? redColor : blueColor;
      }
    } else {
      if (img) {
        img->sprite = notReachedSprite;
        img->color = blackColor;
      }
      // A locked tile still answers a tap (LevelChoice::SelectLevel), so it stays pressable.
      if (button) button->interactable = true;
    }
  }
  CheckLevelsText();
}

void LevelsScreenScript::CheckLevelsText() {
  if (auto* t = levelText.get()) t->text = std::to_string(levelsInt) + "/" + std::to_string(levelsImg.size());
  startSequence(StarsTextEnum(), "StarsTextEnum");
}

Sequence LevelsScreenScript::StarsTextEnum() {
  co_await seconds(0.1f);
  if (auto* t = starsText.get()) t->text = std::to_string(starsInt.get()) + "/" + std::to_string(3 * levelsImg.size());
  log::line("STARS INT = " + std::to_string(starsInt.get()));
}

void LevelsScreenScript::LoadLevel() {
  engine().store().setInt(keys::kLevel, levelInt);
  engine().loadScene(1);
}

void LevelChoice::onCreate() {
  Store& store = engine().store();
  thisOutline = object().get<UIOutline>();
  const bool reached = store.getInt(keys::levelReached(ID)) == 1;
  if (reached) {
    if (auto* o = thisOutline.get()) o->setEnabled(true);
  }
  const std::string starsKey = keys::levelStars(ID);
  refs::setActive(lockGO, !reached);
  // A skip needs a stored 0, so a reached level with no rating yet gets no skip mark.
  refs::setActive(skippedGO, reached && store.hasKey(starsKey) && store.getInt(starsKey) == 0);
  refs::setActive(currentGO, store.getInt(keys::kLevel) == ID);
  // Dimmed while locked, still readable (4.5:1 on the locked tile).
  if (UIText* t = numberText.get()) t->color.a = reached ? 1.0f : 0.72f;
  if (auto* s = starsScript.get()) s->CheckLevels();
}

void LevelChoice::SelectLevel() {
  if (engine().store().getInt(keys::levelReached(ID)) != 1) {
    // Locked: the tile answers with a shake and a low thud, and nothing loads.
    refs::play(shakeAnim, "LockedShake");
    if (LevelsScreenScript* s = levelsScript.get()) {
      feedback::playOneShot(s->audioSource.get(), s->lockedClip, 0.35f);
    }
    feedback::pulse(engine(), HapticKind::Failure);
    return;
  }
  // Must come before LoadLevel, which takes no argument and stores whatever levelInt holds.
  LevelsScreenScript::levelInt = ID;
  if (auto* s = levelsScript.get()) s->LoadLevel();
}

void LevelsStarsScript::CheckLevels() {
  Store& store = engine().store();
  if (store.getInt(keys::levelReached(levelInt)) != 1) return;
  const int stars = store.getInt(keys::levelStars(levelInt));
  if (stars < 1 || stars > 3) return;  // 0 (skipped) or a value no rating has: nothing shown
  for (int i = 0; i < 3; ++i) {
    GameObject* star = starsGO[static_cast<std::size_t>(i)].get();
    if (!star) continue;
    star->setActive(true);
    // With 2 stars, elements 0 and 1 get the outline and the gold; the third is only activated.
    if (i < stars) {
      if (auto* o = star->get<UIOutline>()) o->setEnabled(true);
      if (auto* g = star->get<Graphic>()) g->color = goldColor;
    }
  }
  // This only ever adds, so calling CheckLevels twice for one tile without zeroing the total would
  // count its stars twice.
  LevelsScreenScript::starsInt += stars;
}

}  // namespace outwit
