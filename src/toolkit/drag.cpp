#include "toolkit/drag.h"
#include "shared/refs.h"
#include "shared/flags.h"

#include "platform/audio/audio.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "toolkit/common.h"
#include "toolkit/level_links.h"

namespace outwit {

namespace {


// The pieces the three pointer-driven drags share. D is DragObject, DragObjectLv3 or
// DragObjectLv3Part2; each has its own class-wide holdingDownBool.
template <class D>
Vec3 mouseWorld(const D& d) {
  return toolkit::pointerWorldPoint(d.engine(), d.engine().inputState().pointerPosition, d.mZCoord);
}

template <class D>
void fetchBody(D& d) {
  if (!d.dontUseGravity) d.rb = d.object().template get<RigidBody>();
  D::holdingDownBool = false;
}

// Pick-up steps 3-5: remember the depth and the grab offset, hold, freeze upright.
template <class D>
void grab(D& d) {
  GameObject& o = d.object();
  Camera* cam = toolkit::mainCamera(d.engine());
  d.mZCoord = cam ? cam->worldToScreen(o.position()).z : 0;
  d.mOffset = o.position() - d.GetMouseAsWorldPoint();
  D::holdingDownBool = true;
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

template <class D>
void release(D& d) {
  RigidBody* rb = d.rb.get();
  if (!d.dontUseGravity) toolkit::releaseToPhysics(rb);
  D::holdingDownBool = false;
  if (d.freezeRot && rb) rb->setFreezeRotation(false);
}

}  // namespace

// --- DragObject ---

void DragObject::onFirstActive() { fetchBody(*this); }

Vec3 DragObject::GetMouseAsWorldPoint() const { return mouseWorld(*this); }

void DragObject::onPointerDown(const PointerEvent&) {
  if (levelInputBlocked()) return;
  toolkit::pulse(engine(), HapticKind::LightImpact);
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
}

// --- DragObjectLv3 ---

void DragObjectLv3::onFirstActive() { fetchBody(*this); }

Vec3 DragObjectLv3::GetMouseAsWorldPoint() const { return mouseWorld(*this); }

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

void DragObjectLv3::onPointerUp(const PointerEvent&) {
  if (levelInputBlocked()) return;
  release(*this);
}

// --- DragObjectLv3Part2 ---

void DragObjectLv3Part2::onFirstActive() { fetchBody(*this); }

Vec3 DragObjectLv3Part2::GetMouseAsWorldPoint() const { return mouseWorld(*this); }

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

void DragScript::onFrame() {
  const InputState& s = engine().inputState();
  if (!s.touches.empty() && !ButtonsScriptFlags::levelsScreen && !BalloonMainScriptFlags::gameFinished) {
    markStarted();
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

std::function<void(content::Obj&)> draggable(DragSetup setup) {
  return [setup](content::Obj& o) {
    // Kinematic and without gravity until the first release. With dontUseGravity the body is never
    // handed to physics, but it is still there: a collider without a body is static, and a static
    // collider moved by hand does not meet the static trigger zones of the targets.
    if (!o->get<RigidBody>()) o.body(true, false, setup.mass);
    auto& d = o->add<DragObject>();
    d.dontUseGravity = setup.dontUseGravity;
    d.freezeRot = setup.freezeRot;
    d.addFailInt = setup.addFailInt;
  };
}

}  // namespace toolkit

}  // namespace outwit
