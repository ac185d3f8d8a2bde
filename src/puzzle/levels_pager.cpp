/*
 * Turns a page number into an offset of the strip, and keeps the arrows, dots and caption in step
 * with it. Enabling jumps straight to the page of the stored level; NextPage and PrevPage slide
 * there through the same ShowPage, which stores the clamped page before refresh reads it.
 */
#include "puzzle/levels_pager.h"

#include <algorithm>
#include <string>

#include "platform/anim/tween.h"
#include "platform/core/engine.h"
#include "platform/store/store.h"
#include "shared/game_config.h"
#include "shared/store_keys.h"

namespace outwit {

void LevelsPager::onEnable() {
  int level = engine().store().getInt(keys::kLevel);
  if (!engine().facility<GameConfig>().isPlayableLevel(level)) level = 1;
  // With 25 levels a page, level 25 gives page 0 and level 26 page 1; the max guards against
  // dividing by zero.
  ShowPage((level - 1) / std::max(1, levelsPerPage), true);
}

void LevelsPager::ShowPage(int p, bool atOnce) {
  page_ = std::clamp(p, 0, std::max(0, pageCount - 1));
  if (GameObject* s = strip.get()) {
    Vec3 pos = s->localPosition();
    Vec3 to{-static_cast<float>(page_) * pageWidth, pos.y, pos.z};
    if (atOnce) {
      // A slide still running would move the strip away from the position set next.
      Tweens::stopAll(*s);
      s->setLocalPosition(to);
    } else {
      Tweens::moveLocal(*s, to, kSlideSeconds, {.ease = Ease::Out});
    }
  }
  refresh();
}

void LevelsPager::refresh() {
  if (auto* b = prevButton.get()) b->interactable = page_ > 0;
  if (auto* b = nextButton.get()) b->interactable = page_ < pageCount - 1;
  for (std::size_t i = 0; i < dots.size(); ++i) {
    if (auto* d = dots[i].get()) d->color = static_cast<int>(i) == page_ ? dotOn : dotOff;
  }
  if (auto* t = pageText.get()) {
    const int first = page_ * levelsPerPage + 1;
    const int last = std::min(first + levelsPerPage - 1, levelCount);
    t->text = "Levels " + std::to_string(first) + "-" + std::to_string(last);
  }
}

}  // namespace outwit
