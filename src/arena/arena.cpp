/*
 * Drives the arena levels, where steering, collisions and trigger pads decide the outcome.
 * Joystick turns a finger position into a direction, and PlayerMove adds it to the axes and keys
 * and writes the result to the rigid body at each physics step. FollowPlayer pushes its body
 * towards the player, while BumpCollision knocks bodies apart and lowers a shared movement flag
 * for a moment. The pads and cylinders talk through static flags: TriggerStart opens a short
 * window that TriggerPlayer tests, and the finished flags stop later entries from changing the
 * result.
 */
#include "arena/arena.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "shared/builder.h"
#include "shared/feedback.h"
#include "shared/flags.h"
#include "shared/refs.h"

namespace outwit {

namespace {

bool isPlayer(const Collider& c) { return c.object().tag() == "Player"; }

Vec2 planar(Vec3 v) { return {v.x, v.y}; }

}  // namespace

// --- Joystick ---

void Joystick::follow(Vec2 screen) {
  // Turns a screen point into a value inside the unit circle and moves the knob to match. `radius`
  // must not be zero, since the offset is divided by it.
  const Vec3 centre = object().position();
  // The finger's offset from the ring's centre as the camera shows it, at the ring's depth (a
  // joystick carried by a camera that moves reads the same as one under the fixed game camera).
  Vec2 offset = planar(content::worldAt(screen, centre.z) - centre);
  if (const Camera* cam = Camera::main(engine())) {
    const float depth = cam->worldToView(centre).z;
    // Both points are compared in view space, so the camera's own position and turn drop out. With
    // the ring at or behind the camera, the world-space offset above is kept.
    if (depth > 0) offset = planar(cam->worldToView(cam->screenToWorld({screen.x, screen.y, depth})) - cam->worldToView(centre));
  }
  Vec2 d = offset / radius;
  const float len = glm::length(d);
  // Beyond the rim only the direction counts. With radius 2, an offset of (3, 4) becomes (1.5, 2),
  // is cut to (0.6, 0.8), and puts the knob at (1.2, 1.6). Inside the rim the length is kept,
  // which allows slow movement.
  if (len > 1) d /= len;
  value_ = d;
  if (GameObject* k = knob.get()) k->setLocalPosition({d.x * radius, d.y * radius, -0.05f});
}

void Joystick::onPointerDown(const PointerEvent& e) {
  if (levelInputBlocked()) return;
  follow(e.position);
}

void Joystick::onPointerDrag(const PointerEvent& e) {
  if (levelInputBlocked()) {
    // An overlay that appears in mid-drag counts as a release; otherwise the last direction would
    // stay in force underneath it.
    onPointerUp(e);
    return;
  }
  follow(e.position);
}

void Joystick::onPointerUp(const PointerEvent&) {
  value_ = {0, 0};
  if (GameObject* k = knob.get()) k->setLocalPosition({0, 0, -0.05f});
}

// A joystick switched off in mid-drag may get no release event, so its value is cleared here and
// doesn't keep steering.
void Joystick::onDisable() { value_ = {0, 0}; }

// --- PlayerMove ---

void PlayerMove::onCreate() {
  if (!body.get()) body = object().get<RigidBody>();
}

// Starts a hop that exists only in the look's scale; the rigid body isn't touched. The scale is
// saved at take-off so that landing can restore it exactly, and isJumping keeps a second jump from
// saving an already enlarged one.
void PlayerMove::Jump() {
  if (isJumping || levelInputBlocked() || GameScriptFlags::gameFinished) return;
  isJumping = true;
  if (GameObject* l = look.get()) lookScale_ = l->localScale();
  airTime_ = 0;
  airFrames_ = 0;
  feedback::pulse(engine(), HapticKind::LightImpact);
}

void PlayerMove::onFrame() {
  if (!jumpKey.empty() && engine().inputState().keyPressed(jumpKey)) Jump();
  if (!isJumping) return;
  const float dt = engine().deltaTime();
  // The curve is used as a speed, summed over time into a height. With a positive multiplier it
  // must go below zero at some point, or a hop that has risen never comes down.
  height_ += jumpFallOff.evaluate(airTime_) * jumpMultiplier * dt;
  airTime_ += dt;
  ++airFrames_;
  // From the second frame on, back on the floor ends the hop.
  if (airFrames_ >= 2 && height_ <= 0) {
    height_ = 0;
    isJumping = false;
  }
  if (height_ < 0) height_ = 0;
  // A height of 1 draws the look at 1.35 times its size. On the landing frame the height is 0, so
  // this same line restores the saved scale.
  if (GameObject* l = look.get()) l->setLocalScale(lookScale_ * (1 + 0.35f * height_));
}

// Adds axes, joystick and keys, then limits the length to 1, so diagonals and doubled inputs are
// no faster: "d" with "w" gives (1, 1), cut to about (0.71, 0.71). Opposite keys cancel out, and
// shorter inputs keep their length.
Vec2 PlayerMove::steering() const {
  const InputState& in = const_cast<PlayerMove*>(this)->engine().inputState();
  Vec2 d{in.axis(horizontalInputName), in.axis(verticalInputName)};
  if (const Joystick* j = joystick.get()) d += j->value();
  auto held = [&in](const char* a, const char* b) { return in.keyHeld(a) || in.keyHeld(b); };
  d.x += (held("d", "right") ? 1.0f : 0.0f) - (held("a", "left") ? 1.0f : 0.0f);
  d.y += (held("w", "up") ? 1.0f : 0.0f) - (held("s", "down") ? 1.0f : 0.0f);
  const float len = glm::length(d);
  return len > 1 ? d / len : d;
}

void PlayerMove::onPhysicsStep() {
  RigidBody* rb = body.get();
  if (!rb) return;
  // Nothing moves once the level is decided or while an overlay covers it.
  const Vec2 d = levelInputBlocked() || GameScriptFlags::gameFinished ? Vec2{0, 0} : steering();
  // The velocity is replaced, not added to, so the player stops as soon as steering does, and any
  // drift along z is removed.
  rb->setVelocity({d.x * movementSpeed, d.y * movementSpeed, 0});
  if (glm::length(d) > 0) markStarted();
}

void MovePlayer::onCollisionEnter(Collider& other) {
  if (other.object().tag() == "Wall") feedback::pulse(engine(), HapticKind::LightImpact);
}

// --- FollowPlayer and BumpCollision ---

void FollowPlayer::onFrame() {
  if (!canMove || GameScriptFlags::gameFinished) return;
  if (towardsButtonBool) {
    if (!setOnce) {
      // The speed is drawn and the delay started one time only; in this mode no force is applied.
      setOnce = true;
      speed = static_cast<float>(engine().random().range(3, 6));
      startSequence(AnswerDelay(), "AnswerDelay");
    }
    return;
  }
  RigidBody* body = rb.get();
  GameObject* p = Player.get();
  // The offset isn't normalised, so the pull grows with distance: at distance 2 and speed 4 the
  // force is 8.
  if (body && p) body->addForce((p->position() - object().position()) * speed);
}

Sequence FollowPlayer::AnswerDelay() {
  canGo = false;
  randomFloat = engine().random().range(1.0f, 2.5f);
  co_await seconds(randomFloat);
  canGo = true;
}

void BumpCollision::onCollisionEnter(Collider& other) {
  const std::string& tag = other.object().tag();
  if (!(tag == "Bot" || (tag == "Player" && !SpawnerFlags::cantMove))) return;
  feedback::pulse(engine(), HapticKind::LightImpact);
  log::line("WORKS!");
  // useOnce holds back only a second stun while one is running; the knock below is applied at
  // every accepted hit.
  if (!useOnce) startSequence(Stun(), "Stun");
  if (RigidBody* rb = object().get<RigidBody>()) {
    Vec3 away = object().position() - other.object().position();
    const float len = glm::length(away);
    // Dividing by the length makes the impulse the same at any distance. Two objects at the same
    // spot have no direction between them, so they are skipped to avoid dividing by zero.
    if (len > 1e-6f) rb->addForce(away / len * magnitude, ForceMode::Impulse);
  }
}

Sequence BumpCollision::Stun() {
  useOnce = true;
  // The flag is reached through its class, not through the object that was hit, so the stun isn't
  // limited to this one body.
  FollowPlayerFlags::canMove = false;
  randomFloat = engine().random().range(0.5f, 1.5f);
  co_await seconds(randomFloat);
  useOnce = false;
  FollowPlayerFlags::canMove = true;
}

// --- SeekPlayer ---

void SeekPlayer::onFirstActive() {
  flag = true;
  log::line("true");
  currentVIEW = views;
}

void SeekPlayer::onFrame() {
  if (flag && !isStarted) {
    isStarted = true;
    startSequence(Glide(), "Glide");
  }
}

// Blends from the current pose, not the starting one, so each frame closes a share t of the gap
// that is left. With steps of 0.1 the first frame covers 10% and the second 20% of the rest. The
// target is read again each frame, so it may move, and once t reaches 1 the pose lands exactly on
// it.
Sequence SeekPlayer::Glide() {
  float t = 0;
  while (t < 1) {
    GameObject* target = currentVIEW.get();
    if (!target) co_return;
    t += engine().deltaTime();
    object().setPosition(glm::mix(object().position(), target->position(), std::min(t, 1.0f)));
    const Vec3 from = object().euler(), to = target->euler();
    for (int i = 0; i < 3; ++i) {
      // From 350 to 10 degrees: -340 + 540 = 200, less 180 gives +20 instead of -340. The added
      // 540 also keeps the fmod argument positive for angles within one turn.
      float delta = std::fmod(to[i] - from[i] + 540.0f, 360.0f) - 180.0f;  // the short way round
      currentangel[i] = from[i] + delta * std::min(t, 1.0f);
    }
    object().setEuler(currentangel);
    log::line("Coroutine running");
    co_await nextFrame();
  }
}

// --- ProximityXRay ---

void ProximityXRay::onFirstActive() {
  if (!render.get()) render = object().get<Renderer>();
}

void ProximityXRay::onFrame() {
  Renderer* r = render.get();
  GameObject* p = player.get();
  if (!r || !p) return;
  // The material is reached through MeshRenderer, so other kinds of renderer are left alone.
  auto* mr = dynamic_cast<MeshRenderer*>(r);
  if (!mr || !mr->material()) return;
  const Vec3 pos = p->position();
  mr->material()->setFloat("_PlayerPosition.x", pos.x);
  mr->material()->setFloat("_PlayerPosition.y", pos.y);
  mr->material()->setFloat("_PlayerPosition.z", pos.z);
  mr->material()->setFloat("_PlayerPosition.w", 0);
}

void DetectBlockOut::onTriggerEnter(Collider& other) {
  if (useOnce || other.object().tag() != "Out") return;
  // Set before the count goes down, so a block that touches the "Out" zone again isn't subtracted
  // twice.
  useOnce = true;
  GameScriptFlags::blockInt -= 1;
  log::line("BlockInt = " + std::to_string(GameScriptFlags::blockInt.get()));
  refs::play(blockAnim);
}

// --- The timed-choice pads ---

void TriggerStart::onTriggerEnter(Collider& other) {
  if (!isPlayer(other) || GameScriptFlags::gameFinished) return;
  refs::setActive(guessTextGO, false);
  BalloonMainScriptFlags::gameStarted = true;
  refs::play(cylinderAnim);
  startSequence(Timing(), "Timing");
  feedback::pulse(engine(), HapticKind::MediumImpact);
}

// Waits 5 seconds, then holds canClick true for 1.5 seconds. TriggerPlayer reads that flag on
// entry, so stepping on its pad before or after the window fails.
Sequence TriggerStart::Timing() {
  refs::play(proxAnim);
  const char* const labels[] = {"Lion", "Tiger", ""};
  for (std::size_t i = 0; i < 3; ++i) {
    if (TextRenderer* t = txt01[i].get()) t->text = labels[i];
  }
  co_await seconds(5);
  refs::setActive(guessTextGO, true);
  if (TextRenderer* t = txt.get()) {
    t->text = "Try\nnow!";
    t->color = Color::rgb(30, 130, 60);
  }
  canClick = true;
  co_await seconds(1.5f);
  canClick = false;
  // A win inside the window has already set gameFinished, so the late message is left out.
  if (!BalloonMainScriptFlags::gameFinished) {
    if (TextRenderer* t = txt.get()) {
      t->text = "Too late!";
      t->color = redColor;
    }
  }
}

// Shared by both answer pads. `owner` is held by reference across the wait, so the component must
// still exist when the scene is loaded two seconds later; `wrongGO` is taken by value and is kept
// by the sequence itself.
Sequence PadFailure(Component& owner, Ref<GameObject> wrongGO) {
  refs::setActive(wrongGO, true);
  co_await seconds(2);
  owner.engine().loadScene(1);
}

void TriggerPlayer::onTriggerEnter(Collider& other) {
  if (!isPlayer(other) || useOnce || GameScriptFlags::gameFinished) return;
  // The first entry settles the answer, right or wrong; later ones are ignored.
  useOnce = true;
  if (TriggerStart::canClick) {
    BalloonMainScriptFlags::gameFinished = true;
    refs::setActive(checkmarkGO, true);
    refs::setActive(screenGO[0], false);
  } else {
    startSequence(PadFailure(*this, wrongGO), "Failure");
    feedback::pulse(engine(), HapticKind::Failure);
  }
  refs::play(cylinderAnim);
}

void TriggerOption2::onTriggerEnter(Collider& other) {
  if (!isPlayer(other) || TriggerPlayerFlags::useOnce || GameScriptFlags::gameFinished) return;
  // Marks the answer as given on TriggerPlayer's flags rather than its own, so a wrong choice
  // can't be followed by another entry here.
  TriggerPlayerFlags::useOnce = true;
  startSequence(PadFailure(*this, wrongGO), "Failure");
  feedback::pulse(engine(), HapticKind::Failure);
  refs::play(cylinderAnim);
}

// --- The checkpoint cylinders ---

void ActivateCylinderTrigger::onFirstActive() {
  checkInt = 0;
  gameOver = false;
}

void ActivateCylinderTrigger::onTriggerEnter(Collider& other) {
  if (!isPlayer(other) || useOnce || GameScriptFlags::gameFinished) return;
  useOnce = true;
  BalloonMainScriptFlags::gameStarted = true;
  if (!BalloonMainScriptFlags::gameFinished) refs::setActive(screenGO, true);
  // A trap, or any cylinder entered after gameOver, falls through to Failure. Otherwise the entry
  // is counted, and reaching kSafeCylinders finishes the level and takes the joystick away.
  if (!isTrap && !gameOver && !BalloonMainScriptFlags::gameFinished) {
    checkInt += 1;
    feedback::pulse(engine(), HapticKind::LightImpact);
    if (checkInt >= kSafeCylinders) {
      refs::setActive(checkmarkGO, true);
      BalloonMainScriptFlags::gameFinished = true;
      refs::setActive(joystickGO, false);
    }
    return;
  }
  if (!BalloonMainScriptFlags::gameFinished) startSequence(Failure(), "Failure");
}

Sequence ActivateCylinderTrigger::Failure() {
  refs::setActive(wrongGO, true);
  // Raised before the wait, so a cylinder entered during those 1.5 seconds no longer counts
  // towards the goal.
  gameOver = true;
  feedback::pulse(engine(), HapticKind::Failure);
  co_await seconds(1.5f);
}

}  // namespace outwit
