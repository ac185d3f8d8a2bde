/*
 * Lets the player move scene objects, either by placing them at the pointer's world point plus a
 * grab offset or by steering a 2D body's velocity towards a finger. The three pointer-event drags
 * go through shared templates: fetchBody on activation, then grab, follow and release, with the
 * held flag telling the physics step when to leave the object alone. Once it is let go, that step
 * pushes it back inside keepIn, bounds worked out once at activation. The polling drag and the
 * touch followers read the input state each frame instead and use none of those bounds.
 */
#include "toolkit/drag.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "shared/flags.h"
#include "shared/refs.h"
#include "toolkit/common.h"
#include "toolkit/level_links.h"
#include "toolkit/not_this.h"

namespace outwit {

namespace {


// The pieces the three pointer-driven drags share. D is DragObject, DragObjectLv3 or
// DragObjectLv3Part2; each has its own class-wide holdingDownBool.
template <class D>
Vec3 mouseWorld(const D& d) {
  return toolkit::pointerWorldPoint(d.engine(), d.engine().inputState().pointerPosition, d.mZCoord);
}

// With dontUseGravity the body is not fetched and rb stays empty, so keepInside later moves the
// object without touching any body state.
template <class D>
void fetchBody(D& d) {
  if (!d.dontUseGravity) d.rb = d.object().template get<RigidBody>();
  // The flag belongs to the class, so activating one instance clears it for all instances of that
  // class.
  D::holdingDownBool = false;
  // The starting picture is merged into the bounds so that an object placed partly outside the
  // level area is not pulled inwards before the player touches it.
  d.keepIn = toolkit::levelAreaWith(toolkit::pictureBounds(d.object()));
}

// Once let go, the thing stays in the picture (until the level is solved: then the success
// effects move it where they like).
template <class D>
void stayInPicture(D& d) {
  // While held, the object may be carried past the edges; the bounds apply again from the first
  // physics step after release.
  if (d.held || BalloonMainScriptFlags::gameFinished) return;
  toolkit::keepInside(d.object(), d.rb.get(), d.keepIn);
}

// Pick-up steps 3-5: remember the depth and the grab offset, hold, freeze upright.
template <class D>
void grab(D& d) {
  GameObject& o = d.object();
  Camera* cam = toolkit::mainCamera(d.engine());
  d.mZCoord = cam ? cam->worldToScreen(o.position()).z : 0;
  // The depth above must be set first, because GetMouseAsWorldPoint reads mZCoord. With the object
  // at x = 2 and the pointer's world point at x = 1.5, the offset is 0.5; when the pointer reaches
  // 3, follow puts the object at 3.5, so it does not jump to centre itself on the finger.
  d.mOffset = o.position() - d.GetMouseAsWorldPoint();
  D::holdingDownBool = true;
  d.held = true;
  if (d.freezeRot) {
    if (RigidBody* rb = d.rb.get()) {
      rb->setFreezeRotation(true);
      o.setEuler({0, 0, 0});
    }
  }
}

template <class D>
void follow(D& d) {
  d.object().setPosition(d.GetMouseAsWorldPoint() + d.mOffset);
}

// Clearing held hands control back to stayInPicture. The rotation freeze is lifted here too, so a
// falling object can tumble again.
template <class D>
void release(D& d) {
  RigidBody* rb = d.rb.get();
  if (!d.dontUseGravity) toolkit::releaseToPhysics(rb);
  D::holdingDownBool = false;
  d.held = false;
  if (d.freezeRot && rb) rb->setFreezeRotation(false);
}

}  // namespace

// --- DragObject ---

void DragObject::onFirstActive() {
  fetchBody(*this);
  // Gives sendBack a valid destination even before the first pick-up.
  pickedUpAt = object().position();
}

Vec3 DragObject::GetMouseAsWorldPoint() const { return mouseWorld(*this); }

// Clearing returning stops onFrame from pulling against the finger. An object caught in mid-glide
// takes the point it has reached as its new return position, since pickedUpAt is overwritten on
// each accepted press.
void DragObject::onPointerDown(const PointerEvent&) {
  if (levelInputBlocked()) return;
  toolkit::pulse(engine(), HapticKind::LightImpact);
  returning = false;
  pickedUpAt = object().position();
  grab(*this);
  markStarted();
  if (addFailInt) BalloonEndscreenFlags::failInt += 1;
}

void DragObject::onPointerDrag(const PointerEvent&) {
  if (levelInputBlocked()) return;
  follow(*this);
}

void DragObject::onPointerUp(const PointerEvent&) {
  if (levelInputBlocked()) return;
  release(*this);
  // The drop is answered after release because sendBack makes the body kinematic again. In the
  // opposite order, release would hand an object that is gliding back over to physics.
  toolkit::answerDrop(*this);
}

void DragObject::onPhysicsStep() {
  // The bounds are suspended during a glide so that two movers do not set the position at once.
  if (!returning) stayInPicture(*this);
}

// Glides in a straight line at constant speed, so the time depends on the distance: 3.5 units at 7
// units per second take half a second. The small tolerance ends the glide without needing an exact
// floating-point match.
void DragObject::onFrame() {
  if (!returning) return;
  GameObject& o = object();
  o.setPosition(moveTowards(o.position(), pickedUpAt, kReturnSpeed * engine().deltaTime()));
  if (glm::length(o.position() - pickedUpAt) < 1e-4f) returning = false;
}

// Only prepares the glide; onFrame does the moving. The body is stopped and taken out of gravity
// so that leftover speed or falling does not compete with the positions set there.
void DragObject::sendBack() {
  returning = true;
  if (RigidBody* body = rb.get()) {
    body->setVelocity({0, 0, 0});
    body->setAngularVelocity({0, 0, 0});
    body->setKinematic(true);
    body->setUseGravity(false);
  }
}

// --- DragObjectLv3 ---

void DragObjectLv3::onFirstActive() { fetchBody(*this); }

void DragObjectLv3::onPhysicsStep() { stayInPicture(*this); }

Vec3 DragObjectLv3::GetMouseAsWorldPoint() const { return mouseWorld(*this); }

// The matInt test is repeated in onPointerDrag, so a change away from 1 during a drag stops the
// following, while held stays true until the pointer is lifted.
void DragObjectLv3::onPointerDown(const PointerEvent&) {
  if (levelInputBlocked()) return;
  if (Level3ScriptFlags::matInt == 1) {
    toolkit::pulse(engine(), HapticKind::LightImpact);
    grab(*this);
  }
  // Touching the ball starts the level even while it cannot move.
  markStarted();
}

void DragObjectLv3::onPointerDrag(const PointerEvent&) {
  if (levelInputBlocked() || Level3ScriptFlags::matInt != 1) return;
  follow(*this);
}

// Does not test matInt, so a ball picked up while it was 1 can still be let go after the value has
// changed.
void DragObjectLv3::onPointerUp(const PointerEvent&) {
  if (levelInputBlocked()) return;
  release(*this);
}

// --- DragObjectLv3Part2 ---

void DragObjectLv3Part2::onFirstActive() { fetchBody(*this); }

void DragObjectLv3Part2::onPhysicsStep() { stayInPicture(*this); }

Vec3 DragObjectLv3Part2::GetMouseAsWorldPoint() const { return mouseWorld(*this); }

// Gated by this variant's own matInt, independent of the one DragObjectLv3 reads. The saw stops
// only when the ball is really picked up, not on a press that merely starts the level.
void DragObjectLv3Part2::onPointerDown(const PointerEvent&) {
  if (levelInputBlocked()) return;
  if (Level3ScriptPart2Flags::matInt == 1) {
    toolkit::pulse(engine(), HapticKind::LightImpact);
    if (part2) refs::stop(sawAnim.get());
    grab(*this);
  }
  markStarted();
}

void DragObjectLv3Part2::onPointerDrag(const PointerEvent&) {
  if (levelInputBlocked() || Level3ScriptPart2Flags::matInt != 1) return;
  follow(*this);
}

void DragObjectLv3Part2::onPointerUp(const PointerEvent&) {
  if (levelInputBlocked()) return;
  release(*this);
}

// --- DragDropScript ---

GameObject* DragDropScript::ReturnClickedObject() const {
  Camera* cam = toolkit::mainCamera(engine());
  if (!cam) return nullptr;
  Ray ray = cam->screenPointToRay(engine().inputState().pointerPosition);
  auto hit = engine().facility<Physics>().raycast(ray.origin, ray.direction, Physics::kRayLimit, true);
  return hit ? hit->object : nullptr;
}

// The order press, release, drag matters when a tap begins and ends within one frame: the target
// is picked, put on z = 0 and released, and the drag step is then skipped. A press that hits
// nothing empties getTarget, so the matching release does not reach released().
void DragDropScript::onFrame() {
  const InputState& s = engine().inputState();
  if (s.pointerPressed) {
    getTarget = ReturnClickedObject();
    if (GameObject* t = getTarget.get()) {
      isMouseDragging = true;
      Camera* cam = toolkit::mainCamera(engine());
      positionOfScreen = cam ? cam->worldToScreen(t->position()) : Vec3(0, 0, 0);
      offsetValue = t->position() - toolkit::pointerWorldPoint(engine(), s.pointerPosition, positionOfScreen.z);
    }
  }
  if (s.pointerReleased) {
    isMouseDragging = false;
    if (GameObject* t = getTarget.get()) {
      Vec3 p = t->position();
      t->setPosition({p.x, p.y, 0});
      released();
    }
  }
  if (isMouseDragging) {
    if (GameObject* t = getTarget.get()) {
      t->setPosition(toolkit::pointerWorldPoint(engine(), s.pointerPosition, positionOfScreen.z) + offsetValue);
    }
  }
}

void DragDropScriptAddRB::onFirstActive() { thisRB = object().get<RigidBody>(); }

void DragDropScriptAddRB::released() { toolkit::releaseToPhysics(thisRB.get()); }

// --- DragScript ---

void DragScript::onFirstActive() { rb = object().get<RigidBody2D>(); }

// useOnce marks that the effects are running: they start on the first frame of an accepted touch
// and are shut down on the first frame without one, or when the levels screen or the end of the
// game closes the gate.
void DragScript::onFrame() {
  const InputState& s = engine().inputState();
  if (!s.touches.empty() && !ButtonsScriptFlags::levelsScreen && !BalloonMainScriptFlags::gameFinished) {
    markStarted();
    const Touch& t = s.touches.front();
    Vec3 p = toolkit::pointerWorldPoint(engine(), t.position, 0);
    touchPosition = {p.x, p.y, 0};
    direction = touchPosition - object().position();
    if (RigidBody2D* body = rb.get()) {
      // The last frame of a touch still lists it, with phase Ended, and this is where the body is
      // stopped; a frame with no touches leaves its velocity alone.
      if (t.phase == TouchPhase::Ended) {
        body->setVelocity(Vec2(0, 0));
      } else {
        // The direction is not normalised, so speed grows with distance: at moveSpeed 50, a finger
        // 0.2 units away gives 10 units per second, and the body slows as it closes in.
        body->setVelocity(Vec2(direction.x, direction.y) * moveSpeed);
      }
    }
    if (!useOnce) {
      refs::setActive(windGO, true);
      refs::play(cursorAnim.get());
      toolkit::playClip(audioSource.get(), clip, 0, 0.3f);
      useOnce = true;
    }
    return;
  }
  if (useOnce) {
    refs::setActive(windGO, false);
    if (AudioSource* src = audioSource.get(); src && toolkit::soundOn(engine())) src->stop();
    useOnce = false;
  }
}

// --- DragFingerMove ---

void DragFingerMove::onFirstActive() { rb = object().get<RigidBody2D>(); }

// Uses the same distance-proportional steering as DragScript, but gentler: at the default
// moveSpeed of 10, a gap of 0.2 units gives 2 units per second.
void DragFingerMove::onFrame() {
  const InputState& s = engine().inputState();
  if (s.touches.empty()) return;
  const Touch& t = s.touches.front();
  Vec3 p = toolkit::pointerWorldPoint(engine(), t.position, 0);
  touchPosition = {p.x, p.y, 0};
  direction = touchPosition - object().position();
  if (RigidBody2D* body = rb.get()) {
    if (t.phase == TouchPhase::Ended) {
      body->setVelocity(Vec2(0, 0));
    } else {
      body->setVelocity(Vec2(direction.x, direction.y) * moveSpeed);
    }
  }
}

namespace toolkit {

// The result is the union of both rectangles, so it never shrinks below the level area. A picture
// reaching 1 unit below the foot lowers just the bottom edge by 1.
PictureBounds levelAreaWith(PictureBounds also) {
  // Down to the foot of the picture as it shows, so that a thing at rest there stands on it.
  PictureBounds b{{content::area::kLeft, content::area::kFoot}, {content::area::kRight, content::area::kTop}};
  b.min = glm::min(b.min, also.min);
  b.max = glm::max(b.max, also.max);
  return b;
}

PictureBounds pictureBounds(const GameObject& o) {
  const content::ScreenRect drawn = content::drawnRect(o);
  const float z = o.position().z;
  // With nothing drawn, the bounds have zero size, so keepInside then works on the object's
  // position alone.
  if (drawn.empty()) return {{o.position().x, o.position().y}, {o.position().x, o.position().y}};
  const Vec3 lo = content::worldAt(drawn.min, z), hi = content::worldAt(drawn.max, z);
  return {{lo.x, lo.y}, {hi.x, hi.y}};
}

bool keepInside(GameObject& o, RigidBody* rb, const PictureBounds& keepIn) {
  const PictureBounds b = pictureBounds(o);
  // How far it must move along one axis to lie within [lo, hi] (centred when it is wider).
  auto into = [](float a, float z, float lo, float hi) {
    // Both edges cannot fit, so the centres are aligned: a picture from -1 to 9 in a range of -3
    // to 3 moves by 0 - 4 = -4 and ends at -5 to 5, overlapping equally on both sides.
    if (z - a > hi - lo) return (lo + hi) * 0.5f - (a + z) * 0.5f;
    if (a < lo) return lo - a;
    if (z > hi) return hi - z;
    return 0.0f;
  };
  // Each axis is solved separately. With a range of -3 to 3, a picture from 2.5 to 4 gets dx = 3 -
  // 4 = -1, and one already inside gets 0.
  const float dx = into(b.min.x, b.max.x, keepIn.min.x, keepIn.max.x);
  const float dy = into(b.min.y, b.max.y, keepIn.min.y, keepIn.max.y);
  if (dx == 0 && dy == 0) return false;
  o.setPosition(o.position() + Vec3(dx, dy, 0));
  if (rb && !rb->isKinematic()) {
    if (dy > 0) {
      // Back up on the lower edge: it rests there.
      rb->setVelocity({0, 0, 0});
      rb->setAngularVelocity({0, 0, 0});
      // Left to physics, it would sink below the edge again and be lifted on step after step.
      rb->setKinematic(true);
      rb->setUseGravity(false);
    } else {
      Vec3 v = rb->velocity();
      if (dx != 0) v.x = 0;
      // Only upward speed is removed at the top: 5 becomes 0, while -2 is kept so the object goes
      // on falling.
      if (dy < 0) v.y = std::min(v.y, 0.0f);
      rb->setVelocity(v);
    }
  }
  return true;
}

// The setup is captured by value, so the returned step can outlive the caller's copy and be
// applied to several objects.
std::function<void(content::Obj&)> draggable(DragSetup setup) {
  return [setup](content::Obj& o) {
    // Kinematic and without gravity until the first release. With dontUseGravity the body is never
    // handed to physics, but it is still there: a collider without a body is static, and a static
    // collider moved by hand does not meet the static trigger zones of the targets.
    if (!o->get<RigidBody>()) o.body(true, false, setup.mass);
    auto& d = o->add<DragObject>();
    // The switches have to be in place before the first activation, when fetchBody reads
    // dontUseGravity to decide whether to fetch the body.
    d.dontUseGravity = setup.dontUseGravity;
    d.freezeRot = setup.freezeRot;
    d.addFailInt = setup.addFailInt;
  };
}

}  // namespace toolkit

}  // namespace outwit
