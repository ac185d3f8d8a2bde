/*
 * Polls the device's motion input every frame and fires each script's effect once. The two base
 * classes hold the test and the useOnce latch, while subclasses supply fire(). The latch is set
 * before fire() runs and is not cleared here.
 */
#include "levels/device_motion/device_motion.h"

#include "platform/anim/player.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/haptics/haptics.h"
#include "platform/physics/rigid_body.h"
#include "shared/refs.h"
#include "shared/solve.h"
#include "toolkit/common.h"

namespace outwit {

void ShakeScript::onFrame() {
  accelerationDir = engine().inputState().acceleration;
  // The squared length is compared with 5: a phone at rest reads about 1 and does not fire, while
  // (2, 1, 0) gives 5 and does.
  if (useOnce || !device_motion::isShake(accelerationDir)) return;
  useOnce = true;
  fire();
}

void Level80Script::fire() {
  toolkit::playClip(audioSource.get(), clip, 0, 0.5f);
  refs::stop(anim.get());
  toolkit::releaseToPhysics(rb.get());
  refs::play(anim2);
}

void Level86Script::fire() {
  toolkit::playClip(audioSource.get(), clip, 0, 0.5f);
  refs::setActive(thisGO2, false);
  refs::setActive(thisGO, true);
  solveLevel(checkmarkGO);
}

void Level87Script::fire() {
  solveLevel(checkmarkGO);
  for (auto& body : rb) toolkit::releaseToPhysics(body.get());
  toolkit::pulse(engine(), HapticKind::HeavyImpact);
}

void OrientationScript::onFrame() {
  // Tests the current pose, not a change of pose, so a phone already held that way fires on the
  // first frame.
  if (useOnce || engine().inputState().orientation != wanted()) return;
  useOnce = true;
  fire();
}

void Level81Script::fire() { solveLevel(checkmarkGO); }

void Level84Script::fire() {
  toolkit::setText(txt.get(), "Must go down!");
  refs::play(anim);
  toolkit::releaseToPhysics(rb.get());
  solveLevel(checkmarkGO);
  refs::stop(anim2.get());
}

void Level84ScriptPart2::fire() { solveLevel(checkmarkGO); }

void Level84ScriptPart3::fire() { refs::play(anim); }

}  // namespace outwit
