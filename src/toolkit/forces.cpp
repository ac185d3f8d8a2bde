/*
 * Small components that act from engine callbacks. The delayed starts run a sequence that waits
 * kDelay and then acts on its target, friction works in the physics step, the shake test in the
 * frame, and the contact sounds pair a clip with a light haptic pulse. The puzzle's finished flag
 * is the one piece of shared state read here.
 */
#include "toolkit/forces.h"

#include "platform/audio/audio.h"
#include "platform/physics/physics.h"
#include "shared/flags.h"
#include "shared/refs.h"
#include "toolkit/common.h"

namespace outwit {

void EnableSaw::onEnable() { startSequence(EnableEnum(), "EnableEnum"); }

Sequence EnableSaw::EnableEnum() {
  co_await seconds(kDelay);
  if (BoxCollider* b = boxCol.get()) b->setEnabled(true);
}

void EnableSpawn::onEnable() {
  thisAnim = Ref(object().get<AnimationPlayer>());
  startSequence(SpawnEnum(), "SpawnEnum");
}

Sequence EnableSpawn::SpawnEnum() {
  co_await seconds(kDelay);
  refs::play(thisAnim.get());
}

void FrictionJoint3D::onCreate() { rb = object().get<RigidBody>(); }

void FrictionJoint3D::onPhysicsStep() {
  RigidBody* body = rb.get();
  if (!body) return;
  // The loss compounds per step: with Friction 0.1 a speed of 10 becomes 9, then 8.1. Changing the
  // physics step rate therefore changes the braking.
  float keep = 1 - Friction;
  body->setVelocity(body->velocity() * keep);
  body->setAngularVelocity(body->angularVelocity() * keep);
}

void AccelerationControlScript::onFrame() {
  accelerationDir = engine().inputState().acceleration;
  // Comparing squared lengths avoids a square root; (2, 1, 0) gives exactly 5 and counts as a
  // shake.
  if (glm::dot(accelerationDir, accelerationDir) < kShakeSquared) return;
  for (const Ref<GameObject>* dish : {&dishes1, &dishes2, &dishes3, &dishes4}) {
    if (GameObject* d = dish->get()) {
      if (auto* body = d->get<RigidBody2D>()) body->setKinematic(false);
    }
  }
}

void AccelerationControlScript::ResetScene() { engine().loadScene("Scene01"); }

void HitCollide::onCollisionEnter(Collider&) {
  if (BalloonMainScriptFlags::gameFinished) return;
  toolkit::playClip(audioSource.get(), clip, 0, 0.05f);
  toolkit::pulse(engine(), HapticKind::LightImpact);
}

void HitCollisionSound::onTriggerEnter(Collider& other) {
  if (useOnce || !other.object().compareTag("Out")) return;
  useOnce = true;
  toolkit::playClip(audioSource.get(), clip, 0, 0.1f);
  toolkit::pulse(engine(), HapticKind::LightImpact);
}

}  // namespace outwit
