/*
 * Turns collider contacts into level progress: a handler compares the tag of the touching object,
 * then solves the level, changes the scene or writes a static flag. Apart from TriggerLv72, whose
 * flag follows entry and exit, a handler checks its instance's latch and the tag together and sets
 * the latch only when both tests pass, so an object with another tag does not use the zone up. The
 * flags are shared state, written here without any call to the level scripts.
 */
#include "toolkit/triggers.h"

#include "platform/audio/audio.h"
#include "platform/physics/physics.h"
#include "shared/flags.h"
#include "shared/refs.h"
#include "shared/solve.h"
#include "toolkit/common.h"
#include "toolkit/level_links.h"

namespace outwit {

namespace {
constexpr const char* kSuccessTag = "Success";
}  // namespace

void TriggerLv8::onTriggerEnter(Collider& other) {
  if (useOnce || !other.object().compareTag(kSuccessTag)) return;
  useOnce = true;
  solveLevel(checkmarkGO);
  if (secondBool) {
    toolkit::setText(sadText.get(), "of course!!");
    refs::setBool(m_animator.get(), "Grounded", true);
    refs::setTrigger(m_animator.get(), "Wave");
  }
  if (rigidBodyBool) toolkit::releaseToPhysics(rb.get());
}

void TriggerLv89::onTriggerEnter(Collider& other) {
  if (useOnce || !other.object().compareTag(kSuccessTag)) return;
  useOnce = true;
  if (part2) {
    refs::setActive(buttonGO, true);
    Level8ScriptFlags::cantSwipe = true;
    // Leaves before solveLevel, so with part2 set this zone alone does not win the level;
    // GoPolice() has to do it.
    return;
  }
  solveLevel(checkmarkGO);
  toolkit::setText(sadText.get(), "Gone!");
  refs::play(m_animator.get());
  toolkit::playClip(audioSource.get(), clip, 0, 0.3f);
}

// Needs a latch of its own, since the zone has already set useOnce by the time it shows the
// button.
void TriggerLv89::GoPolice() {
  if (useOnce2) return;
  useOnce2 = true;
  solveLevel(checkmarkGO);
  toolkit::setText(sadText.get(), "Gone!");
  refs::play(m_animator.get());
  toolkit::playClip(audioSource.get(), clip, 0, 0.25f);
}

void TriggerLv89Part2::onTriggerEnter(Collider& other) {
  if (useOnce || !other.object().compareTag(kSuccessTag)) return;
  useOnce = true;
  refs::setActive(buttonGO, true);
  Level8ScriptFlags::cantSwipe = true;
  refs::setBool(m_animator.get(), "Grounded", true);
  refs::setTrigger(m_animator.get(), "Wave");
}

void TriggerLv49::onTriggerEnter(Collider& other) {
  if (useOnce || !other.object().compareTag(kSuccessTag)) return;
  useOnce = true;
  // Both walls must resolve before re-parenting; the flag and the clip below follow either way.
  if (GameObject* wall1 = wall1GO.get(); wall1 && wall2GO) wall1->setParent(wall2GO.get(), true);
  Level49ScriptPart3Flags::isSet = true;
  toolkit::playClip(audioSource.get(), clip, 0, 0.5f);
}

void TriggerLv72::onTriggerEnter(Collider& other) {
  if (other.object().compareTag(kSuccessTag)) Level72ScriptFlags::isSet = true;
}

void TriggerLv72::onTriggerExit(Collider& other) {
  if (other.object().compareTag(kSuccessTag)) Level72ScriptFlags::isSet = false;
}

void Level61Trigger01::onTriggerEnter(Collider& other) {
  if (useOnce || !other.object().compareTag("Block")) return;
  useOnce = true;
  // Adds instead of assigning, so several zones can each contribute one step.
  Level8ScriptPart4Flags::moveInt += 1;
  toolkit::playClip(audioSource.get(), clip, 0, 0.4f);
}

void OBJTrigger::onTriggerEnter(Collider& other) {
  if (useOnce || !other.object().compareTag("Saw")) return;
  useOnce = true;
  if (!BalloonMainScriptFlags::cantPlay) BalloonMainScriptFlags::gameOver = true;
}

}  // namespace outwit
