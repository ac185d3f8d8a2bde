/*
 * Runs two tap puzzles on one shared state. The first tap on a visible tree raises treeInt and
 * swaps its snowy object for the green one; the third count sets canMove, which lets onPhysicsStep
 * slide the landscape. Tree4 then either counts its own taps in touchInt (Level8ScriptPart2) or
 * re-arms the first tree for a last tap (Level8ScriptPart5).
 */
#include "levels/turntables/hidden_trees.h"

#include "levels/turntables/turntables.h"
#include "platform/anim/player.h"
#include "platform/audio/audio.h"
#include "shared/flags.h"
#include "shared/refs.h"
#include "shared/solve.h"
#include "toolkit/common.h"

namespace outwit {

// ---------------------------------------------------------------- the swipe

void HiddenTrees::onPhysicsStep() {
  if (levelInputBlocked() || !canMove) return;
  const auto dx = turntables::swipeX(engine(), fingerID);
  // This asks whether there was a swipe, not how far it went: a movement of 0 pixels sideways
  // still marks the level as started. At the default touchSpeed, 100 pixels slide the landscape
  // 0.5 units.
  if (!dx) return;
  markStarted();
  if (GameObject* pool = EZPOOL.get()) pool->translate({*dx * touchSpeed, 0, 0}, Space::World);
}

void HiddenTrees::turnGreen(std::size_t i) {
  refs::setActive(trees[i], true);
  refs::setActive(snowTress[i], false);
}

void HiddenTrees::turnSnowy(std::size_t i) {
  refs::setActive(trees[i], false);
  refs::setActive(snowTress[i], true);
}

// ---------------------------------------------------------------- level 27: tap the hidden tree three times

void Level8ScriptPart2::Tree1() { visibleTree(useOnce, 0, HapticKind::HeavyImpact); }
void Level8ScriptPart2::Tree2() { visibleTree(useOnce2, 1, HapticKind::LightImpact); }
void Level8ScriptPart2::Tree3() { visibleTree(useOnce3, 2, HapticKind::HeavyImpact); }

// `once` refers to the calling tree's own flag, so setting it here shuts out that tree's later
// taps.
void Level8ScriptPart2::visibleTree(bool& once, std::size_t i, HapticKind kind) {
  if (once) return;
  once = true;
  treeInt += 1;
  turnGreen(i);
  toolkit::playClip(audioSource.get(), clip, 0, kTreeVolume);
  toolkit::pulse(engine(), kind);
  refs::play(treeAnims[i]);
  if (treeInt == 3) canMove = true;
}

void Level8ScriptPart2::Tree4() {
  // useOnce4 is the lock; after the third tap the tree is green for good.
  if (useOnce4 || touchInt >= kTapsToSolve) return;
  useOnce4 = true;
  treeInt += 1;
  touchInt += 1;
  if (touchInt == 1) {
    refs::play(treeAnims[3], "ShakeTreeAnim003");
    toolkit::playClip(audioSource.get(), clip, 0, kTreeVolume);
    toolkit::pulse(engine(), HapticKind::LightImpact);
  } else if (touchInt == 2) {
    refs::play(treeAnims[3], "ShakeTreeAnim004");
    toolkit::playClip(audioSource.get(), clip, 0, kTreeVolume);
    toolkit::pulse(engine(), HapticKind::LightImpact);
  } else {
    turnGreen(3);
    solveLevel(checkmarkGO);
    toolkit::pulse(engine(), HapticKind::HeavyImpact);
  }
  // The third tap starts the timer too, but touchInt is then 3, so clearing the lock does not open
  // the tree again.
  startSequence(UnlockEnum(), "UnlockEnum");
}

Sequence Level8ScriptPart2::UnlockEnum() {
  co_await seconds(kLockSeconds);
  useOnce4 = false;
}

// ---------------------------------------------------------------- level 69: all the trees, the first one twice

void Level8ScriptPart5::Tree1() {
  // Tree4 clears this flag, so the body can run twice; that is why this tree, unlike the other
  // two, also tests for the solving count.
  if (useOnce) return;
  useOnce = true;
  treeInt += 1;
  turnGreen(0);
  toolkit::playClip(audioSource.get(), clip, 0, kTreeVolume);
  toolkit::pulse(engine(), HapticKind::MediumImpact);
  refs::play(treeAnims[0]);
  if (treeInt == kTreesToSolve) {
    solveLevel(checkmarkGO);
  } else if (treeInt == 3) {
    canMove = true;
  }
}

void Level8ScriptPart5::Tree2() { visibleTree(useOnce2, 1); }
void Level8ScriptPart5::Tree3() { visibleTree(useOnce3, 2); }

void Level8ScriptPart5::visibleTree(bool& once, std::size_t i) {
  if (once) return;
  once = true;
  treeInt += 1;
  turnGreen(i);
  toolkit::playClip(audioSource.get(), clip, 0, kTreeVolume);
  toolkit::pulse(engine(), HapticKind::MediumImpact);
  refs::play(treeAnims[i]);
  if (treeInt == 3) canMove = true;
}

void Level8ScriptPart5::Tree4() {
  if (useOnce4) return;
  useOnce4 = true;
  // The count before this tap decides: at 3 the first tree goes back to snow, treeInt becomes 4,
  // and tapping that tree again makes 5, which is kTreesToSolve.
  const int before = treeInt;
  treeInt += 1;
  if (before == 3) {
    refs::play(treeAnims[3]);
    turnSnowy(0);
    turnGreen(3);
    useOnce = false;  // the first tree can be tapped again
    toolkit::playClip(audioSource.get(), clip, 0, kTreeVolume);
  }
  toolkit::pulse(engine(), HapticKind::MediumImpact);
}

}  // namespace outwit
