/*
 * Reacts to things entering or leaving trigger colliders, mostly by finishing the level. In the
 * zones built on SuccessZone, a collider that passes accepts() is remembered in a list and goes
 * through arrive() to the zone's own fire(); onPhysicsStep() retries the remembered ones, which is
 * how a thing let go later still gets counted. The other checks handle onTriggerEnter themselves
 * and know nothing of the release rules. Each fire() has to set useOnce, because accepts() relies
 * on it to keep the zone from firing twice. State shared between instances or with other
 * components sits in class-wide flags such as sliceInt, successInt and gameFinished.
 */
#include "toolkit/success_checks.h"

#include <algorithm>
#include <array>

#include "platform/anim/tween.h"
#include "platform/audio/audio.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/effects.h"
#include "platform/render/material.h"
#include "platform/render/renderers.h"
#include "shared/flags.h"
#include "shared/refs.h"
#include "shared/solve.h"
#include "toolkit/common.h"
#include "toolkit/drag.h"
#include "toolkit/explosions.h"
#include "toolkit/level_links.h"

namespace outwit {

namespace {

constexpr const char* kSuccessTag = "Success";

// The entry rule of the common shape (what SuccessZone leaves to each zone).
bool entryAllowed(const Collider& other, bool useOnce) { return other.object().compareTag(kSuccessTag) && !useOnce; }

// Also drops entries whose collider no longer exists, so the lists shed dead references whenever
// something is removed.
void forget(std::vector<Ref<Collider>>& list, const Collider& c) {
  std::erase_if(list, [&](const Ref<Collider>& r) { return !r.get() || r.get() == &c; });
}

bool holds(const std::vector<Ref<Collider>>& list, const Collider& c) {
  return std::any_of(list.begin(), list.end(), [&](const Ref<Collider>& r) { return r.get() == &c; });
}

void playParticles(const Ref<ParticleSystem>& p) {
  if (ParticleSystem* ps = p.get()) ps->play();
}

// The switched reactions of the shape, in their fixed order, each skipped when its switch is
// clear. A check passes the ones it has (the others it plays in its own way, or not at all).
enum Reaction : unsigned {
  kParticles = 1u << 0,  // secondaryParticles, when secondaryParticlesBool
  kSound = 1u << 1,      // clip 0 at 0.3, when playSound
  kAnim = 1u << 2,       // thisAnim's default clip, when playAnim
  kObject = 1u << 3,     // go activated, when activateGO
  kRenderer = 1u << 4,   // meshRend disabled, when deactivateGO
  kBody = 1u << 5,       // the first of rb handed to physics, when activateRB
  // Bits 0 to 5 are in use, so this is 64 - 1 = 63. A seventh reaction needs the shift raised too,
  // or react() would skip it by default.
  kAllReactions = (1u << 6) - 1,
};

void react(const SuccessZoneFields& f, unsigned parts = kAllReactions) {
  if ((parts & kParticles) && f.secondaryParticlesBool) playParticles(f.secondaryParticles);
  if ((parts & kSound) && f.playSound) toolkit::playClip(f.audioSource.get(), f.clip, 0, 0.3f);
  if ((parts & kAnim) && f.playAnim) refs::play(f.thisAnim.get());
  if ((parts & kObject) && f.activateGO) refs::setActive(f.go, true);
  if ((parts & kRenderer) && f.deactivateGO) {
    if (Renderer* r = f.meshRend.get()) r->setEnabled(false);
  }
  if ((parts & kBody) && f.activateRB && !f.rb.empty()) toolkit::releaseToPhysics(f.rb.front().get());
}

// The couple of the two character checks: the first stands and waves, the second shrugs.
void poseCouple(const Ref<CharacterAnimator>& first, const Ref<CharacterAnimator>& second) {
  refs::setBool(first.get(), "Grounded", true);
  refs::setBool(first.get(), "Wave", true);
  refs::setBool(second.get(), "Grounded", true);
  refs::setTrigger(second.get(), "Shrug");
}

// The glide: after any success, moveTrans moves straight towards target, never past it.
void glide(const Component& c, const SuccessZoneFields& f) {
  // gameFinished is shared, so a zone that never fired itself still glides once another component
  // has finished the level.
  if (!f.moveTowardsOBJ || !BalloonMainScriptFlags::gameFinished) return;
  GameObject* mover = f.moveTrans.get();
  GameObject* goal = f.target.get();
  if (!mover || !goal) return;
  // The step is scaled by frame time: speed 3 and a frame of 0.02 s move it 0.06 units.
  mover->setPosition(moveTowards(mover->position(), goal->position(), f.speed * c.engine().deltaTime()));
}

// A random one of the first five clips at 0.4.
void randomSliceSound(Component& c, AudioSource* source, const std::vector<ClipPtr>& clip) {
  int i = c.engine().random().range(0, 5);
  toolkit::playClip(source, clip, static_cast<std::size_t>(i), 0.4f);
}

void swapPieces(const std::array<Ref<GameObject>, 2>& piecesGO) {
  refs::setActive(piecesGO[1], true);
  refs::setActive(piecesGO[0], false);
}

// The dance rhythm: 0.5 s, then eleven impact pulses 0.5 s apart.
Sequence danceRhythm(Engine& e) {
  using K = HapticKind;
  // The last pulse comes at 0.5 + 10 * 0.5 = 5.5 s.
  return toolkit::pulseRhythm(e,
                              {K::LightImpact, K::LightImpact, K::LightImpact, K::MediumImpact, K::MediumImpact,
                               K::MediumImpact, K::MediumImpact, K::LightImpact, K::LightImpact, K::LightImpact,
                               K::LightImpact},
                              0.5f, 0.5f);
}

}  // namespace

// --- SuccessZone ---

bool SuccessZone::heldByPlayer(const Collider& other) {
  for (const GameObject* o = &other.object(); o; o = o->parent()) {
    // The nearest DragObject up the parent chain decides alone, even when it says no. A thing
    // gliding back after release still counts as held, so crossing the zone on its way back does
    // not solve the level.
    if (const DragObject* d = o->get<DragObject>()) return d->held || d->returning;
  }
  return DragObject::holdingDownBool;
}

void SuccessZone::onTriggerEnter(Collider& other) {
  if (!accepts(other)) return;
  // Coming back in cancels a pending exit. Otherwise an outOfZone thing carried out and back would
  // still count as taken out when released inside.
  forget(left_, other);
  if (!holds(inside_, other)) inside_.emplace_back(&other);
  if (!outOfZone) arrive(other);
}

void SuccessZone::onTriggerExit(Collider& other) {
  // Only things accepted on entry can count as leaving. Something that never passed accepts(), or
  // was already used up by arrive(), is ignored here.
  if (!holds(inside_, other)) return;
  forget(inside_, other);
  // In the normal mode leaving just removes the thing from the list, so letting it go outside
  // counts nothing.
  if (!outOfZone) return;
  left_.emplace_back(&other);
  arrive(other);
}

void SuccessZone::arrive(Collider& other) {
  // The thing stays in its list on this return, and onPhysicsStep() offers it again on later
  // steps.
  if (checkRelease && heldByPlayer(other)) return;  // settled once the finger lets go
  // Asked a second time because things may have changed since entry: if two things wait in the
  // zone and the first one fires, useOnce now turns the second away.
  if (!accepts(other)) return;
  forget(inside_, other);
  forget(left_, other);
  fire(other);
}

void SuccessZone::onPhysicsStep() {
  // The things the player was still holding: each counts as soon as it is let go where it is.
  std::vector<Ref<Collider>>& waiting = outOfZone ? left_ : inside_;
  // Iterates over a copy because arrive() erases from the very list being walked, which would
  // invalidate the loop's iterators.
  std::vector<Ref<Collider>> now = waiting;
  for (const Ref<Collider>& r : now) {
    Collider* c = r.get();
    // An inactive thing is passed over but kept in the list, so it can still count if it becomes
    // active again.
    if (!c || !c->object().activeInHierarchy()) continue;
    if (!heldByPlayer(*c)) arrive(*c);
  }
  std::erase_if(waiting, [](const Ref<Collider>& r) { return !r.get(); });
}

// --- CheckSuccess ---

bool CheckSuccess::accepts(const Collider& other) const { return entryAllowed(other, useOnce); }

void CheckSuccess::fire(Collider&) {
  useOnce = true;
  completeBool = true;
  solveLevel(checkmarkGO);
  react(*this);
  // The explosion has its own switch outside react(), so the other zones that call react() do not
  // get it.
  if (explodeBool) {
    if (ExplosionScript* ex = explosionScript.get()) ex->ExplodeFunc();
  }
}

void CheckSuccess::onFrame() { glide(*this, *this); }

// --- CheckSuccessLv3 ---

void CheckSuccessLv3::onCreate() { completeBool = false; }

bool CheckSuccessLv3::accepts(const Collider& other) const {
  // The colour is tested on entry and again when counting. With checkRelease, a ball that entered
  // at 1 and changed while held does not count until the value is 1 again.
  return entryAllowed(other, useOnce) && Level3ScriptFlags::matInt == 1;
}

void CheckSuccessLv3::fire(Collider&) {
  useOnce = true;
  completeBool = true;
  solveLevel(checkmarkGO);
  randomSliceSound(*this, audioSource.get(), clip);
  startSequence(toolkit::timeScaleBeat(engine(), 1.5f, true), "TimeScaleEnum");
}

// --- CheckSuccessLv3Part2 ---

void CheckSuccessLv3Part2::onCreate() { completeBool = false; }

bool CheckSuccessLv3Part2::accepts(const Collider& other) const {
  return entryAllowed(other, useOnce) && Level3ScriptPart2Flags::matInt == 1;
}

void CheckSuccessLv3Part2::fire(Collider&) {
  useOnce = true;
  completeBool = true;
  solveLevel(checkmarkGO);
  randomSliceSound(*this, audioSource.get(), clip);
  swapPieces(piecesGO);
}

// --- CheckSuccessLv13Part2 ---

void CheckSuccessLv13Part2::onCreate() {
  // Each instance zeroes the shared count when created, so all slices must exist before the first
  // one is cut; a later one would wipe the progress.
  completeBool = false;
  sliceInt = 0;
}

bool CheckSuccessLv13Part2::accepts(const Collider& other) const { return entryAllowed(other, useOnce); }

void CheckSuccessLv13Part2::fire(Collider&) {
  useOnce = true;
  completeBool = true;
  sliceInt += 1;
  randomSliceSound(*this, audioSource.get(), clip);
  swapPieces(piecesGO);
  // sliceInt is shared and each instance adds one at most, so three different instances are needed
  // and the count cannot jump past 3.
  if (sliceInt == 3) solveLevel(checkmarkGO);
}

// --- CheckSuccessLv11 ---

void CheckSuccessLv11::onTriggerEnter(Collider& other) {
  // Points at the guard belonging to the apple's tag; null means the thing is no apple. Marking
  // the guard through the pointer makes a second touch of the same apple count nothing, so
  // checkInt reaches 3 only with three different tags.
  bool* counted = nullptr;
  if (other.object().compareTag("Apple01")) {
    counted = &useOnce;
  } else if (other.object().compareTag("Apple02")) {
    counted = &useOnce2;
  } else if (other.object().compareTag("Apple03")) {
    counted = &useOnce3;
  }
  if (!counted || *counted) return;
  *counted = true;
  toolkit::pulse(engine(), HapticKind::MediumImpact);
  toolkit::playClip(audioSource.get(), clip, 0, 0.3f);
  checkInt += 1;
  if (checkInt == 3) {
    completeBool = true;
    solveLevel(checkmarkGO);
  }
}

// --- CheckSuccessLv17 ---

void CheckSuccessLv17::onFirstActive() { successInt = 0; }

void CheckSuccessLv17::onTriggerEnter(Collider& other) {
  if (useOnce || !other.object().compareTag(kSuccessTag)) return;
  useOnce = true;
  successInt += 1;
  toolkit::playClip(audioSource.get(), clip, 0, 0.2f);
  toolkit::pulse(engine(), HapticKind::MediumImpact);
  // Only the zone that brings the shared count to the total gets in here, and it uses its own
  // secondVersion, rb and effects. The zones of one level therefore need matching settings, since
  // any of them may be the last.
  if (successInt == (secondVersion ? 4 : 2)) {
    completeBool = true;
    solveLevel(checkmarkGO);
    toolkit::releaseToPhysics(rb.get());
    if (secondVersion && level76) {
      playParticles(particles);
      refs::play(anim2.get());
      toolkit::playClip(audioSource.get(), clip, 1, 0.2f);
      // The zone removes itself below; the eleven pulses of the blast run on the explosion,
      // which stays.
      ExplosionScript* ex = explosionScript.get();
      if (ex) ex->ExplodeFunc();
      Component& host = ex ? static_cast<Component&>(*ex) : *this;
      host.startSequence(toolkit::pulseRhythm(engine(), std::vector<HapticKind>(11, HapticKind::MediumImpact), 0, 0.2f),
                         "BlastEnum");
    }
  }
  object().setActive(false);
}

// --- CheckSuccessLv23 ---

bool CheckSuccessLv23::accepts(const Collider& other) const { return entryAllowed(other, useOnce); }

void CheckSuccessLv23::fire(Collider&) {
  useOnce = true;
  completeBool = true;
  solveLevel(checkmarkGO);
  // Plays without looking at secondaryParticlesBool, and the hiding below follows goDeactivate
  // rather than deactivateGO, because this zone does not go through react().
  playParticles(secondaryParticles);
  if (goDeactivate) {
    if (Renderer* r = meshRend.get()) r->setEnabled(false);
    playParticles(particles);
  }
}

void CheckSuccessLv23::onFrame() { glide(*this, *this); }

// --- CheckSuccessLv24 ---

void CheckSuccessLv24::onFirstActive() {
  // The fade in fire() leaves the material at blackColor, and the material is held by shared
  // pointer, so the starting colour is put back here.
  if (thisMat) thisMat->color = whiteColor;
  GameObject* camObj = engine().findWithTag("MainCamera");
  mainCam = camObj ? camObj->get<Camera>() : nullptr;
}

bool CheckSuccessLv24::accepts(const Collider& other) const { return entryAllowed(other, useOnce); }

void CheckSuccessLv24::fire(Collider&) {
  useOnce = true;
  completeBool = true;
  solveLevel(checkmarkGO);
  // Starts from the material's present colour rather than whiteColor, so there is no jump if
  // something else has changed it.
  if (thisMat) startSequence(FadeMaterialEnum(thisMat->color, blackColor), "FadeMaterialEnum");
  if (Camera* cam = mainCam.get()) Tweens::fadeColor(*cam, blackCamColor, kFadeSeconds);
  playParticles(secondaryParticles);
}

// The colours are taken by value because the coroutine runs on after fire() returns. A reference
// to the material's colour would also change with every write in the loop.
Sequence CheckSuccessLv24::FadeMaterialEnum(Color from, Color to) {
  float t = 0;
  while (t < kFadeSeconds) {
    co_await nextFrame();
    t += engine().deltaTime();
    // The factor is held at 1 on the last frame so the fade ends exactly on the target. With
    // frames of 0.1 s it runs 0.4, 0.8 and then 1 instead of 1.2.
    if (thisMat) thisMat->color = lerp(from, to, t < kFadeSeconds ? t / kFadeSeconds : 1.0f);
  }
}

void CheckSuccessLv24::onFrame() { glide(*this, *this); }

// --- CheckSuccessLv59 ---

void CheckSuccessLv59::onTriggerEnter(Collider& other) {
  // Once the level is finished this zone does nothing, so a late touch cannot restart a solved
  // level.
  if (useOnce || BalloonMainScriptFlags::gameFinished || !other.object().compareTag(kSuccessTag)) return;
  useOnce = true;
  startSequence(FailEnum(), "FailEnum");
}

Sequence CheckSuccessLv59::FailEnum() {
  // Raised before the first wait, so input is blocked for the whole delay.
  ButtonsScriptFlags::levelsScreen = true;
  toolkit::pulse(engine(), HapticKind::Failure);
  refs::setActive(XGO, true);
  toolkit::pulse(engine(), HapticKind::LightImpact);
  co_await seconds(0.1f);
  toolkit::pulse(engine(), HapticKind::LightImpact);
  co_await seconds(0.1f);
  toolkit::pulse(engine(), HapticKind::LightImpact);
  // The waits add up to 0.1 + 0.1 + 0.8 = 1 s before the scene is loaded.
  co_await seconds(0.8f);
  engine().loadScene(1);
}

// --- CheckSuccessLv63 ---

void CheckSuccessLv63::onTriggerEnter(Collider& other) {
  if (useOnce || !other.object().compareTag(kSuccessTag)) return;
  useOnce = true;
  // An empty reference or a component that is not a CharacterAttack gives null here; the call is
  // then skipped, but the item still disappears.
  if (auto* attack = dynamic_cast<CharacterAttack*>(level63Script.get())) attack->CharacterRunAnimation_Attack();
  object().setActive(false);
}

// --- CheckSuccessLv70 ---

bool CheckSuccessLv70::accepts(const Collider& other) const { return entryAllowed(other, useOnce); }

void CheckSuccessLv70::fire(Collider&) {
  useOnce = true;
  completeBool = true;
  solveLevel(checkmarkGO);
  // The renderer and body bits are left out, so deactivateGO and activateRB have no effect in this
  // zone.
  react(*this, kParticles | kSound | kAnim | kObject);
  startSequence(EraseEnum(), "EraseEnum");
}

Sequence CheckSuccessLv70::EraseEnum() {
  static constexpr std::array<const char*, 10> kSteps = {
      "urn Text Away", "rn Text Away", "n Text Away", "Text Away", "ext Away", "xt Away", "t Away", "Away", "ay", ""};
  playParticles(particles);
  for (std::size_t i = 0; i < kSteps.size(); ++i) {
    // The first text appears at once and only the other nine steps wait, so the caption is empty
    // after 9 * 0.2 = 1.8 s.
    if (i > 0) co_await seconds(kStepSeconds);
    toolkit::pulse(engine(), HapticKind::MediumImpact);
    toolkit::setText(txt.get(), kSteps[i]);
  }
}

void CheckSuccessLv70::onFrame() { glide(*this, *this); }

// --- CheckSuccessLv86 ---

bool CheckSuccessLv86::accepts(const Collider& other) const { return entryAllowed(other, useOnce); }

void CheckSuccessLv86::fire(Collider&) {
  useOnce = true;
  completeBool = true;
  solveLevel(checkmarkGO);
  react(*this);
  toolkit::setText(txt.get(), "checkmate!");
}

void CheckSuccessLv86::onFrame() { glide(*this, *this); }

// --- CheckSuccessLv91 ---

void CheckSuccessLv91::onFirstActive() { poseCouple(m_animator, m_animator2); }

bool CheckSuccessLv91::accepts(const Collider& other) const { return entryAllowed(other, useOnce); }

void CheckSuccessLv91::fire(Collider&) {
  useOnce = true;
  // Sound and animation are left out because Wave() uses playSound and playAnim for the finish.
  // The level is not solved here; this only opens the way to the button.
  react(*this, kParticles | kObject | kRenderer | kBody);
  refs::setActive(buttonGO, true);
}

void CheckSuccessLv91::Wave() {
  if (BalloonMainScriptFlags::gameFinished) return;
  toolkit::playClip(audioSource.get(), clip, 1, 0.5f);
  waveInt += 1;
  refs::setTrigger(m_animator2.get(), "Pickup");
  // Presses one to four end here. The fifth goes on to solve the level, after which the
  // gameFinished test above stops further presses.
  if (waveInt != kWaves) return;
  completeBool = true;
  solveLevel(checkmarkGO);
  if (playAnim) {
    refs::setTrigger(m_animator2.get(), "Wave");
    refs::setTrigger(m_animator.get(), "Dance");
  }
  if (playSound) toolkit::playClip(audioSource.get(), clip, 0, 0.4f);
  startSequence(danceRhythm(engine()), "DanceEnum");
}

void CheckSuccessLv91::onFrame() { glide(*this, *this); }

// --- CheckSuccessLv92 ---

void CheckSuccessLv92::onFirstActive() { poseCouple(m_animator, m_animator2); }

bool CheckSuccessLv92::accepts(const Collider& other) const { return entryAllowed(other, useOnce); }

void CheckSuccessLv92::fire(Collider&) {
  useOnce = true;
  completeBool = true;
  solveLevel(checkmarkGO);
  playParticles(secondaryParticles);
  toolkit::playClip(audioSource.get(), clip, 0, 0.2f);
  if (playAnim) {
    refs::setTrigger(m_animator2.get(), "Dance");
    refs::setTrigger(m_animator.get(), "Dance");
  }
  // Particles, sound and animation are left out because they were handled above. The first two
  // play there whatever their switches say, and the sound at 0.2 instead of react()'s 0.3.
  react(*this, kObject | kRenderer | kBody);
  startSequence(danceRhythm(engine()), "DanceEnum");
}

void CheckSuccessLv92::onFrame() { glide(*this, *this); }

// --- CheckCloth ---

void CheckCloth::onEnable() { refs::setActive(clothGO, false); }

void CheckCloth::onPhysicsStep() {
  // The flag is polled on each physics step and useOnce latches the result, so lowering
  // addClothBool later does not hide the cloth again.
  if (useOnce || !BalloonMainScriptFlags::addClothBool) return;
  useOnce = true;
  refs::setActive(clothGO, true);
}

}  // namespace outwit
