#include "puzzle/levels_screen_script.h"

#include "puzzle/ui_outline.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/store.h"

namespace outwit {

void LevelsScreenScript::CheckLevels() {
  Store& store = engine().store();
  levelsInt = 0;
  for (int n = 1; n <= keys::kLevelCount; ++n) {
    const auto i = static_cast<std::size_t>(n - 1);
    UIImage* img = levelsImg[i].get();
    Button* button = buttons[i].get();
    if (store.getInt(keys::levelReached(n)) == 1) {
      ++levelsInt;
      if (img) {
        img->sprite = finishedSprite;
        img->color = greenColor;
      }
      if (button) button->interactable = true;
      if (img && store.getInt(keys::levelStars(n)) == 0) img->color = redColor;
    } else {
      if (img) {
        img->sprite = notReachedSprite;
        img->color = blackColor;
      }
      if (button) button->interactable = false;
    }
  }
  CheckLevelsText();
}

void LevelsScreenScript::CheckLevelsText() {
  if (auto* t = levelText.get()) t->text = std::to_string(levelsInt) + "/100";
  startSequence(StarsTextEnum(), "StarsTextEnum");
}

Sequence LevelsScreenScript::StarsTextEnum() {
  co_await seconds(0.1f);
  if (auto* t = starsText.get()) t->text = std::to_string(starsInt.get()) + "/300";
  log::line("STARS INT = " + std::to_string(starsInt.get()));
}

void LevelsScreenScript::LoadLevel() {
  engine().store().setInt(keys::kLevel, levelInt);
  engine().loadScene(1);
}

void LevelChoice::onCreate() {
  thisOutline = object().get<UIOutline>();
  if (engine().store().getInt(keys::levelReached(ID)) == 1) {
    if (auto* o = thisOutline.get()) o->setEnabled(true);
  }
  if (auto* s = starsScript.get()) s->CheckLevels();
}

void LevelChoice::SelectLevel() {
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
    if (i < stars) {
      if (auto* o = star->get<UIOutline>()) o->setEnabled(true);
      if (auto* g = star->get<Graphic>()) g->color = goldColor;
    }
  }
  LevelsScreenScript::starsInt += stars;
}

}  // namespace outwit
