/*
 * Carries out what happens when the player taps an answer or a door, and provides the helpers that
 * build those answers. A right answer marks the level started and solves it; a wrong one shakes,
 * buzzes and adds to the shared failInt, unless gameFinished is already set. The door level works
 * apart from this: its taps pass a short lock, and a wrong door schedules a reload of the scene
 * instead of counting a failure. The tap helpers at the end connect pictures to these operations
 * and hold taps back while the levels screen is open.
 */
#include "levels/answers/answers.h"

#include <algorithm>
#include <string>

#include "platform/anim/player.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/physics/rigid_body.h"
#include "shared/flags.h"
#include "shared/palette.h"
#include "shared/refs.h"
#include "shared/solve.h"
#include "toolkit/common.h"

namespace outwit {

// ---------------------------------------------------------------- the answer scripts

void AnswerScript::solve() {
  // The right answer may be the player's first move, so the level is marked started before it is
  // solved.
  markStarted();
  solveLevel(checkmarkGO);
}

void AnswerScript::wrong(std::size_t n, bool starts) {
  if (BalloonMainScriptFlags::gameFinished) return;
  if (starts) markStarted();
  // n counts from 1, so Wrong2 plays wrongAnim[1]. A number without an entry only loses its shake;
  // the attempt is still counted and buzzed.
  if (n >= 1 && n <= wrongAnim.size()) refs::play(wrongAnim[n - 1].get());
  BalloonEndscreenFlags::failInt += 1;
  toolkit::playClip(audioSource.get(), clip, 0, kBuzzVolume);
  toolkit::pulse(engine(), HapticKind::Failure);
}

void Level4Script::Correct() {
  solve();
  toolkit::releaseToPhysics(rb.get());
}

void Level18Script::Correct() {
  solve();
  toolkit::releaseToPhysics(rb.get());
}

void Level44Script::Correct() {
  solve();
  if (part3) refs::setActive(appleGO, true);
}

// ---------------------------------------------------------------- the doors

void Level22Script::onEnable() {
  cantPlay = false;
  // The camera is found by its tag and not bound by the template. Without one, camAnim is empty.
  camGO = engine().findWithTag("MainCamera");
  camAnim = camGO ? camGO->get<AnimationPlayer>() : nullptr;
}

// Stopping the old timer first gives a renewed lock its full time: renewed after 0.8 s it ends at
// 1.8 s, where the old timer would have opened it at 1.0 s.
void Level22Script::lock() {
  cantPlay = true;
  stopSequence("UnlockEnum");
  startSequence(UnlockEnum(), "UnlockEnum");
}

Sequence Level22Script::UnlockEnum() {
  co_await seconds(kLockSeconds);
  cantPlay = false;
}

// Moves on to the second room without solving the level. The rooms are swapped only if worldGO
// holds both, so the first is never hidden with nothing to replace it.
void Level22Script::Door1() {
  if (cantPlay || restarting || BalloonMainScriptFlags::gameFinished) return;
  markStarted();
  if (!doorGO.empty()) refs::setActive(doorGO[0], true);
  if (!doorAnims.empty()) refs::play(doorAnims[0], "DoorAnim002");
  if (worldGO.size() > 1) {
    refs::setActive(worldGO[0], true);
    refs::setActive(worldGO[1], false);
  }
  refs::play(camAnim, "CameraLv22001");
  lock();
  toolkit::playClip(audioSource.get(), clip, 0, kVolume);
  toolkit::pulse(engine(), HapticKind::LightImpact);
}

// The index counts from 0 while the doors count from 1 with the right one first, so Door2 passes
// 0. The reload is left to Wrong1.
void Level22Script::wrongDoor(std::size_t i) {
  if (cantPlay || restarting || BalloonMainScriptFlags::gameFinished) return;
  markStarted();
  if (i < wrongAnim.size()) refs::play(wrongAnim[i]);
  lock();
  Wrong1();
  toolkit::playClip(audioSource.get(), clip, 2, AnswerScript::kBuzzVolume);
  toolkit::pulse(engine(), HapticKind::Failure);
}

void Level22Script::Wrong1() {
  markStarted();
  toolkit::pulse(engine(), HapticKind::Failure);
  // A reload already on its way is not started again, so repeated calls cannot queue a second one.
  if (restarting) return;
  restarting = true;
  startSequence(RestartEnum(), "RestartEnum");
}

Sequence Level22Script::RestartEnum() {
  co_await seconds(kRestartSeconds);
  engine().loadScene(1);
}

void Level22Script::Correct() {
  // A wrong door has already sent the player back to the start: the restart stands.
  if (restarting) return;
  markStarted();
  solveLevel(checkmarkGO);
  // Releases six bodies at most; a shorter list is released whole.
  for (std::size_t i = 0; i < std::min<std::size_t>(rb.size(), 6); ++i) toolkit::releaseToPhysics(rb[i].get());
  toolkit::playClip(audioSource.get(), clip, 1, kVolume);
}

// ---------------------------------------------------------------- building the answers

namespace content::answers {

void rightAnswer(Obj& o, std::function<void()> op, float pad) {
  o.hitBox(pad);
  o.onTap([op = std::move(op)] {
    // The flag is read at each tap, so an answer lying under the open levels screen does not
    // react.
    if (!ButtonsScriptFlags::levelsScreen) op();
  });
}

// The returned player belongs in the script's wrongAnim at the place matching the operation: the
// one for Wrong1 first.
Ref<AnimationPlayer> wrongAnswer(Obj& o, std::function<void()> op, float pad) {
  o.hitBox(pad).anim("CameraShake");
  o.onTap([op = std::move(op)] {
    if (!ButtonsScriptFlags::levelsScreen) op();
  });
  return o.player();
}

void wireBuzz(Obj& host, AnswerScript& s) {
  // A sound source already on the host is reused, so wiring it again adds no second one.
  if (!host.audio()) host.sound();
  s.audioSource = host.audio();
  s.clip = clips({"fail"});
}

Obj card(Obj& root, const std::string& name, float x, float y, float w, float h) {
  Obj c = root.child(name).at(x, y, 1).rect(w, h, palette::kPaper);
  // The edge is 0.1 larger and sits 0.06 lower, so it shows 0.05 at each side and 0.11 at the
  // bottom, like a shadow, and stays hidden at the top.
  c.child("Edge").at(0, -0.06f, 0.05f).rect(w + 0.1f, h + 0.1f, palette::kStarSlot);
  return c;
}

void ladder(Obj& at, float height, int rungs, Color wood, std::vector<int> missing, std::vector<int> cracked) {
  const float w = 0.9f, rail = 0.14f, rung = 0.11f;
  at.child("RailL").at(-w * 0.5f, height * 0.5f, 0).rect(rail, height, wood);
  at.child("RailR").at(w * 0.5f, height * 0.5f, 0).rect(rail, height, wood);
  // Dividing by rungs + 1 keeps both ends free: a height of 3 with 5 rungs gives a gap of 0.5 and
  // rungs from 0.5 to 2.5. Rung 1 is the lowest, and a rung listed as both missing and cracked is
  // left out.
  const float gap = height / static_cast<float>(rungs + 1);
  for (int i = 1; i <= rungs; ++i) {
    if (std::find(missing.begin(), missing.end(), i) != missing.end()) continue;
    const float y = gap * static_cast<float>(i);
    const std::string n = "Rung" + std::to_string(i);
    if (std::find(cracked.begin(), cracked.end(), i) != cracked.end()) {
      // Broken in two: each half hangs from its rail.
      at.child(n + "L").at(-w * 0.28f, y - 0.06f, 0).turn(-28).rect(w * 0.42f, rung, wood);
      at.child(n + "R").at(w * 0.28f, y - 0.06f, 0).turn(28).rect(w * 0.42f, rung, wood);
    } else {
      at.child(n).at(0, y, 0).rect(w, rung, wood);
    }
  }
}

}  // namespace content::answers

}  // namespace outwit
