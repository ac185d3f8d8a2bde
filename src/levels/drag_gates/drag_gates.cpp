/*
 * Holds back a level's next action until a condition is met. The colour switch steps colourIndex()
 * and fades the ball to match, while waitBool drops presses that come too soon. The split waits
 * for both the completed check and matInt 1. The swiped object follows the first touch until it
 * arrives, and then its drag script is enabled.
 */
#include "levels/drag_gates/drag_gates.h"

#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/physics/colliders.h"
#include "platform/render/effects.h"
#include "platform/render/material.h"
#include "platform/ui/event_system.h"
#include "shared/flags.h"
#include "shared/refs.h"
#include "toolkit/common.h"
#include "toolkit/drag.h"
#include "toolkit/success_checks.h"

namespace outwit {

// --- The colour switch (both ball levels) ---

void ColourSwitchBall::onFirstActive() {
  if (mat) mat->color = redColor;
  colourIndex() = 0;
  fadeBall(redColor);
}

void ColourSwitchBall::ClickButton() {
  if (waitBool) return;
  startSequence(PressEnum(), "PressEnum");
}

Sequence ColourSwitchBall::PressEnum() {
  waitBool = true;
  AnimationPlayer* anim = buttonAnim.get();
  if (refs::isPlaying(anim)) refs::stop(anim);
  refs::play(anim);

  // The index wraps at 2, so from 0 the presses give 1, 0, 1: secondColor(), redColor,
  // secondColor().
  colourIndex() += 1;
  if (colourIndex() == 2) {
    colourIndex() = 0;
    fadeBall(redColor);
  } else if (colourIndex() == 1) {
    fadeBall(secondColor());
  }

  toolkit::playClip(audioSource.get(), clip, 0, 0.4f);
  toolkit::pulse(engine(), HapticKind::MediumImpact);

  co_await seconds(kLockSeconds);
  // mat goes to redColor whichever colour the ball took. The lock opens as this fade starts, not
  // when it ends, so an older fade is stopped first to keep two from writing the same material.
  stopSequence("FadeSwitch");
  startSequence(FadeEnum(mat, redColor), "FadeSwitch");
  waitBool = false;
}

void ColourSwitchBall::fadeBall(Color to) {
  // A new fade of the ball replaces one still running.
  stopSequence("FadeBall");
  startSequence(FadeEnum(ballMat, to), "FadeBall");
}

// Starts from the colour of the moment, so a fade that replaces another goes on without a jump.
// The last step uses exactly 1, because t can overshoot, and so lands on the target colour.
Sequence ColourSwitchBall::FadeEnum(std::shared_ptr<Material> m, Color to) {
  if (!m) co_return;
  const Color from = m->color;
  float t = 0;
  while (t < kFadeSeconds) {
    co_await nextFrame();
    t += engine().deltaTime();
    m->color = lerp(from, to, t < kFadeSeconds ? t / kFadeSeconds : 1.0f);
  }
}

void Level3Script::onPhysicsStep() {
  if (!CheckSuccessLv3::completeBool || useOnce || matInt != 1) return;
  useOnce = true;
  if (SphereCollider* c = thisCol.get()) c->setEnabled(false);
  if (GameObject* pieces = splitGO.get()) {
    pieces->setActive(true);
    // The pieces stay where they are in the world and fall apart on their own.
    pieces->setParent(nullptr, true);
  }
  refs::setActive(mainGO, false);
}

// --- Swipe, then drag ---

void Level11ScriptPart2::onPhysicsStep() {
  if (BalloonMainScriptFlags::gameFinished || ButtonsScriptFlags::levelsScreen || cantSwipe) return;
  GameObject* moved = parentTrans.get();
  if (!moved) return;

  const InputState& in = engine().inputState();
  if (!in.touches.empty() && in.touches.front().phase == TouchPhase::Moved &&
      !engine().facility<EventSystem>().isPointerOverWidget(fingerID)) {
    markStarted();
    moved->translate({0, in.touches.front().delta.y * touchSpeed, 0}, Space::World);
  }

  // Tested with or without a touch. The object may overshoot kArrivedY in one step; the snap to
  // kRestY below settles it, and cantSwipe keeps later swipes from moving it again.
  if (moved->position().y <= kArrivedY) {
    if (ParticleSystem* p = particles.get()) p->play();
    cantSwipe = true;
    if (DragObject* d = dragScript.get()) d->setEnabled(true);
    toolkit::playClip(audioSource.get(), clip, 0, 0.2f);
    moved->setPosition({0, kRestY, 0});
  }
}

}  // namespace outwit
