/*
 * Turns fingers held on objects into a solved level or a merge. The snowman's press and release
 * only set state, and the physics step turns it, adds up the hold and raises the speed. The
 * two-finger scripts share one count, and each supplies its own bothHeld().
 */
#include "levels/hold_fingers/hold_fingers.h"

#include "platform/anim/player.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "shared/flags.h"
#include "shared/refs.h"
#include "shared/solve.h"
#include "toolkit/common.h"

namespace outwit {

// --- Level1ScriptPart4 ---

void Level1ScriptPart4::HoldDown() {
  if (cantClick || levelInputBlocked()) return;
  markStarted();
  holdBool = true;
  speed = 50;
}

void Level1ScriptPart4::HoldUp() {
  // A finger lifted after the melt leaves the snowman spinning.
  if (cantClick || !holdBool || BalloonMainScriptFlags::gameFinished) return;
  holdBool = false;
  startTime = 0;
  // Blocks a new hold during the spin-down, whose last step would otherwise set that hold's speed
  // to 0.
  cantClick = true;
  useOnce2 = useOnce3 = useOnce4 = useOnce5 = false;
  startSequence(SpinDownEnum(), "SpinDown");
}

Sequence Level1ScriptPart4::SpinDownEnum() {
  speed = 25;
  co_await seconds(kSpinDownSeconds);
  speed = 0;
  cantClick = false;
}

void Level1ScriptPart4::onPhysicsStep() {
  // Turns before the hold test, so the spin-down still shows after the finger is up.
  if (GameObject* o = objectRot.get()) o->rotate({0, -speed * engine().time().smoothDeltaTime, 0});
  if (!holdBool) return;
  startTime += kStep;
  if (startTime >= holdTime && !useOnce) {
    useOnce = true;
    refs::play(snowmanAnim);
    solveLevel(checkmarkGO);
  }
  if (startTime >= 2 && startTime <= 3) {
    if (!useOnce2) {
      useOnce2 = true;
      speed = 150;
    }
  } else if (startTime >= 3 && startTime <= 4) {
    if (!useOnce3) {
      useOnce3 = true;
      // Multiplies the current speed, 150 to 450 here and then to 1800, so each stage's flag must
      // let it run once per hold and not at every step.
      speed *= 3;
    }
  } else if (startTime >= 4 && startTime <= 5) {
    if (!useOnce4) {
      useOnce4 = true;
      speed *= 4;
    }
  }
}

// --- Two fingers ---

void TwoFingerScript::press() {
  if (ignoresPresses() || levelInputBlocked()) return;
  markStarted();
  const int before = successInt;
  successInt += 1;
  // The first press finds 0 and the second finds 1, provided no release came between them.
  if (before == 1) bothHeld();
}

void Level3ScriptPart3::bothHeld() {
  for (auto& a : anim) refs::play(a);
  solveLevel(checkmarkGO);
  toolkit::playClip(audioSource.get(), clip, 0, 0.5f);
}

void Level3ScriptPart4::bothHeld() {
  if (useOnce) return;
  // Set before the sequence starts, so ignoresPresses() already refuses presses during the merge.
  useOnce = true;
  startSequence(MergeEnum(), "MergeEnum");
}

Sequence Level3ScriptPart4::MergeEnum() {
  refs::setActive(buttonGO, false);
  for (auto& a : loveAnim) refs::play(a);
  co_await seconds(kMergeSeconds);
  toolkit::playClip(audioSource.get(), clip, 0, 0.5f);
  refs::setActive(loveGO, false);
  refs::setActive(loveGO2, true);
}

}  // namespace outwit
