/*
 * Counts a bean on its first contact with a trigger tagged "Out", raising the counter that part2
 * selects; Level21Script compares its own with kBeansToSolve every physics step.
 */
#include "levels/turntables/hit_floor.h"

#include "platform/audio/audio.h"
#include "platform/physics/colliders.h"
#include "toolkit/common.h"

namespace outwit {

void HitFloor::onTriggerEnter(Collider& other) {
  if (useOnce || !other.object().compareTag("Out")) return;
  useOnce = true;
  toolkit::playClip(audioSource.get(), clip, 0, kLandVolume);
  toolkit::pulse(engine(), HapticKind::LightImpact);
  if (part2) {
    Level21ScriptPart2Flags::beansInt += 1;
  } else {
    Level21ScriptFlags::beansInt += 1;
  }
}

}  // namespace outwit
