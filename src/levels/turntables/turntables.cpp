#include "levels/turntables/turntables.h"

#include "platform/anim/player.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/event_system.h"
#include "shared/refs.h"
#include "shared/solve.h"
#include "toolkit/common.h"

namespace outwit {

namespace turntables {

std::optional<float> swipeX(Engine& e, int fingerID, bool interfaceBlocks) {
  const InputState& in = e.inputState();
  if (in.touches.empty()) return std::nullopt;
  const Touch& touch = in.touches.front();
  if (touch.phase != TouchPhase::Moved) return std::nullopt;
  if (interfaceBlocks && e.facility<EventSystem>().isPointerOverWidget(fingerID)) return std::nullopt;
  return touch.delta.x;
}

void turnAbout(GameObject* pool, Vec3 worldAxis, float degrees) {
  if (pool) pool->rotate(worldAxis * degrees, Space::World);
}

}  // namespace turntables

// ---------------------------------------------------------------- the turntable

void Level8Script::onFirstActive() { cantSwipe = false; }

void Level8Script::onPhysicsStep() {
  if (levelInputBlocked() || cantSwipe) return;
  const auto dx = turntables::swipeX(engine(), fingerID);
  if (!dx) return;
  markStarted();
  turntables::turnAbout(EZPOOL.get(), {0, 1, 0}, turntables::turnDegrees(*dx, touchSpeed));
}

// ---------------------------------------------------------------- the rewind

void Level8ScriptPart3::onPhysicsStep() {
  if (levelInputBlocked()) return;
  const auto dx = turntables::swipeX(engine(), fingerID);
  if (!dx) return;
  turntables::turnAbout(EZPOOL.get(), {0, 1, 0}, turntables::turnDegrees(*dx, touchSpeed));
}

void Level8ScriptPart3::RewindTime() {
  refs::setActive(rewindGO, true);
  if (!rewindAnim.empty()) refs::play(rewindAnim[0]);
  // The check mark, gameFinished, and the flag lowered 0.5 s from now.
  InterfaceAnswer::Finish();
}

// ---------------------------------------------------------------- the sideways slide

void Level2ScriptPart2::onPhysicsStep() {
  if (levelInputBlocked()) return;
  const auto dx = turntables::swipeX(engine(), fingerID);
  if (!dx) return;
  markStarted();
  if (GameObject* pool = EZPOOL.get()) pool->translate({*dx * touchSpeed, 0, 0}, Space::World);
}

// ---------------------------------------------------------------- the apple tree

void Level11Script::onPhysicsStep() {
  // The tree turns whatever else is going on: no gates, not even the interface test.
  const auto dx = turntables::swipeX(engine(), -1, false);
  if (!dx) return;
  turntables::turnAbout(EZPOOL.get(), {0, 1, 0}, turntables::turnDegrees(*dx, touchSpeed));
}

void Level11Script::Apple01() { drop(0, appleRB01.get()); }
void Level11Script::Apple02() { drop(1, appleRB02.get()); }
void Level11Script::Apple03() { drop(2, appleRB03.get()); }

void Level11Script::drop(std::size_t i, RigidBody* rb) {
  toolkit::pulse(engine(), HapticKind::LightImpact);
  toolkit::releaseToPhysics(rb);
  if (Component* button = buttonGO[i].get()) button->setEnabled(false);
  // Off the tree: it keeps its place and no longer turns with the set. It stays in the level,
  // under the set's own parent, which never turns.
  if (GameObject* apple = appleGO[i].get()) {
    GameObject* pool = EZPOOL.get();
    GameObject* stays = pool && apple->isDescendantOf(pool) ? pool->parent() : nullptr;
    apple->setParent(stays, true);
  }
}

// ---------------------------------------------------------------- the can of beans

void Level21Script::onCreate() { beansInt = 0; }

void Level21Script::onPhysicsStep() {
  if (!ButtonsScriptFlags::levelsScreen) {
    if (const auto dx = turntables::swipeX(engine(), fingerID)) {
      markStarted();
      turntables::turnAbout(EZPOOL.get(), {0, 0, 1}, turntables::turnDegrees(*dx, touchSpeed));
    }
  }
  // At least 15: several beans can land in one step, so the count may pass 15 without stopping
  // there.
  if (!useOnce && beansInt >= kBeansToSolve) {
    useOnce = true;
    refs::setActive(beansTextGO, true);
    solveLevel(checkmarkGO);
  }
}

}  // namespace outwit
