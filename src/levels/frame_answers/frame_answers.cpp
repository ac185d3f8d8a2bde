#include "levels/frame_answers/frame_answers.h"

#include <string>

#include "puzzle/balloon_main_script.h"
#include "shared/feedback.h"
#include "shared/store_keys.h"
#include "puzzle/buttons_script.h"
#include "platform/anim/animator.h"
#include "platform/anim/player.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/render/material.h"
#include "platform/store/store.h"
#include "platform/ui/event_system.h"
#include "toolkit/common.h"

namespace outwit {

namespace {

void activate(const Ref<GameObject>& o) {
  if (GameObject* g = o.get()) g->setActive(true);
}

// Finds the frame's own caption and hides it for the rest of this scene load.
GameObject* hideFrameCaption(Engine& e) {
  GameObject* caption = e.findWithTag("LevelText");
  if (caption) caption->setActive(false);
  return caption;
}

}  // namespace

std::string levelCaptionWithoutSpace(Engine& e) { return "Level" + std::to_string(e.store().getInt(keys::kLevel)); }

// ---------------------------------------------------------------- the answer shape

void InterfaceAnswer::onCreate() { flag_ = true; }

void InterfaceAnswer::onDestroy() { flag_ = false; }

void InterfaceAnswer::Finish() {
  startFlagClear();
  activate(checkmarkGO);
  BalloonMainScript::gameFinished = true;
}

void InterfaceAnswer::startFlagClear() { startSequence(FlagClearEnum(), "FlagClearEnum"); }

Sequence InterfaceAnswer::FlagClearEnum() {
  co_await seconds(kFlagClearSeconds);
  flag_ = false;
}

// ---------------------------------------------------------------- the lamp of the hint button

void Level92ScriptPart2::onCreate() {
  InterfaceAnswer::onCreate();
  if (lightMat) lightMat->color = blackColor;
}

void Level92ScriptPart2::Finish() {
  activate(lightGO);
  fadeLamp(yellowColor, kLightFadeSeconds);
  activate(checkmarkGO);
  BalloonMainScript::gameFinished = true;
  startSequence(FlickerEnum(), "FlickerEnum");
  startFlagClear();
  feedback::playOneShot(audioSource.get(), toolkit::clipAt(clip, 0), kSwitchVolume);
}

Sequence Level92ScriptPart2::FlickerEnum() {
  feedback::pulse(engine(), HapticKind::MediumImpact);
  co_await seconds(kFlickerPause);
  for (int flash = 0; flash < kFlashes; ++flash) {
    if (flash > 0) co_await seconds(kFlashGap);
    if (lightMat) lightMat->color = blackColor;
    fadeLamp(yellowColor, kFlashGap);
    feedback::pulse(engine(), HapticKind::MediumImpact);
  }
}

void Level92ScriptPart2::fadeLamp(Color to, float secs) {
  if (!lightMat) return;
  stopSequence(std::string_view("LampFadeEnum"));
  startSequence(LampFadeEnum(lightMat->color, to, secs), "LampFadeEnum");
}

Sequence Level92ScriptPart2::LampFadeEnum(Color from, Color to, float secs) {
  const double start = engine().time().time;
  for (;;) {
    co_await nextFrame();
    if (!lightMat) co_return;
    const float t = static_cast<float>(engine().time().time - start);
    if (t >= secs) {
      lightMat->color = to;
      co_return;
    }
    lightMat->color = lerp(from, to, t / secs);
  }
}

// ---------------------------------------------------------------- the panning picture

void Level92ScriptPart4::onPhysicsStep() {
  if (BalloonMainScript::gameFinished || ButtonsScript::levelsScreen) return;
  const InputState& in = engine().inputState();
  if (in.touches.empty()) return;
  const Touch& touch = in.touches.front();
  if (touch.phase != TouchPhase::Moved) return;
  if (engine().facility<EventSystem>().isPointerOverWidget(fingerID)) return;
  if (GameObject* pool = EZPOOL.get()) pool->translate({touch.delta.x * touchSpeed, 0, 0}, Space::World);
}

// ---------------------------------------------------------------- the wrong caption

void Level63ScriptPart2::onFirstActive() {
  toolkit::setText(levelText.get(), kWrongCaption);
  levelTextGO = hideFrameCaption(engine());
}

void Level63ScriptPart2::CheckLevel() {
  toolkit::setText(levelText.get(), levelCaptionWithoutSpace(engine()));
  if (AnimationPlayer* a = textAnim.get()) a->play();
  activate(checkmarkGO);
  BalloonMainScript::gameFinished = true;
}

// ---------------------------------------------------------------- feeding the character

void FeedingLevel::onFirstActive() { addInt = 0; }

void FeedingLevel::CharacterRunAnimation_Attack() {
  const int eatenBefore = addInt;
  addInt += 1;
  if (eatenBefore == itemsToSolve_ - 1) {
    BalloonMainScript::gameFinished = true;
    activate(checkmarkGO);
  }
  if (CharacterAnimator* a = m_animator.get()) {
    a->setBool("Grounded", true);
    a->setTrigger("Attack");
  }
  randomInt = engine().random().range(0, 2);
  feedback::playOneShot(audioSource.get(), toolkit::clipAt(clip, static_cast<std::size_t>(randomInt)), kBiteVolume);
}

void Level63Script::onFirstActive() {
  FeedingLevel::onFirstActive();
  toolkit::setText(levelText.get(), levelCaptionWithoutSpace(engine()));
  levelTextGO = hideFrameCaption(engine());
}

}  // namespace outwit
