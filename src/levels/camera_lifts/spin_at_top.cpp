/*
 * Turns objectRot in each physics step and lets a press held long enough solve the level. HoldDown
 * and HoldUp set the state and speed that onPhysicsStep reads. A release locks out presses until
 * SpinDownEnum has ended, so no new hold overlaps the slowing spin.
 */
#include "levels/camera_lifts/spin_at_top.h"

#include "levels/camera_lifts/camera_lifts.h"
#include "platform/core/engine.h"
#include "shared/flags.h"
#include "shared/refs.h"
#include "shared/solve.h"
#include "toolkit/common.h"

namespace outwit {

void Level1ScriptPart5::HoldDown() {
  if (cantClick || !Level53ScriptPart3::isSet) return;
  holdBool = true;
  speed = kStartSpeed;
}

void Level1ScriptPart5::HoldUp() {
  if (cantClick || !Level53ScriptPart3::isSet) return;
  holdBool = false;
  startTime = 0;
  cantClick = true;
  useOnce2 = useOnce3 = useOnce4 = false;
  speed = kSpinDownSpeed;
  startSequence(SpinDownEnum(), "SpinDownEnum");
}

Sequence Level1ScriptPart5::SpinDownEnum() {
  co_await seconds(kSpinDownSeconds);
  speed = 0;
  cantClick = false;
}

void Level1ScriptPart5::onPhysicsStep() {
  if (BalloonMainScriptFlags::gameFinished) return;  // the building stops
  if (GameObject* o = objectRot.get()) o->rotate({0, -speed * engine().deltaTime(), 0}, Space::Self);
  if (!holdBool) return;
  startTime += kStep;
  if (startTime >= holdTime && !useOnce) {
    useOnce = true;
    refs::setActive(jewelGO, true);
    toolkit::playClip(audioSource.get(), clip, 0, kVolume);
    solveLevel(checkmarkGO);
  }
  // startTime grows by 0.03 a step, so the first stage comes at step 67 (2.01). The flags let a
  // stage act once a hold; without useOnce3 the speed would triple at every step of its range.
  if (startTime >= 2 && startTime <= 3) {
    if (!useOnce2) {
      useOnce2 = true;
      speed = 150;
    }
  } else if (startTime >= 3 && startTime <= 4) {
    if (!useOnce3) {
      useOnce3 = true;
      speed *= 3;
    }
  } else if (startTime >= 4 && startTime <= 5) {
    if (!useOnce4) {
      useOnce4 = true;
      speed *= 4;
    }
  }
}

}  // namespace outwit
