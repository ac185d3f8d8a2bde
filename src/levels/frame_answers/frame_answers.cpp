/*
 * Lets a level be solved from outside the picture, by a class-wide flag or by a count of bites. A
 * flag raised in onCreate() comes down by one of two routes, the timer that Finish() starts or
 * onDestroy(). The feeding levels share no flag; they solve from their own count, which starts
 * again at zero in onFirstActive().
 */
#include "levels/frame_answers/frame_answers.h"

#include <string>

#include "platform/anim/animator.h"
#include "platform/anim/player.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/render/material.h"
#include "platform/store/store.h"
#include "platform/ui/event_system.h"
#include "shared/feedback.h"
#include "shared/solve.h"
#include "shared/store_keys.h"
#include "toolkit/common.h"

namespace outwit {

GameObject* hideFrameCaption(Engine& e) {
  GameObject* caption = e.findWithTag("LevelText");
  if (caption) caption->setActive(false);
  return caption;
}

std::string levelCaptionWithoutSpace(Engine& e) { return "Level" + std::to_string(e.store().getInt(keys::kLevel)); }

// ---------------------------------------------------------------- the answer shape

void InterfaceAnswer::onCreate() { flag_ = true; }

void InterfaceAnswer::onDestroy() { flag_ = false; }

void InterfaceAnswer::Finish() {
  // The clear is only scheduled here, so the flag is still up while solveLevel() runs.
  startFlagClear();
  solveLevel(checkmarkGO);
}

void InterfaceAnswer::startFlagClear() { startSequence(FlagClearEnum(), "FlagClearEnum"); }

Sequence InterfaceAnswer::FlagClearEnum() {
  co_await seconds(kFlagClearSeconds);
  flag_ = false;
}

// ---------------------------------------------------------------- feeding the character

void FeedingLevel::onFirstActive() { addInt = 0; }

void FeedingLevel::CharacterRunAnimation_Attack() {
  const int eatenBefore = addInt;
  addInt += 1;
  // Testing for equality solves once: with three items the third bite finds 2 here, and a fourth
  // finds 3 and only plays its bite.
  if (eatenBefore == itemsToSolve_ - 1) {
    solveLevel(checkmarkGO);
  }
  if (CharacterAnimator* a = m_animator.get()) {
    a->setBool("Grounded", true);
    a->setTrigger("Attack");
  }
  randomInt = engine().random().range(0, 2);
  feedback::playOneShot(audioSource.get(), toolkit::clipAt(clip, static_cast<std::size_t>(randomInt)), kBiteVolume);
}

}  // namespace outwit
