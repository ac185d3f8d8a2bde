// The answer to a wrong move (NotThis): a wrong thing pressed wobbles, buzzes low and pulses;
// a carried wrong thing answers where it is let go and can slide back; the answer let go on a
// wrong place is answered there and sent back, unless it is on its real target too.
#include <gtest/gtest.h>
#include <string>

#include "platform/anim/player.h"
#include "shared/builder.h"
#include "shared/flags.h"
#include "toolkit/drag.h"
#include "toolkit/not_this.h"
#include "toolkit/success_checks.h"
#include "toolkit_fixture.h"

using namespace outwit;
using namespace outwit::toolkit_test;

namespace {

class NotThisTest : public ToolkitTest {
 protected:
  // A wrong thing that cannot be carried: a box with its reaction.
  NotThis& wrongThing(const std::string& name, Vec3 at, toolkit::NotThisSetup setup = {}) {
    content::Obj o(engine, box(name, at, {1, 1, 1}));
    o.apply(toolkit::notThis(setup));
    return *o.get<NotThis>();
  }
  // Something the finger can carry (kinematic, staying where it is let go).
  DragObject& carried(const std::string& name, Vec3 at, const std::string& tag = "Untagged") {
    RigidBody& rb = bodyBox(name, at, true, false, tag, {0.5f, 0.5f, 0.5f});
    auto& d = rb.object().add<DragObject>();
    d.dontUseGravity = true;
    return d;
  }
  // A success zone at `at`.
  CheckSuccess& target(Vec3 at) {
    GameObject& z = zone("Target", at);
    return z.add<CheckSuccess>();
  }
  void carry(DragObject& d, Vec3 to) {
    down(screenOf(d.object().position()));
    move(screenOf(to));
    up();
  }
  std::size_t buzzes() { return audio().timesPlayed("fail"); }
  std::size_t failurePulses() { return haptics().count(HapticKind::Failure); }
};

TEST_F(NotThisTest, APressWobblesBuzzesAndPulsesAndSolvesNothing) {
  NotThis& n = wrongThing("Piece", {0, 0, 0});
  host.frame();
  down(screenOf({0, 0, 0}));
  EXPECT_EQ(n.answers, 1);
  ASSERT_TRUE(n.wobble.get());
  EXPECT_TRUE(n.wobble->isPlaying("CameraShake"));
  EXPECT_EQ(buzzes(), 1u);
  EXPECT_FLOAT_EQ(audio().lastPlayed()->volume, NotThis::kBuzzVolume);
  EXPECT_EQ(failurePulses(), 1u);
  EXPECT_TRUE(BalloonMainScriptFlags::gameStarted) << "a try is the player's first move";
  up();
  gameSeconds(0.6f);
  EXPECT_EQ(n.object().position(), Vec3(0, 0, 0)) << "the wobble ends where it began";
  EXPECT_FALSE(BalloonMainScriptFlags::gameFinished);
  EXPECT_EQ(BalloonEndscreenFlags::failInt, 0);
}

TEST_F(NotThisTest, NothingAnswersWhileTheLevelIsSolvedOrCovered) {
  NotThis& n = wrongThing("Piece", {0, 0, 0});
  host.frame();
  for (auto* flag : {&BalloonMainScriptFlags::gameFinished, &ButtonsScriptFlags::levelsScreen}) {
    *flag = true;
    down(screenOf({0, 0, 0}));
    up();
    *flag = false;
  }
  EXPECT_EQ(n.answers, 0);
  EXPECT_EQ(buzzes(), 0u);
}

TEST_F(NotThisTest, ItCountsAWrongAttemptOnlyWhereTheLevelSaysSo) {
  NotThis& plain = wrongThing("Plain", {-1.5f, 0, 0});
  NotThis& counted = wrongThing("Counted", {1.5f, 0, 0}, {.countsWrong = true});
  host.frame();
  for (Vec3 at : {Vec3{-1.5f, 0, 0}, Vec3{1.5f, 0, 0}, Vec3{1.5f, 0, 0}}) {
    down(screenOf(at));
    up();
  }
  EXPECT_EQ(plain.answers, 1);
  EXPECT_EQ(counted.answers, 2);
  EXPECT_EQ(BalloonEndscreenFlags::failInt, 2);
}

// With tapsOnly, a press alone says nothing (a swipe may start there); a tap answers, and a
// finger that moved further than a tap's slop before it came up does not.
TEST_F(NotThisTest, WithTapsOnlyItAnswersTapsAndNotSwipesThatStartOnIt) {
  NotThis& n = wrongThing("Cow", {0, 0, 0}, {.tapsOnly = true});
  host.frame();
  const Vec2 at = screenOf({0, 0, 0});
  struct Case {
    const char* what;
    Vec2 upAt;
    int answers;
  };
  const Case cases[] = {{"a tap", at, 1},
                        {"a finger that shifts a little", at + Vec2{NotThis::kTapSlop - 5, 0}, 1},
                        {"a swipe that comes back up on it", at + Vec2{NotThis::kTapSlop + 20, 0}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    n.answers = 0;
    const std::size_t before = buzzes();
    down(at);
    EXPECT_EQ(n.answers, 0) << "nothing on the press";
    move(c.upAt);
    up();
    EXPECT_EQ(n.answers, c.answers);
    EXPECT_EQ(buzzes(), before + static_cast<std::size_t>(c.answers));
  }
  BalloonMainScriptFlags::gameFinished = true;
  down(at);
  up();
  EXPECT_EQ(n.answers, 0) << "nor after the level is solved";
}

// A carried wrong thing: over a target it buzzes and pulses (no wobble: it is on its way back);
// anywhere else it says nothing. With slideBack it goes back to where it was picked up.
struct LetGo {
  const char* what;
  bool overTheTarget;
  bool slideBack;
};

class WrongThingLetGo : public NotThisTest, public ::testing::WithParamInterface<LetGo> {};

TEST_P(WrongThingLetGo, AnswersOverATargetAndGoesBackWhenItShould) {
  const LetGo& k = GetParam();
  target({2, 0, 0});
  DragObject& d = carried("Doughnut", {-2, 0, 0});
  content::Obj o(engine, d.object());
  o.apply(toolkit::notThis({.slideBack = k.slideBack}));
  NotThis& n = *o.get<NotThis>();
  host.frame();
  const Vec3 to = k.overTheTarget ? Vec3{2, 0, 0} : Vec3{0, 1.5f, 0};
  carry(d, to);
  EXPECT_EQ(n.answers, k.overTheTarget ? 1 : 0);
  EXPECT_EQ(buzzes(), k.overTheTarget ? 1u : 0u);
  EXPECT_EQ(failurePulses(), k.overTheTarget ? 1u : 0u);
  gameSeconds(1.5f);
  EXPECT_LT(glm::length(d.object().position() - (k.slideBack ? Vec3{-2, 0, 0} : to)), 1e-3f);
  EXPECT_FALSE(BalloonMainScriptFlags::gameFinished) << "a wrong thing never solves";
}

INSTANTIATE_TEST_SUITE_P(NotThis, WrongThingLetGo,
                         ::testing::Values(LetGo{"OverTheTargetSlidesBack", true, true},
                                           LetGo{"ElsewhereSlidesBackQuietly", false, true},
                                           LetGo{"OverTheTargetStays", true, false},
                                           LetGo{"ElsewhereStays", false, false}),
                         [](const auto& info) { return std::string(info.param.what); });

// The answer let go on a wrong place: the place answers and the answer goes back, unless the
// answer is on its real target too (then the target decides).
TEST_F(NotThisTest, TheAnswerLetGoOnAWrongPlaceIsSentBack) {
  NotThis& queen = wrongThing("Queen", {1, 1, 0.3f}, {.answersDrops = true});
  NotThis& pawn = wrongThing("Pawn", {-1, 1, 0.3f});  // answers taps only
  DragObject& tick = carried("Tick", {-2, -2, 0}, "Success");
  host.frame();
  carry(tick, {1, 1, 0});
  EXPECT_EQ(queen.answers, 1);
  EXPECT_TRUE(queen.wobble->isPlaying("CameraShake"));
  EXPECT_EQ(buzzes(), 1u);
  EXPECT_TRUE(tick.returning);
  gameSeconds(1.5f);
  EXPECT_LT(glm::length(tick.object().position() - Vec3{-2, -2, 0}), 1e-3f);

  carry(tick, {-1, 1, 0});
  EXPECT_EQ(pawn.answers, 0) << "a place that does not answer drops says nothing";
  EXPECT_FALSE(tick.returning);
}

TEST_F(NotThisTest, OnItsRealTargetTooTheAnswerIsLeftToTheTarget) {
  NotThis& square = wrongThing("Square", {1, 1, 0.3f}, {.answersDrops = true});
  CheckSuccess& king = target({1, 1, 0});
  king.checkRelease = true;
  DragObject& tick = carried("Tick", {-2, -2, 0}, "Success");
  host.frame();
  carry(tick, {1, 1, 0});
  host.frames(2);
  EXPECT_EQ(square.answers, 0);
  EXPECT_FALSE(tick.returning);
  EXPECT_TRUE(BalloonMainScriptFlags::gameFinished);
}

}  // namespace
