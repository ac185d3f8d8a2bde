/*
 * Moves a level's picture with the first finger and works out from the picture's depth, or from
 * taps, when the level is solved. On each physics step the shared step filters the touch, hands
 * its movement to the script's move(), then calls check(), which in several scripts compares a
 * marker's world z with a threshold. Reaching it either solves the level or sets a flag that
 * changes what swipes do and, in some scripts, lets a tap handler act. Tap handlers run outside
 * that step, so they test for blocked input themselves.
 */
#include "levels/swipe_scrolls/swipe_scrolls.h"

#include <string>

#include "platform/anim/animator.h"
#include "platform/anim/player.h"
#include "platform/input/input.h"
#include "platform/render/effects.h"
#include "platform/render/material.h"
#include "platform/render/painter.h"
#include "platform/render/renderers.h"
#include "platform/ui/event_system.h"
#include "platform/ui/widgets.h"
#include "shared/flags.h"
#include "shared/refs.h"
#include "shared/solve.h"
#include "toolkit/common.h"

namespace outwit {

namespace {

// The turns scaled by the screen width: a full-width swipe turns by `factor` x -9 degrees.
float widthTurn(float dx, float factor) { return dx * (factor * -9.0f) / kScreenWidth; }

// The coroutine holds its own shared_ptr, so the material outlives the frames it waits through.
// The last step uses exactly 1 and lands on the target colour despite overshoot: with seconds 0.5,
// a step from 0.49 to 0.51 gives 1, not 1.02. A duration of zero or less leaves the colour
// unchanged.
Sequence fadeMaterial(Engine& e, std::shared_ptr<Material> m, Color to, float seconds) {
  if (!m) co_return;
  const Color from = m->color;
  float t = 0;
  while (t < seconds) {
    co_await nextFrame();
    t += e.deltaTime();
    m->color = lerp(from, to, t < seconds ? t / seconds : 1.0f);
  }
}

}  // namespace

// --- The common swipe step ---

void SwipeScript::onPhysicsStep() {
  const InputState& in = engine().inputState();
  const Touch* touch = in.touches.empty() ? nullptr : &in.touches.front();
  const EventSystem& events = engine().facility<EventSystem>();
  // A swipe that starts on the interface (a frame button) is the interface's, all the way.
  if (touch && touch->phase == TouchPhase::Began) startedOffInterface_ = !events.isPointerOverWidget(fingerID);
  // This comes after the start of the touch is recorded, so a finger put down while input is
  // blocked is still judged by where it began once the block lifts. The return also skips check().
  if (levelInputBlocked()) return;
  // The widget test is repeated for each movement: a swipe begun on the picture pauses while it is
  // over a widget and resumes when it leaves.
  if (touch && touch->phase == TouchPhase::Moved && startedOffInterface_ && !events.isPointerOverWidget(fingerID)) {
    if (marksStart()) markStarted();
    move(touch->delta);
  }
  // Runs even without a touch, and after move(), so a threshold crossed by this step's swipe is
  // seen in the same step.
  check();
}

void SwipeScript::slide(Vec3 d) const {
  if (GameObject* pool = EZPOOL.get()) pool->translate(d, Space::World);
}

void SwipeScript::turn(float degrees) const {
  if (GameObject* pool = EZPOOL.get()) pool->rotate({0, degrees, 0}, Space::World);
}

// An empty marker reads as depth 0, the same as a real marker at z 0, so callers test the
// reference first.
float SwipeScript::depthOf(const Ref<GameObject>& marker) {
  const GameObject* m = marker.get();
  return m ? m->position().z : 0.0f;
}

void SwipeScript::solve() const { solveLevel(checkmarkGO); }

// --- Level92Script ---

void Level92Script::onFirstActive() {
  refs::setBool(m_animator.get(), "Grounded", true);
  refs::setBool(m_animator.get(), "Shrug", true);
  refs::setBool(m_animator2.get(), "Grounded", true);
  refs::setTrigger(m_animator2.get(), "Shrug");
}

// A swipe up brings the picture towards the viewer, as the other "slide up to it" scripts do, so
// that the top is reached by swiping up.
void Level92Script::move(Vec2 d) { slide({0, 0, -d.y * touchSpeed}); }

void Level92Script::check() {
  // Swiping up lowers z, so the goal is met at or below kTopZ.
  if (!templeGO || depthOf(templeGO) > kTopZ) return;
  using K = HapticKind;
  startSequence(toolkit::pulseRhythm(engine(),
                                     {K::LightImpact, K::LightImpact, K::LightImpact, K::MediumImpact, K::MediumImpact,
                                      K::MediumImpact, K::MediumImpact, K::LightImpact, K::LightImpact, K::LightImpact,
                                      K::LightImpact},
                                     0.5f, 0.5f),
                "DanceEnum");
  solve();
  CharacterRunAnimation_Idle();
  toolkit::playClip(audioSource.get(), clip, 0, 0.2f);
}

void Level92Script::CharacterRunAnimation_Idle() {
  refs::setTrigger(m_animator2.get(), "Wave");
  refs::setTrigger(m_animator.get(), "Dance");
}

// --- Level49Script ---

void Level49Script::move(Vec2 d) { slide({0, 0, -d.y * touchSpeed}); }

void Level49Script::check() {
  // The comparison is the reverse of Level92Script's: swiping down raises z, and the picture has
  // to be pushed away to the threshold that secondBool selects.
  if (templeGO && depthOf(templeGO) >= (secondBool ? kFarOutZ : kOutZ)) solve();
}

// --- Level49ScriptPart2 ---

void Level49ScriptPart2::move(Vec2 d) {
  // Depth first, then sideways: once moveBool is set, vertical movement is ignored and a swipe to
  // the right carries the picture towards negative x.
  if (!moveBool) {
    slide({0, 0, -d.y * touchSpeed});
  } else {
    slide({-d.x * touchSpeed, 0, 0});
  }
}

void Level49ScriptPart2::check() {
  if (!moveBool && templeGO && depthOf(templeGO) >= kOutZ) moveBool = true;
}

void Level49ScriptPart2::BoatGo() {
  // A tap refused while input is blocked does not use up useOnce, because the flag is set only
  // after this test.
  if (useOnce || levelInputBlocked()) return;
  useOnce = true;
  markStarted();
  refs::play(boatAnim);
  solve();
  toolkit::playClip(audioSource.get(), clip, 0, 0.4f);
}

// --- Level49ScriptPart3 ---

void Level49ScriptPart3::onFirstActive() { isSet = false; }

void Level49ScriptPart3::move(Vec2 d) {
  if (!isSet) {
    // This turn is per pixel, not per screen width: with touchSpeed 0.01, 100 pixels to the right
    // give -9 degrees.
    turn(d.x * (touchSpeed * -9.0f));
  } else if (GameObject* picture = EZPOOL2.get()) {
    picture->translate({0, 0, -d.y * touchSpeed2}, Space::World);
  }
}

void Level49ScriptPart3::check() {
  // Testing isSet keeps a picture already at kDoneZ from solving the level during the turning
  // stage.
  if (isSet && EZPOOL2 && depthOf(EZPOOL2) >= kDoneZ) solve();
}

// --- Level51Script ---

void Level51Script::move(Vec2 d) {
  if (!flameBool) slide({0, 0, -d.y * touchSpeed});
}

void Level51Script::check() {
  // flameBool makes the arrival happen once; setting it below also stops move() and lets
  // TurnOnFlame() act.
  if (flameBool || !templeGO || depthOf(templeGO) > kStatueZ) return;
  toolkit::setText(txt.get(), "Statue of Liberty!");
  refs::setActive(lineGO, false);
  flameBool = true;
  refs::play(towerAnim);
  toolkit::playClip(audioSource.get(), clip, 2, 0.4f);
}

void Level51Script::TurnOnFlame() {
  if (!flameBool || levelInputBlocked()) return;
  if (ParticleSystem* p = particles.get()) p->play();
  solve();
  toolkit::playClip(audioSource.get(), clip, 1, 0.4f);
  toolkit::playClip(audioSource.get(), clip, 0, 0.4f);
}

// --- Level66Script ---

void Level66Script::move(Vec2 d) {
  if (!cantSwipe) slide({0, 0, -d.y * touchSpeed});
}

void Level66Script::check() {
  // cantSwipe has two roles: it ends swiping and this check, and it is what StartEngines()
  // requires before it counts a tap.
  if (cantSwipe || !templeGO || depthOf(templeGO) > kCarZ) return;
  restartCar("VehicleGOLevel66Anim003");
  for (const Ref<ParticleSystem>& p : particles) {
    if (ParticleSystem* ps = p.get()) ps->play();
  }
  refs::setActive(buttonGO, true);
  cantSwipe = true;
  toolkit::setText(txt.get(), "Engines Ready!");
  toolkit::playClip(audioSource.get(), clip, 1, 0.1f);
}

void Level66Script::restartCar(const char* clipName) const {
  refs::stop(carAnim.get());
  refs::play(carAnim, clipName);
}

void Level66Script::setCountdown(const char* words, float fontSize) const {
  Component* c = txt.get();
  toolkit::setText(c, words);
  // The label may be world text or interface text, which measure size differently. World text is
  // scaled from 250, so 225 gives 0.9 of kTextSizePer250 and 300 gives 1.2; interface text takes
  // the number as it is.
  if (auto* world = dynamic_cast<TextRenderer*>(c)) {
    world->size = kTextSizePer250 * fontSize / 250.0f;
  } else if (auto* ui = dynamic_cast<UIText*>(c)) {
    ui->style.size = fontSize;
  }
}

void Level66Script::StartEngines() {
  if (!cantSwipe || levelInputBlocked()) return;
  // Taps one to three show 3, 2, 1 and leave the switch for the shared restart and sound at the
  // end. The fourth returns early because it starts its own clip and solves; later taps change
  // nothing but the count.
  engineInt += 1;
  switch (engineInt) {
    case 1:
      setCountdown("3", 250);
      break;
    case 2:
      setCountdown("2", 225);
      break;
    case 3:
      setCountdown("1", 200);
      break;
    case 4:
      setCountdown("GO!", 300);
      restartCar("VehicleGOLevel66Anim002");
      toolkit::playClip(audioSource.get(), clip, 0, 0.4f);
      solve();
      return;
    default:
      return;
  }
  restartCar("VehicleGOLevel66Anim003");
  toolkit::playClip(audioSource.get(), clip, 1, 0.1f);
}

// --- Level83Script ---

void Level83Script::move(Vec2 d) { slide({0, 0, -d.y * touchSpeed}); }

void Level83Script::Click() {
  if (useOnce || levelInputBlocked()) return;
  useOnce = true;
  markStarted();
  toolkit::playClip(audioSource.get(), clip, 0, 0.4f);
  refs::play(treeAnim);
  solve();
}

// --- Level46ScriptPart2 ---

void Level46ScriptPart2::move(Vec2 d) { slide({d.x * touchSpeed, 0, 0}); }

void Level46ScriptPart2::GongHit() {
  if (useOnce || levelInputBlocked()) return;
  useOnce = true;
  markStarted();
  startSequence(toolkit::pulseRhythm(engine(), std::vector<HapticKind>(10, HapticKind::MediumImpact), 0, 0.2f),
                "GongEnum");
  refs::play(shakeAnim);
  solve();
  toolkit::playClip(audioSource.get(), clip, 0, 0.5f);
}

// --- Level46Script ---

void Level46Script::onFirstActive() { refs::setBool(m_animator.get(), "Grounded", true); }

// Scaled by screen width, so the same share of the screen turns equally at any resolution: with
// touchSpeed 10, half a width to the right gives -45 degrees.
void Level46Script::move(Vec2 d) { turn(widthTurn(d.x, touchSpeed)); }

// --- Level72Script ---

void Level72Script::onFirstActive() {
  isSet = false;
  // The list copies the pointers, not the materials, so the red reaches the lamps themselves.
  for (const auto& m : {greenLightMat01, greenLightMat02, greenLightMat03}) {
    if (m) m->color = redColor;
  }
}

void Level72Script::move(Vec2 d) { turn(widthTurn(d.x, touchSpeed)); }

// The flag is passed by reference, so each lamp counts once and trafficInt reaches 3 only when all
// three have been pressed, in any order. Nothing counts until isSet is true.
void Level72Script::press(const std::shared_ptr<Material>& lamp, bool& on) {
  if (on || !isSet || levelInputBlocked()) return;
  on = true;
  markStarted();
  trafficInt += 1;
  // The number in the name follows the order of pressing, not the lamp, giving each fade its own
  // name. The third press solves the level without waiting for its fade.
  startSequence(fadeMaterial(engine(), lamp, greenColor, kFadeSeconds), "FadeLamp" + std::to_string(trafficInt));
  toolkit::playClip(audioSource.get(), clip, 0, 0.5f);
  if (trafficInt == 3) {
    toolkit::playClip(audioSource.get(), clip, 1, 0.5f);
    solve();
  }
}

void Level72Script::TrafficLightPress1() { press(greenLightMat01, useOnce); }
void Level72Script::TrafficLightPress2() { press(greenLightMat02, useOnce2); }
void Level72Script::TrafficLightPress3() { press(greenLightMat03, useOnce3); }

// --- Level43Script ---

void Level43Script::onFirstActive() {
  addInt = 0;
  refs::setBool(m_animator.get(), "Grounded", true);
}

void Level43Script::Click() {
  // Taps beyond kTaps are dropped here, and blocked taps are not counted, so the run below starts
  // on exactly the last counted tap.
  if (levelInputBlocked() || addInt >= kTaps) return;
  refs::stop(exclamationMarkAnim.get());
  refs::play(exclamationMarkAnim);
  markStarted();
  toolkit::pulse(engine(), HapticKind::LightImpact);
  addInt += 1;
  toolkit::playClip(audioSource.get(), clip, 0, 0.3f);
  if (addInt == kTaps && !runOff) {
    runOff = true;
    refs::play(characterAnim);
    refs::setBool(m_animator.get(), "Grounded", true);
    if (CharacterAnimator* a = m_animator.get()) a->setFloat("MoveSpeed", 1.0f);
    solveLevel(checkmarkGO);
  }
}

}  // namespace outwit
