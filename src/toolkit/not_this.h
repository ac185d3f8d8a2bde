#pragma once
// The answer to a wrong move. A thing that looks like it could be the answer, and is not, still
// answers the player: the move is possible, harmless, and never solves.
//
//   NotThis  on the wrong thing. A press on it, when it cannot be carried, wobbles it (the
//            library's "CameraShake"), buzzes low ("fail") and pulses "failure". A wrong thing
//            that can be carried (a DragObject on it) answers where it is let go: over a target
//            (a success zone, or a "Success" thing that waits for the player's things) it buzzes
//            and pulses; with slideBack it glides back to where it was picked up after every
//            release. With answersDrops, the answer let go on it (a "Success" thing, not also on
//            its real target) is answered by a wobble, a buzz and a pulse, and sent back to
//            where it was picked up. With countsWrong every answer is a wrong attempt
//            (BalloonEndscreen::failInt), for levels whose design counts them. With tapsOnly
//            it answers a tap (the finger comes up on it, having moved no more than
//            kTapSlop) instead of every press: in a level moved by swipes, a swipe that starts
//            on it is no wrong move.
//
// Sounds and pulses go through the feedback rule (sound only while "mute" reads 0, pulse only
// while "Vibrate" reads 0). Nothing answers while the level is solved or an overlay covers it.
//
//   root.child("Queen").text(...).hitBox().apply(toolkit::notThis({.answersDrops = true}));
#include <functional>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/object.h"
#include "shared/builder.h"

namespace outwit {

class AnimationPlayer;
class AudioSource;
class DragObject;

class NotThis : public Component {
 public:
  static constexpr float kBuzzVolume = 0.35f;
  // How close to its middle a thing must be let go to be "on" something (world units).
  static constexpr float kDropReach = 0.12f;
  // How far a finger may move between down and up for a tap (logical pixels).
  static constexpr float kTapSlop = 40.0f;

  // --- Template ---
  bool slideBack = false;     // a carried wrong thing goes back to where it was picked up
  bool answersDrops = false;  // the answer let go on it is answered and sent back
  bool countsWrong = false;   // each answer is a wrong attempt
  bool tapsOnly = false;      // answers taps, not presses (a swipe may start on it)
  Ref<AnimationPlayer> wobble;  // plays "CameraShake"
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0: the buzz

  // --- Code ---
  int answers = 0;  // how often it has answered

  void onPointerDown(const PointerEvent& e) override;
  void onPointerClick(const PointerEvent& e) override;

  // The answer: a buzz and a failure pulse, with a wobble when `withWobble`.
  void answer(bool withWobble);

 private:
  Vec2 downAt_{0, 0};  // where the last press went down (tapsOnly)
};

namespace toolkit {

struct NotThisSetup {
  bool slideBack = false;
  bool answersDrops = false;
  bool countsWrong = false;
  bool tapsOnly = false;
};

// The builder step that makes an object a wrong thing: a NotThis with its wobble (an animation
// player holding "CameraShake") and its buzz (an audio source and the "fail" clip). The object
// needs a collider to take the finger (hitBox).
std::function<void(content::Obj&)> notThis(NotThisSetup setup = {});

// Called by a DragObject when the player lets go of it: answers a wrong thing let go over a
// target, or the answer let go on a wrong thing (see NotThis). Returns whether it answered.
bool answerDrop(DragObject& dropped);

}  // namespace toolkit

}  // namespace outwit
