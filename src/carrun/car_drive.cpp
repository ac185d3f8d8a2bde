/*
 * Turns input into a driven car and decides how its run ends. CarDrive::onFrame() reduces drags,
 * taps and keys to a target x and a pending jump, which onPhysicsStep() applies to the body while
 * advancing z at a fixed pace. The hazard and finish triggers call Crash() and Finish(); whichever
 * comes first sets its flag and blocks the other. The remaining components swing hazards, place
 * the camera and fill the progress bar from the car's position.
 */
#include "carrun/car_drive.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "carrun/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "shared/feedback.h"
#include "shared/flags.h"
#include "shared/refs.h"

namespace outwit {

namespace {
// A press shorter than this that hardly moves is a tap: a jump.
constexpr double kTapSeconds = 0.25;
constexpr float kTapPixels = 40;
// A quick upward flick jumps too.
constexpr float kFlickPixels = 140;

CarDrive* carOf(Collider& other) {
  if (other.object().tag() != CarDrive::kCarTag) return nullptr;
  return other.object().get<CarDrive>();
}
}  // namespace

void CarDrive::onFirstActive() {
  // Without this the target would be 0, and a car placed off centre would swerve on its first
  // driven step.
  targetX_ = object().position().x;
  if (auto* rb = body.get()) {
    rb->setFreezeRotation(true);
    rb->setGravityScale(kGravityScale);
  }
}

bool CarDrive::driving() const { return GameManager::gameStarted && !crashed_ && !finished_; }

void CarDrive::onFrame() {
  if (crashed_) return;
  // Tested ahead of driving(), so it also runs for a finished car, where Crash() returns at once
  // and the finish stands.
  if (object().position().y < fallY) {
    Crash(kFellMessage, true, kJumpHint);
    return;
  }
  if (!driving()) {
    steering_ = false;
    return;
  }
  const InputState& in = engine().inputState();
  const double now = engine().time().unscaledTime;
  // A press that began before the run started (the play button's own) steers nothing.
  if (in.pointerPressed && !ButtonsScriptFlags::levelsScreen) {
    steering_ = true;
    pressStart_ = in.pointerPosition;
    // Dragging is relative to this target, so the car never leaps to the finger. With the default
    // settings, a press at 0.5 dragged 100 pixels right gives 0.5 + 0.65 = 1.15; 400 pixels would
    // give 3.1, clamped to 2.1.
    pressTarget_ = targetX_;
    pressTime_ = now;
    travelled_ = 0;
  }
  if (steering_ && in.pointerHeld) {
    const float dx = in.pointerPosition.x - pressStart_.x;
    // Keeps the farthest distance, so a finger that swings out and returns does not count as a
    // tap.
    travelled_ = std::max(travelled_, glm::length(in.pointerPosition - pressStart_));
    targetX_ = std::clamp(pressTarget_ + dx * dragUnitsPerPixel, -halfWidth, halfWidth);
    if (in.pointerPosition.y - pressStart_.y > kFlickPixels && now - pressTime_ < 0.3) {
      wantJump_ = true;
      pressStart_.y = in.pointerPosition.y;  // one flick, one jump
    }
  }
  if (steering_ && in.pointerReleased) {
    steering_ = false;
    if (now - pressTime_ <= kTapSeconds && travelled_ < kTapPixels) wantJump_ = true;
  }
  // Keys: the arrows steer, space (or up) jumps.
  const float dt = engine().time().deltaTime;
  // While a finger is held, the next frame recomputes the target from the drag and discards what
  // the keys added.
  if (in.keyHeld("left") || in.keyHeld("a")) targetX_ = std::max(-halfWidth, targetX_ - lateralSpeed * dt);
  if (in.keyHeld("right") || in.keyHeld("d")) targetX_ = std::min(halfWidth, targetX_ + lateralSpeed * dt);
  if (in.keyPressed("space") || in.keyPressed("up") || in.keyPressed("w")) wantJump_ = true;
}

void CarDrive::onPhysicsStep() {
  RigidBody* rb = body.get();
  // A car wrecked by a hazard is kinematic and stops here; a fallen one stays dynamic and keeps
  // dropping.
  if (!rb || rb->isKinematic()) return;
  const Vec3 p = object().position();
  // The ray starts 0.05 above the wheels' bottom and reaches 0.15 below it, so the car still
  // counts as grounded slightly off the road.
  auto hit = engine().facility<Physics>().raycast(p - Vec3(0, halfHeight - 0.05f, 0), {0, -1, 0}, 0.2f, false);
  grounded_ = hit.has_value();
  Vec3 v = rb->velocity();
  if (finished_) {
    // Clamping at zero keeps the brake from reversing the car. From speed 10 it stops in about
    // 0.56 seconds.
    v.z = std::max(0.0f, v.z - 18.0f * GameTime::kPhysicsStep);
    v.x *= 0.9f;
    rb->setVelocity(v);
    return;
  }
  if (!driving()) return;
  // The car keeps its pace exactly, whatever the road's grip takes off it within a step: the
  // run's timing (and a replay's) depends on nothing but the speed.
  if (!runStarted_) {
    runStarted_ = true;
    runZ_ = p.z;
  }
  runZ_ += speed * GameTime::kPhysicsStep;
  object().setPosition({p.x, p.y, runZ_});
  v.z = speed;
  const float dx = targetX_ - p.x;
  // At the default limit of 9 the car steers at full speed until 0.75 units from the target, then
  // eases in: 0.1 away gives 1.2.
  v.x = std::clamp(dx * 12.0f, -lateralSpeed, lateralSpeed);
  if (wantJump_) {
    // Cleared even in the air, so a press made too early is dropped instead of firing on landing.
    wantJump_ = false;
    if (!grounded_) log::line("CAR CANNOT JUMP in the air at z " + std::to_string(p.z));
    if (grounded_) {
      v.y = jumpSpeed;
      grounded_ = false;
      log::line("CAR JUMPS at z " + std::to_string(p.z));
      refs::play(jumpAnim);
      if (clips.size() > 0) feedback::playOneShot(audioSource.get(), clips[0], 0.5f);
      feedback::pulse(engine(), HapticKind::LightImpact);
    }
  }
  rb->setVelocity(v);
}

void CarDrive::Jump() { wantJump_ = true; }

void CarDrive::Crash(const std::string& why, bool fell, const std::string& hint) {
  if (crashed_ || finished_) return;
  crashed_ = true;
  const Vec3 p = object().position();
  log::line("CAR CRASHED: " + why + " (x " + std::to_string(p.x) + ", z " + std::to_string(p.z) + ")");
  // A hit freezes the car on the spot, while a fall leaves the body to gravity.
  if (auto* rb = body.get(); rb && !fell) rb->setKinematic(true);
  if (!fell) refs::setActive(carVisual, false);
  if (auto* p = crashParticles.get(); p && !fell) p->play();
  refs::play(cameraShake, "CameraShake");
  const std::size_t clip = fell ? 2 : 1;
  if (clips.size() > clip) feedback::playOneShot(audioSource.get(), clips[clip], 0.7f);
  feedback::pulse(engine(), HapticKind::HeavyImpact);
  feedback::pulse(engine(), HapticKind::Failure);
  if (auto* t = crashText.get()) t->text = why;
  if (auto* t = crashHintText.get()) t->text = hint;
  refs::setActive(crashPanel, true);
  startSequence(ReloadEnum(), "ReloadEnum");
}

Sequence CarDrive::ReloadEnum() {
  co_await seconds(kReloadSeconds);
  engine().loadScene(1);
}

void CarDrive::Finish() {
  if (crashed_ || finished_) return;
  finished_ = true;
  log::line("CAR FINISHED");
  if (auto* p = finishParticles.get()) p->play();
  if (clips.size() > 3) feedback::playOneShot(audioSource.get(), clips[3], 0.6f);
  feedback::pulse(engine(), HapticKind::Success);
}

void HazardScript::onTriggerEnter(Collider& other) {
  if (CarDrive* car = carOf(other)) car->Crash(message, false, hint);
}

void FinishLine::onTriggerEnter(Collider& other) {
  CarDrive* car = carOf(other);
  // The line is used up only by an uncrashed car, so other colliders cannot spend it.
  if (useOnce || !car || car->crashed()) return;
  useOnce = true;
  car->Finish();
  if (auto* gm = gameManager.get()) gm->LevelCompleteFunc();
}

void SlicerMotion::onFirstActive() { home_ = object().localPosition(); }

void SlicerMotion::onPhysicsStep() {
  const float t = static_cast<float>(engine().time().time);
  // The swing follows absolute time, so no error builds up. With the defaults, 0.625 seconds is a
  // quarter period and the offset is the full 1.5. The 0.1 floor prevents division by zero.
  const float a = phase + t * pace * 2.0f * 3.14159265f / std::max(0.1f, period);
  object().setLocalPosition(home_ + Vec3(amplitude * std::sin(a), 0, 0));
  if (GameObject* s = spinner.get()) {
    spin_ = std::fmod(spin_ + spinDegrees * GameTime::kPhysicsStep, 360.0f);
    s->setLocalEuler({0, spin_, 0});
  }
}

void CameraFollow::onFirstActive() { onFrame(); }

void CameraFollow::onFrame() {
  GameObject* t = target.get();
  if (!t) return;
  const Vec3 p = t->position();
  // The height stops following below -1, so the rig does not sink after a falling car.
  object().setPosition({p.x * lateral + offset.x, std::max(p.y, -1.0f) * lift + offset.y, p.z + offset.z});
}

void RunProgress::onFrame() {
  UIImage* f = fill.get();
  GameObject* c = car.get();
  if (!f || !c) return;
  // The minimum span of 1 avoids dividing by zero when start and finish coincide.
  const float span = std::max(1.0f, finishZ - startZ);
  f->fillAmount = std::clamp((c->position().z - startZ) / span, 0.0f, 1.0f);
}

}  // namespace outwit
