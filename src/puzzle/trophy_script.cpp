/*
 * Runs the closing sequence for the first press only, since useOnce stays set.
 */
#include "puzzle/trophy_script.h"

#include "platform/core/log.h"
#include "puzzle/buttons_script.h"

namespace outwit {

void TrophyScript::CloseHint() {
  if (useOnce) return;
  log::line("WORKS!");
  startSequence(CloseEnum(), "CloseEnum");
  ButtonsScript::levelsScreen = false;
  useOnce = true;
}

Sequence TrophyScript::CloseEnum() {
  if (auto* a = hintScreenAnim.get()) a->play("FadeCanvasOut");
  co_await seconds(0.5f);
  // Hidden only after the wait, which gives the fade time to show.
  if (auto* g = hintGO.get()) g->setActive(false);
}

}  // namespace outwit
