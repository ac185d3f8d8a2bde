/*
 * Pushes 3D bodies away from a bomb and stages the bangs and breakages around it. The blast
 * function does the physics for ExplodeFunc, Detonate and the success bomb, while the runner's
 * bomb and the breakable box only change what is shown, heard and felt. The three trigger handlers
 * filter by tag and use doOnce as a latch that this code never clears, so repeated contacts do
 * nothing.
 */
#include "toolkit/explosions.h"

#include "platform/audio/audio.h"
#include "platform/physics/physics.h"
#include "platform/render/effects.h"
#include "platform/render/renderers.h"
#include "shared/feedback.h"
#include "shared/flags.h"
#include "shared/refs.h"
#include "shared/solve.h"
#include "toolkit/common.h"

namespace outwit {

namespace toolkit {

int blast(Engine& e, Vec3 centre, float power, float radius, float upForce) {
  int given = 0;
  for (Collider* c : e.facility<Physics>().overlapSphere(centre, radius, true)) {
    RigidBody* body = c->attachedBody();
    // 2D bodies are a world of their own for the blast.
    if (!body || dynamic_cast<RigidBody2D*>(body)) continue;
    // Counts only impulses the body reports as applied, so the result can be lower than the number
    // of overlapping colliders.
    if (body->addExplosionForce(power, centre, radius, upForce, ForceMode::Impulse)) ++given;
  }
  return given;
}

}  // namespace toolkit

namespace {
// An empty bomb reference falls back to the component's own object, so a blast always has a
// centre.
Vec3 centreOf(const Ref<GameObject>& bomb, const GameObject& fallback) {
  return bomb ? bomb->position() : fallback.position();
}
}  // namespace

void ExplosionScript::ExplodeFunc() {
  startSequence(toolkit::timeScaleBeat(engine(), 0.2f, true), "SlowMotion");
  toolkit::pulse(engine(), HapticKind::HeavyImpact);
  toolkit::blast(engine(), centreOf(bomb, object()), power, radius, upForce);
}

// Doubles the constant 5, so the push is 10 at the centre and drops to nothing 1 unit away.
void Explosion::Detonate() { toolkit::blast(engine(), centreOf(bomb, object()), 2 * power, radius, upForce); }

void ExplosionBombSuccess::onTriggerEnter(Collider& other) {
  if (doOnce || !other.object().compareTag("Success")) return;
  if (GOBool) refs::setActive(GO, false);
  // Done before the blast so that this body, if in range, is no longer kinematic and can be pushed
  // as well.
  if (useGravityBool) toolkit::releaseToPhysics(rb.get());
  toolkit::playClip(audioSource.get(), clip, 0, 0.4f);
  solveLevel(checkmarkGO);
  startSequence(toolkit::timeScaleBeat(engine(), 0.1f, false), "SlowMotion");
  if (ParticleSystem* p = particles.get()) p->play();
  if (ParticleSystem* p = particles2.get()) p->stop();
  if (Renderer* r = meshRend.get()) r->setEnabled(false);
  doOnce = true;
  toolkit::pulse(engine(), HapticKind::HeavyImpact);
  // The blast itself starts the blast particles once more.
  if (ParticleSystem* p = particles.get()) p->play();
  toolkit::blast(engine(), centreOf(bomb, object()), power, radius, upForce);
  toolkit::setText(txt.get(), "BOOM!");
  if (secondRendBool) {
    if (Renderer* r = meshRend2.get()) r->setEnabled(false);
  }
}

void ExplosionBomb::onTriggerEnter(Collider& other) {
  if (doOnce || !other.object().compareTag("Player")) return;
  doOnce = true;
  if (BoxCollider* b = boxCol.get()) b->setEnabled(false);
  toolkit::pulse(engine(), HapticKind::MediumImpact);
  if (ParticleSystem* p = particles.get()) p->play();
  refs::play(textAnim.get());
  toolkit::setText(txt.get(), "BOOM!");
  refs::setActive(thisGO, false);
}

// The latch is set before isBreak is read, so the first contact with the player uses it up even
// when the box is not set to break.
void HitBoxScriptBreak::onTriggerEnter(Collider& other) {
  if (doOnce || !other.object().compareTag("Player")) return;
  doOnce = true;
  if (!isBreak) return;
  toolkit::pulse(engine(), HapticKind::LightImpact);
  refs::setActive(piecesGO, true);
  feedback::playOneShot(audioSource.get(), sound, 0.1f);
  startSequence(BreakEnum(), "BreakEnum");
}

// Counted from the hit, the pieces stay visible for 2 seconds, are hidden for 0.2, show for
// another 0.2 and go with thisGO at about 2.4 seconds. The collider is switched off at once so
// that the box, now invisible, no longer blocks the runner.
Sequence HitBoxScriptBreak::BreakEnum() {
  if (BoxCollider* b = boxCol.get()) b->setEnabled(false);
  refs::setActive(exclamationMarkGO, false);
  if (Renderer* r = meshRend.get()) r->setEnabled(false);
  co_await seconds(2.0f);
  refs::setActive(piecesGO, false);
  co_await seconds(0.2f);
  refs::setActive(piecesGO, true);
  co_await seconds(0.2f);
  refs::setActive(thisGO, false);
}

}  // namespace outwit
