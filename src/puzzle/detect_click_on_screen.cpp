/*
 * Restarts the tap effect on a press during play and keeps its image at the pointer.
 */
#include "puzzle/detect_click_on_screen.h"

#include "platform/core/engine.h"
#include "puzzle/balloon_main_script.h"
#include "puzzle/buttons_script.h"

namespace outwit {

void DetectClickOnScreen::onPhysicsStep() {
  AnimationPlayer* a = anim.get();
  if (!a) return;
  const InputState& in = engine().inputState();
  if (in.pointerPressed && !BalloonMainScript::gameFinished && !ButtonsScript::levelsScreen) {
    a->stop();
    a->play();
  }
  // Outside the press check, so the image follows a moving pointer until the clip ends.
  if (a->isPlaying()) {
    if (auto* img = image.get()) {
      Vec3 p = img->localPosition();
      img->setLocalPosition({in.pointerPosition.x, in.pointerPosition.y, p.z});
    }
  }
}

}  // namespace outwit
