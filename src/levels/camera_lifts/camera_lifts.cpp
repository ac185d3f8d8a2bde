/*
 * Turns vertical swipes into movement of the camera or of a level object and reacts when it passes
 * a set height. Each physics step first asks levelInputBlocked(), then takes the finger's travel
 * from swipeDy, shifts the object and compares its world height with the goal. That comparison
 * stands outside the swipe branch, so it also runs in steps without a swipe. Where a goal must not
 * fire twice, a flag of the script is set as it is reached. The thief, the bubble and the drone's
 * colour are driven by separate operations that share state with those steps.
 */
#include "levels/camera_lifts/camera_lifts.h"

#include "platform/anim/animator.h"
#include "platform/anim/player.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/ui/event_system.h"
#include "shared/builder.h"
#include "shared/flags.h"
#include "shared/refs.h"
#include "shared/solve.h"
#include "toolkit/common.h"
#include "toolkit/limits.h"

namespace outwit {

namespace camera_lifts {

// Only the first touch counts, and only while it is moving and not over a widget. An empty result
// means no swipe, which is different from 0: a purely sideways move returns 0, and callers that
// mark the level started still do so.
std::optional<float> swipeDy(Engine& e, int fingerID) {
  const InputState& in = e.inputState();
  if (in.touches.empty()) return std::nullopt;
  const Touch& touch = in.touches.front();
  if (touch.phase != TouchPhase::Moved) return std::nullopt;
  if (e.facility<EventSystem>().isPointerOverWidget(fingerID)) return std::nullopt;
  return touch.delta.y;
}

// Makes an object a wrong choice that shakes, buzzes and pulses. It marks the level started but
// does not itself count a failed attempt.
void wrongTap(content::Obj& o) {
  o.hitBox().anim("CameraShake");
  if (!o.audio()) o.sound();
  o.onTap([shake = Ref(o.player()), buzz = Ref(o.audio()), e = &o.engine()] {
    if (levelInputBlocked()) return;
    markStarted();
    refs::play(shake.get(), "CameraShake");
    toolkit::playClip(buzz.get(), content::clips({"fail"}), 0, 0.35f);
    toolkit::pulse(*e, HapticKind::Failure);
  });
}

}  // namespace camera_lifts

namespace {

// The game camera's object (tag "MainCamera") and its camera, for the camera movers.
void findCamera(Engine& e, Ref<GameObject>& object, Ref<Camera>& cam) {
  GameObject* o = e.findWithTag("MainCamera");
  object = o;
  cam = o ? o->get<Camera>() : nullptr;
}

template <class Limit>
void limitCamera(GameObject* cam) {
  // Added only if absent, because onEnable can run again and would otherwise stack up limiters.
  if (cam && !cam->get<Limit>()) cam->add<Limit>();
}

// A missing object reads as height 0, which could pass for a reached goal, so callers test the
// object before they compare.
float worldY(const Ref<GameObject>& o) { return o ? o->position().y : 0.0f; }

void moveBy(const Ref<GameObject>& o, Vec3 by) {
  if (GameObject* g = o.get()) g->translate(by, Space::World);
}

}  // namespace

// ---------------------------------------------------------------- the camera movers

void Level53Script::onEnable() {
  findCamera(engine(), parentTrans, mainCam);
  // With dontComplete the level is only for looking around: it gets the other limiter and the free
  // speed, and the step below never solves it.
  if (dontComplete) {
    limitCamera<ObjectLimitLv53Part2>(parentTrans.get());
    touchSpeed = kFreeTouchSpeed;
  } else {
    limitCamera<ObjectLimitLv53>(parentTrans.get());
  }
}

void Level53Script::onPhysicsStep() {
  if (levelInputBlocked()) return;
  if (auto dy = camera_lifts::swipeDy(engine(), fingerID)) {
    markStarted();
    // The sign is turned round, so the view moves against the finger as if the scene were being
    // dragged: dy = -20 at a touchSpeed of 0.01 raises the camera by 0.2.
    moveBy(parentTrans, {0, -*dy * touchSpeed, 0});
  }
  if (!dontComplete && parentTrans && worldY(parentTrans) >= kGoalY) {
    if (playSound) toolkit::playClip(audioSource.get(), clip, 0, kVolume);
    solveLevel(checkmarkGO);
  }
}

void Level53ScriptPart3::onEnable() {
  findCamera(engine(), parentTrans, mainCam);
  if (dontComplete) {
    limitCamera<ObjectLimitLv53Part2>(parentTrans.get());
    touchSpeed = 0.0075f;
  } else {
    limitCamera<ObjectLimitLv53>(parentTrans.get());
  }
  isSet = false;
}

void Level53ScriptPart3::onPhysicsStep() {
  if (levelInputBlocked()) return;
  if (auto dy = camera_lifts::swipeDy(engine(), fingerID)) {
    // At the top the swipe runs sideways, which the camera's limiter cancels: the view stays.
    moveBy(parentTrans, reached ? Vec3{-*dy * touchSpeed, 0, 0} : Vec3{0, -*dy * touchSpeed, 0});
  }
  // Reaching the top does not solve this part; it shows the button. The flag `reached` lets that
  // happen, with its sound, only once.
  if (!dontComplete && !reached && parentTrans && worldY(parentTrans) >= kTopY) {
    reached = true;
    refs::setActive(buttonGO, true);
    isSet = true;
    if (playSound) toolkit::playClip(audioSource.get(), clip, 0, kVolume);
  }
}

// ---------------------------------------------------------------- the thief

void Level53ScriptPart2::Find() {
  if (useOnce || thiefInt >= kCatches) return;
  // Every catch but the last sends the thief on another run, and thiefInt picks which. With
  // kCatches at 4, catches one to three play the three runs and the fourth solves the level; a
  // higher value would need more entries in kRuns.
  if (thiefInt < kCatches - 1) {
    static constexpr const char* kRuns[] = {"ThiefAnim001", "ThiefAnim002", "ThiefAnim003"};
    refs::play(thiefAnim, kRuns[thiefInt]);
    toolkit::playClip(audioSource.get(), clip, 1, kVolume);
  } else {
    toolkit::playClip(audioSource.get(), clip, 0, kVolume);
  }
  // Locks out further taps for kLockSeconds, so a quick double tap counts as one catch.
  useOnce = true;
  startSequence(LockEnum(), "LockEnum");
  ++thiefInt;
  if (thiefInt == kCatches) solveLevel(checkmarkGO);
}

Sequence Level53ScriptPart2::LockEnum() {
  co_await seconds(kLockSeconds);
  useOnce = false;
}

// ---------------------------------------------------------------- the water and the bubble

void Level77Script::onPhysicsStep() {
  if (levelInputBlocked() || cantMoveBubble) return;
  if (auto dy = camera_lifts::swipeDy(engine(), fingerID)) {
    markStarted();
    // Here the object follows the finger, so the sign is kept, unlike in the camera movers above.
    moveBy(parentTrans, {0, *dy * touchSpeed, 0});
  }
  // Once the object has sunk to kGoneY the swipe is over for good and the bubble appears. The
  // level is solved later, by PopBubble.
  if (parentTrans && worldY(parentTrans) <= kGoneY) {
    refs::setActive(bubbleGO, true);
    cantMoveBubble = true;
    if (AudioSource* s = audioSource2.get()) s->stop();
    toolkit::pulse(engine(), HapticKind::MediumImpact);
  }
}

// The flag makes this a single event, so a second tap neither replays the sound nor solves the
// level again.
void Level77Script::PopBubble() {
  if (useOnce) return;
  useOnce = true;
  toolkit::playClip(audioSource.get(), clip, 0, kVolume);
  toolkit::releaseToPhysics(rb.get());
  refs::setActive(bubblesGO, false);
  solveLevel(checkmarkGO);
}

// ---------------------------------------------------------------- the drone

void Level90Script::onFirstActive() {
  if (colorMat) colorMat->color = canFly ? greenColor : redColor;
}

void Level90Script::onPhysicsStep() {
  // The drone answers to swipes only while it is switched to green by ChangeColor, and no longer
  // once it has flown off.
  if (levelInputBlocked() || !canFly || flown) return;
  if (auto dy = camera_lifts::swipeDy(engine(), fingerID)) {
    markStarted();
    moveBy(parentTrans, {0, *dy * touchSpeed, 0});
  }
  if (parentTrans && worldY(parentTrans) >= kFlyY) {
    flown = true;
    refs::play(droneAnim);
    solveLevel(checkmarkGO);
    toolkit::playClip(audioSource.get(), clip, 0, kVolume);
  }
}

void Level90Script::ChangeColor() {
  if (BalloonMainScriptFlags::gameFinished) return;
  markStarted();
  // A fade still running would go on writing its colour each frame and paint over the red set
  // below, so it is stopped before either change.
  stopSequence("FadeEnum");
  if (!canFly) {
    if (colorMat) colorMat->color = whiteColor;
    startSequence(FadeEnum(), "FadeEnum");
    canFly = true;
    if (toolkit::soundOn(engine())) {
      if (AudioSource* s = audioSource.get()) s->stop();
      toolkit::playClip(audioSource.get(), clip, 1, kVolume);
    }
  } else {
    if (colorMat) colorMat->color = redColor;
    canFly = false;
  }
}

Sequence Level90Script::FadeEnum() {
  float t = 0;
  while (t < kFadeSeconds) {
    co_await nextFrame();
    t += engine().deltaTime();
    // The share is held at 1 once the time is up, so the last frame lands exactly on green: with a
    // fade of 0.5 s, t = 0.52 gives 1 and not 1.04.
    if (colorMat) colorMat->color = lerp(whiteColor, greenColor, t < kFadeSeconds ? t / kFadeSeconds : 1.0f);
  }
}

// ---------------------------------------------------------------- the flood

void Level93Script::onFirstActive() {
  // Colours three materials at most and passes over empty entries, so a shorter list is fine.
  for (std::size_t i = 0; i < mats.size() && i < 3; ++i) {
    if (mats[i]) mats[i]->color = whiteColor;
  }
}

void Level93Script::onPhysicsStep() {
  if (levelInputBlocked() || cantMoveBubble) return;
  if (auto dy = camera_lifts::swipeDy(engine(), fingerID)) {
    markStarted();
    moveBy(parentTrans, {0, *dy * touchSpeed, 0});
  }
  if (parentTrans && worldY(parentTrans) >= kFloodY) {
    startSequence(toolkit::pulseRhythm(engine(), std::vector<HapticKind>(6, HapticKind::LightImpact), 0.1f, 0.1f),
                  "FloodRhythm");
    // Ends the swiping in the step that crosses the line, so the rhythm, the sound and the solving
    // start only once.
    cantMoveBubble = true;
    if (AudioSource* s = audioSource2.get()) s->play();
    solveLevel(checkmarkGO);
  }
}

// ---------------------------------------------------------------- the picture

void Level94Script::onPhysicsStep() {
  if (levelInputBlocked()) return;
  if (auto dy = camera_lifts::swipeDy(engine(), fingerID)) {
    markStarted();
    moveBy(parentTrans, {0, *dy * touchSpeed, 0});
  }
  // The goal lies downwards here: the object has to be pulled down to kGoalY, and worldGO is
  // hidden as the level is solved.
  if (parentTrans && worldY(parentTrans) <= kGoalY) {
    refs::setActive(worldGO, false);
    solveLevel(checkmarkGO);
  }
}

// ---------------------------------------------------------------- the party hat

void Level95Script::onFirstActive() {
  refs::setBool(m_animator.get(), "Grounded", true);
  if (isPartyHat && thisMat) thisMat->color = thisColor;
}

void Level95Script::onPhysicsStep() {
  if (levelInputBlocked()) return;
  if (auto dy = camera_lifts::swipeDy(engine(), fingerID)) {
    markStarted();
    moveBy(parentTrans, {0, *dy * touchSpeed, 0});
  }
  // This script keeps no flag of its own for the reached goal, so levelInputBlocked() at the top
  // is what can keep the dance from starting again in later steps.
  if (parentTrans && worldY(parentTrans) <= kGoalY) {
    startSequence(DanceEnum(), "DanceEnum");
    refs::setActive(worldGO, false);
    refs::setActive(worldGO2, false);
    refs::setActive(worldGO3, true);
    solveLevel(checkmarkGO);
    CharacterRunAnimation();
    toolkit::playClip(audioSource.get(), clip, 0, kVolume);
  }
}

void Level95Script::CharacterRunAnimation() { refs::setTrigger(m_animator.get(), "Dance"); }

// Eleven pulses timed for the dance: three light, four medium, four light. The first comes after
// 0.5 s and the rest at the same spacing, so the last falls at 5.5 s.
Sequence Level95Script::DanceEnum() {
  static constexpr HapticKind kBeats[] = {HapticKind::LightImpact,  HapticKind::LightImpact,  HapticKind::LightImpact,
                                          HapticKind::MediumImpact, HapticKind::MediumImpact, HapticKind::MediumImpact,
                                          HapticKind::MediumImpact, HapticKind::LightImpact,  HapticKind::LightImpact,
                                          HapticKind::LightImpact,  HapticKind::LightImpact};
  co_await seconds(0.5f);
  for (std::size_t i = 0; i < std::size(kBeats); ++i) {
    // The wait before the loop already covers the first beat, so only the later ones wait here.
    if (i > 0) co_await seconds(0.5f);
    toolkit::pulse(engine(), kBeats[i]);
    log::line("WORK");
  }
}

}  // namespace outwit
