// Level 25: a tall office chair turned away, someone snoring in it, his feet up on a stool on the
// far side. A sideways swipe swivels the chair round (Level46Script); once it has turned far
// enough, his feet show beside it, and six taps on them tickle him until he jumps up and runs
// off (Level43Script). Tapping the chair's back only knocks on it.
#include <memory>

#include "levels/registry.h"
#include "levels/swipe_scrolls/scene.h"
#include "levels/swipe_scrolls/swipe_scrolls.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/not_this.h"

namespace outwit::content::levels {

namespace {

const Color kWall = Color::rgb(214, 226, 236);
const Color kFloor = Color::rgb(150, 156, 170);
const Color kChair = Color::rgb(52, 56, 72);
const Color kChairStem = Color::rgb(120, 124, 136);
const Color kShirt = Color::rgb(70, 140, 210);
const Color kTrousers = Color::rgb(60, 70, 100);
const Color kStool = Color::rgb(160, 110, 70);
const Color kSnore = Color::rgb(90, 100, 130);

constexpr float kFloorY = -2.6f;
constexpr float kSeatY = -1.2f;

// Each tickle: the exclamation mark pops up over the chair.
std::shared_ptr<AnimationClip> popClip() {
  auto c = std::make_shared<AnimationClip>("ExclamationPop");
  c->active(Curve::constant(1), "Mark");
  c->uniformScale(Curve::smooth({{0, 0.4f}, {0.12f, 1.2f}, {0.25f, 1}, {0.6f, 1}}), "Mark");
  c->active(Curve::linear({{0, 1}, {0.6f, 1}, {0.61f, 0}}), "Mark");
  return c;
}

// Awake at last: he leaves the chair and runs off to the right.
std::shared_ptr<AnimationClip> runOffClip() {
  auto c = std::make_shared<AnimationClip>("RunOff");
  c->active(Curve::constant(0), "Chair/Man");
  c->active(Curve::constant(0), "Snore");
  c->active(Curve::constant(1), "Runner");
  c->localPosition(Axis::X, Curve::smooth({{0, 0.3f}, {1.4f, 5.5f}}), "Runner");
  return c;
}

std::shared_ptr<AnimationClip> runClip() {
  auto c = std::make_shared<AnimationClip>("Run", WrapMode::Loop);
  c->localPositionOffset(Axis::Y, Curve::smooth({{0, 0}, {0.12f, 0.18f}, {0.24f, 0}}));
  return c;
}

}  // namespace

GameObject* level025(Engine& e) {
  Obj root = levelRoot(e, 25);
  swipe::promptOnBand(root, "Get him out of his chair!");
  Obj mark = checkmark(root, -1.9f, 2.4f, 1.1f).order(swipe::kMarkOrder);

  root.child("Wall").at(0, 1.0f, 4).rect(14, 9, kWall).order(-12);
  root.child("Floor").at(0, kFloorY, 0).euler({90, 0, 0}).rect(14, 8, kFloor).order(-11);
  root.child("Window").at(-1.9f, 1.6f, 3.9f).emoji(emoji::kFramedPicture, 1.4f).order(-10);
  root.child("Clock").at(1.9f, 2.0f, 3.9f).emoji(emoji::kAlarmClock, 0.9f).order(-10);
  root.child("Plant").at(2.5f, kFloorY + 0.7f, 2.5f).emoji(emoji::kPottedPlant, 1.4f).order(-9);

  // The chair, turned by the swipe about its stem; its tall back faces the viewer at the start.
  Obj chair = root.child("Chair").at(0, 0, 0.5f);
  const auto lit = [](Color c) { return material(c, false); };
  chair.child("Stem").at(0, (kFloorY + 0.16f + kSeatY) * 0.5f, 0).shape(Primitive::Cylinder, {0.2f, kSeatY - kFloorY - 0.16f, 0.2f}, lit(kChairStem)).order(-6);
  chair.child("Base").at(0, kFloorY + 0.08f, 0).shape(Primitive::Box, {1.4f, 0.16f, 1.4f}, lit(kChairStem)).order(-5);
  chair.child("Seat").at(0, kSeatY, 0).shape(Primitive::Box, {1.5f, 0.25f, 1.4f}, lit(kChair)).order(-5);
  Obj back = chair.child("Back").at(0, kSeatY + 1.45f, -0.62f);
  back.shape(Primitive::Box, {1.7f, 2.8f, 0.22f}, lit(kChair)).order(-5);

  // The man in it: body and legs up on the stool, his face over the seat.
  Obj man = chair.child("Man");
  man.child("Body").at(0, kSeatY + 0.85f, -0.1f).shape(Primitive::Box, {0.9f, 1.3f, 0.5f}, lit(kShirt)).order(-5);
  man.child("Face").at(0, kSeatY + 1.85f, 0.05f).emoji(emoji::kSleepingFace, 0.9f).order(-5);
  man.child("Legs").at(0, kSeatY + 0.2f, 0.9f).shape(Primitive::Box, {0.7f, 0.3f, 1.5f}, lit(kTrousers)).order(-5);
  chair.child("Stool").at(0, kFloorY + 0.55f, 1.75f).shape(Primitive::Box, {0.9f, 1.1f, 0.7f}, lit(kStool)).order(-5);
  Obj feet = man.child("Feet").at(0, kSeatY + 0.45f, 1.8f);
  feet.child("FootLeft").at(-0.22f, 0).emoji(emoji::kFoot, 0.6f).order(-5);
  feet.child("FootRight").at(0.22f, 0).emoji(emoji::kFoot, 0.6f).order(-5);
  // A ball: it takes the finger the same whichever way the chair has turned.
  feet.hitSphere();
  root.child("Snore").at(0.4f, 2.0f, 0.3f).text("Zzz", 0.5f, kSnore).order(-3);

  // The chair's back takes the finger before anything behind it: tapped, it only knocks.
  back.hitBox().apply(toolkit::notThis());

  // The tickled man: an exclamation mark each time, and at the sixth he runs.
  Obj tickle = root.child("Tickle").at(0, 2.2f, -0.3f);
  tickle.child("Mark").emoji(emoji::kRedExclamationMark, 0.9f).order(-2).inactive();
  tickle.clip(popClip());
  Obj runner = root.child("Runner").at(0.3f, kFloorY + 1.0f, -0.5f).inactive();
  runner.emoji(emoji::kPersonRunning, 2.0f).order(-1);
  auto& runnerMoves = runner.add<CharacterAnimator>();
  runnerMoves.addState("Idle");
  runnerMoves.addState("Run", runClip());
  runnerMoves.addTransition({"Idle", "Run", {AnimCondition::greater("MoveSpeed", 0.5f)}});
  root.clip(runOffClip());

  root.with<Level46Script>([&](Level46Script& s) {
    s.EZPOOL = chair;
    s.m_animator = Ref(&runnerMoves);
  });
  Level43Script* taps = nullptr;
  root.sound().with<Level43Script>([&](Level43Script& s) {
    s.exclamationMarkAnim = Ref(tickle.player());
    s.characterAnim = Ref(root.player());
    s.m_animator = Ref(&runnerMoves);
    s.checkmarkGO = mark;
    s.audioSource = Ref(root.audio());
    s.clip = clips({"pop"});
    taps = &s;
  });
  feet.onTap([taps] { taps->Click(); });
  return root;
}

}  // namespace outwit::content::levels
