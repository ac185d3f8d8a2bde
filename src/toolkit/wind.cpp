/*
 * Turns each stay callback into one continuous force on the collider's attached body, skipping
 * colliders without one.
 */
#include "toolkit/wind.h"

#include "platform/physics/physics.h"

namespace outwit {

void WindArea2::onTriggerStay(Collider& other) {
  RigidBody* body = other.attachedBody();
  if (!body || dynamic_cast<RigidBody2D*>(body)) return;
  const GameObject& dir = thisTrans ? *thisTrans : object();
  body->addForce(dir.forward() * Strength, ForceMode::Force);
}

}  // namespace outwit
