/*
 * Runs levels that end in a blast or a cut. The crate and the vehicle keep their on/off state in
 * isChanged, and ChangeAnim flips it together with the label, colour and animation, so these must
 * change as one. Detonate frees the parts to physics and solves. The sliceable things instead
 * share one count, levelInt, and its value before a cut decides whether that cut solves the level.
 */
#include "levels/detonation/detonation.h"

#include "platform/anim/player.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/haptics/haptics.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/effects.h"
#include "platform/render/material.h"
#include "platform/render/renderers.h"
#include "platform/ui/widgets.h"
#include "shared/flags.h"
#include "shared/refs.h"
#include "shared/solve.h"
#include "toolkit/common.h"
#include "toolkit/explosions.h"

namespace outwit {

namespace {
// The label may be of either type: a cast that does not match gives null and is skipped, and a
// null text passes through both without effect.
void setTextColour(Component* text, Color c) {
  if (auto* t = dynamic_cast<TextRenderer*>(text)) t->color = c;
  if (auto* t = dynamic_cast<UIText*>(text)) t->color = c;
}
}  // namespace

// --- Level7Script ---

void Level7Script::onFirstActive() {
  if (redGreenMat) redGreenMat->color = greenColor;
  toolkit::setText(text.get(), "GO!");
  refs::play(bombAnim);
}

void Level7Script::ChangeAnim() {
  if (levelInputBlocked()) return;
  refs::play(buttonAnim);
  markStarted();
  toolkit::pulse(engine(), HapticKind::LightImpact);
  toolkit::playClip(audioSource.get(), clip, 1, 0.5f);
  if (isChanged) {
    isChanged = false;
    toolkit::setText(text.get(), "GO!");
    refs::play(bombAnim);
    if (redGreenMat) redGreenMat->color = greenColor;
  } else {
    isChanged = true;
    toolkit::setText(text.get(), "STOP");
    refs::stop(bombAnim.get());  // the crate stays where it is, in mid-air or not
    if (redGreenMat) redGreenMat->color = redColor;
  }
}

void Level7Script::Detonate() {
  for (auto& body : rb) toolkit::releaseToPhysics(body.get());
  startSequence(toolkit::timeScaleBeat(engine(), kBeatScale, true), "SlowMotion");
  toolkit::playClip(audioSource.get(), clip, 0, 0.4f);
  solveLevel(checkmarkGO);
  if (ParticleSystem* p = particles.get()) p->play();
  refs::stop(bombAnim.get());
  refs::setActive(bombGO, false);
}

// --- Level7ScriptPart2 ---

void Level7ScriptPart2::engineSound(bool on) {
  AudioSource* src = audioSource.get();
  if (!src || !toolkit::soundOn(engine())) return;
  if (on) {
    src->play();
  } else {
    src->stop();
  }
}

void Level7ScriptPart2::onFirstActive() {
  setTextColour(onOffText.get(), redColor);
  toolkit::setText(onOffText.get(), "ON");
  refs::play(bombAnim);
  refs::setActive(buttonGO, false);
  engineSound(true);
}

void Level7ScriptPart2::ChangeAnim() {
  if (levelInputBlocked()) return;
  markStarted();
  toolkit::pulse(engine(), HapticKind::LightImpact);
  toolkit::playClip(audioSource2.get(), clip, 0, 0.5f);
  if (isChanged) {
    isChanged = false;
    toolkit::setText(onOffText.get(), "ON");
    refs::play(bombAnim);
    // The tap target must go down whenever the engine starts, because Detonate does not check
    // isChanged itself.
    refs::setActive(buttonGO, false);
    setTextColour(onOffText.get(), redColor);
    engineSound(true);
  } else {
    isChanged = true;
    refs::setActive(buttonGO, true);
    toolkit::setText(onOffText.get(), "OFF");
    refs::stop(bombAnim.get());
    setTextColour(onOffText.get(), greenColor);
    engineSound(false);
  }
}

void Level7ScriptPart2::Detonate() {
  // A second tap must not replay the blast, release the parts or solve again.
  if (useOnce) return;
  useOnce = true;
  toolkit::playClip(audioSource2.get(), clip, 2, 0.3f);
  for (auto& body : rb) toolkit::releaseToPhysics(body.get());
  solveLevel(checkmarkGO);
  refs::play(bombAnim2);
}

// --- Level13Script ---

void Level13Script::onTriggerEnter(Collider& other) {
  // useOnce belongs to this one thing: the word can enter it again, and a second pass must not
  // raise the shared count.
  if (useOnce || !other.object().compareTag("Success")) return;
  useOnce = true;
  toolkit::pulse(engine(), HapticKind::Success);
  randomInt = engine().random().range(0, 5);
  toolkit::playClip(audioSource.get(), clip, static_cast<std::size_t>(randomInt), 0.4f);
  // levelInt still holds the count before this cut: 0 at the first, 1 at the second, which solves;
  // at the fourth it is 3 and part2 is needed too. Raising it before this test would solve one cut
  // too soon.
  if (levelInt == 1 || (levelInt == 3 && part2)) solveLevel(checkmarkGO);
  // The halves come out before the blast, so that it throws them apart.
  if (GameObject* halves = halfGO.get()) {
    halves->setActive(true);
    halves->setParent(nullptr, true);
  }
  if (Explosion* x = explosionScript.get()) x->Detonate();
  if (isSet) {
    refs::setActive(worldGO, false);
  } else if (Renderer* r = meshRend.get()) {
    // Hides the picture alone; unlike the other branch, this one does not deactivate an object.
    r->setEnabled(false);
  }
  levelInt += 1;
}

}  // namespace outwit
