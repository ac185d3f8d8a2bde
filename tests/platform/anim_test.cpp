// Animation: clip curves and sampling, events, restarts, wrap modes, the interface clip library,
// the character animator and tweens.
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/anim/clip.h"
#include "platform/anim/facility.h"
#include "platform/anim/library.h"
#include "platform/anim/player.h"
#include "platform/anim/tween.h"
#include "platform/core/channels.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/headless/host.h"

using namespace outwit;

namespace {

// A component with the channels a widget or material would offer.
struct Probe : Component, ChannelTarget {
  // The defaults differ from the values the tests fade to, so a write to the wrong probe shows up.
  // A fresh probe reads alpha 1, cutoff 0 and opaque white.
  float alpha = 1;
  float cutoff = 0;
  Color color{1, 1, 1, 1};
  // When false, both the setter and the getter deny knowing "cutoff", so a test can build a
  // component that offers "alpha" and "color" but not "cutoff".
  bool hasCutoff = true;

  // The result tells the caller whether this component has the channel at all. An unknown name
  // changes nothing and returns false, which leaves the caller free to try another component.
  bool setFloatChannel(std::string_view name, float v) override {
    if (name == "alpha") {
      alpha = v;
      return true;
    }
    if (name == "cutoff" && hasCutoff) {
      cutoff = v;
      return true;
    }
    return false;
  }
  // A missing channel is nullopt rather than 0, because 0 is a valid value. The names accepted
  // here must match those in setFloatChannel, or a fade could read a channel that it cannot write.
  std::optional<float> floatChannel(std::string_view name) const override {
    if (name == "alpha") return alpha;
    if (name == "cutoff" && hasCutoff) return cutoff;
    return std::nullopt;
  }
  bool setColorChannel(std::string_view name, Color c) override {
    if (name != "color") return false;
    color = c;
    return true;
  }
  std::optional<Color> colorChannel(std::string_view name) const override {
    if (name != "color") return std::nullopt;
    return color;
  }
};

// One host frame is 1/60 s, which is why the tests count in frames: 15 frames are 0.25 s, 30 are
// 0.5 s and 60 are 1 s.
constexpr float kFrame = HeadlessHost::kFrameTime;

// Each test gets its own engine and host. The engine is declared first because the host is built
// from it, and members are constructed in declaration order and destroyed in reverse.
class AnimTest : public ::testing::Test {
 protected:
  // The log is shared by the whole process rather than owned by the engine. Without the clear, a
  // log::contains check could be satisfied by a line left over from an earlier test.
  void SetUp() override { log::clear(); }
  Engine engine;
  HeadlessHost host{engine};
};

}  // namespace

// ---------------------------------------------------------------- curves

TEST(CurveTest, EvaluatesKeysAndTheirInterpolation) {
  struct Case {
    const char* name;
    Curve curve;
    float t;
    float expected;
  };
  // The smooth quarter value comes from 3u² - 2u³. Time 0.5 on a 2 s segment gives u = 0.25, so
  // 0.1875 - 0.03125 = 0.15625, and times 10 that is 1.5625. In the mixed-mode row, t = 1.5 lies
  // in the segment started by the key at 1, so it is linear from 10 to 20 and gives 15 despite the
  // Step key before it.
  const std::vector<Case> cases = {
      {"linear halfway", Curve::linear({{0, 0}, {2, 10}}), 1.0f, 5.0f},
      {"linear quarter", Curve::linear({{0, 0}, {2, 10}}), 0.5f, 2.5f},
      {"smooth halfway meets the middle", Curve::smooth({{0, 0}, {2, 10}}), 1.0f, 5.0f},
      {"smooth quarter lags behind linear", Curve::smooth({{0, 0}, {2, 10}}), 0.5f, 1.5625f},
      {"step holds the earlier key", Curve::step({{0, 3}, {1, 7}}), 0.99f, 3.0f},
      {"step reaches the next key at its time", Curve::step({{0, 3}, {1, 7}}), 1.0f, 7.0f},
      {"before the first key holds it", Curve::linear({{1, 4}, {2, 8}}), 0.0f, 4.0f},
      {"after the last key holds it", Curve::linear({{1, 4}, {2, 8}}), 5.0f, 8.0f},
      {"second segment of three keys", Curve::linear({{0, 0}, {1, 10}, {3, 0}}), 2.0f, 5.0f},
      {"keys given out of order are sorted", Curve{{2, 8, Interp::Linear}, {0, 0, Interp::Linear}}, 1.0f, 4.0f},
      {"each segment uses its own start key's mode",
       Curve{{0, 0, Interp::Step}, {1, 10, Interp::Linear}, {2, 20, Interp::Linear}}, 1.5f, 15.0f},
      {"an empty curve is 0", Curve{}, 1.0f, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Interpolated results carry float rounding, so the comparison allows 1e-5 instead of asking
    // for equality.
    EXPECT_NEAR(c.curve.evaluate(c.t), c.expected, 1e-5f);
  }
}

// Where a curve is on its way to: what a canvas group hears from a clip fading it.
TEST(CurveTest, HeadingIsTheKeyTheSegmentEndsAt) {
  struct Case {
    const char* name;
    Curve curve;
    float t;
    float expected;
  };
  // The curve rises over 0.35 s, holds 1 until 2.65 and falls to 0 at 3. At exactly 2.65 the
  // segment starting there counts, so the heading is already 0 while the value is still 1. A
  // listener thus learns of the fade out at its first moment.
  const Curve notice = Curve::smooth({{0, 0}, {0.35f, 1}, {2.65f, 1}, {3, 0}});
  const std::vector<Case> cases = {
      {"a fade out at its start heads for 0", Curve::smooth({{0, 1}, {0.35f, 0}}), 0.0f, 0.0f},
      {"a fade in at its start heads for 1", Curve::smooth({{0, 0}, {0.35f, 1}}), 0.0f, 1.0f},
      {"a notice fading in", notice, 0.1f, 1.0f},
      {"a notice held", notice, 2.0f, 1.0f},
      {"a notice from the first moment of its fade out", notice, 2.65f, 0.0f},
      {"a notice after its end", notice, 4.0f, 0.0f},
      {"before the first key: the first value", Curve::linear({{1, 4}, {2, 8}}), 0.5f, 4.0f},
      {"a step segment holds its own value", Curve::step({{0, 1}, {1, 0}}), 0.5f, 1.0f},
      {"an empty curve heads for 0", Curve{}, 1.0f, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // heading and evaluate differ inside a moving segment: at t = 0.1 the notice has a value below
    // 1 but heads for 1.
    EXPECT_NEAR(c.curve.heading(c.t), c.expected, 1e-5f);
  }
}

// The length is the latest key or event time until setLength overrides it. Here it goes from 0 to
// 0.5 with the curve, to 0.8 with the later event, and to 2 once set.
TEST(ClipTest, LengthComesFromKeysAndEventsUnlessSet) {
  AnimationClip c("c");
  EXPECT_FLOAT_EQ(c.length(), 0.0f);
  c.localPosition(Axis::X, Curve::linear({{0, 0}, {0.5f, 1}}));
  EXPECT_FLOAT_EQ(c.length(), 0.5f);
  c.event(0.8f, "late");
  EXPECT_FLOAT_EQ(c.length(), 0.8f);
  c.setLength(2.0f);
  EXPECT_FLOAT_EQ(c.length(), 2.0f);
  // Curves on the same target and property share one track.
  c.localPosition(Axis::Y, Curve::linear({{0, 0}, {0.5f, 1}}));
  // X and Y are two curves of the same property on the same target, so adding the second axis must
  // not add a second track.
  EXPECT_EQ(c.tracks().size(), 1u);
}

// ---------------------------------------------------------------- sampling

TEST_F(AnimTest, ClipPosesTargetsAtChosenTimes) {
  // Three levels let one clip drive the player's own object, a child and a grandchild. Track paths
  // are relative to the object holding the player, so the title is "Panel/Title" and an empty path
  // means the root.
  auto& root = engine.createObject("Root");
  auto& panel = engine.createObject("Panel", &root);
  auto& title = engine.createObject("Title", &panel);
  auto& probe = title.add<Probe>();
  // Y and Z start at non-zero values, so a player that wrote 0 to axes without a curve would be
  // caught.
  root.setLocalPosition({0, 5, 7});

  // With no wrap mode given the clip plays once, which is what the final isPlaying check relies
  // on.
  AnimationClip clip("Show");
  clip.localPosition(Axis::X, Curve::linear({{0, 0}, {1, 10}}));
  clip.floatChannel("alpha", Curve::linear({{0, 1}, {1, 0}}), "Panel/Title");
  clip.colorChannel("color", {{0, Color{1, 0, 0, 1}, Interp::Linear}, {1, Color{0, 0, 1, 0}, Interp::Linear}},
                    "Panel/Title");
  clip.localScale(Axis::Y, Curve::linear({{0, 1}, {1, 3}}), "Panel");
  auto& anim = root.add<AnimationPlayer>();
  anim.addClip(clip);
  ASSERT_TRUE(anim.play("Show"));

  struct Case {
    int frames;  // frames run before the check (cumulative)
    float t;
  };
  // The first row runs no frames at all, so it checks that play itself poses the targets at time
  // 0. The last row runs half a second past the end and expects the final pose to hold.
  const std::vector<Case> cases = {{0, 0.0f}, {15, 0.25f}, {30, 0.5f}, {45, 0.75f}, {60, 1.0f}, {90, 1.0f}};
  int ran = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE("t = " + std::to_string(c.t));
    // The frame numbers are cumulative, so only the difference is run. The rows must therefore
    // stay in ascending order.
    host.frames(c.frames - ran);
    ran = c.frames;
    EXPECT_NEAR(root.localPosition().x, 10 * c.t, 1e-3f);
    EXPECT_FLOAT_EQ(root.localPosition().y, 5.0f);  // no curve: left alone
    EXPECT_FLOAT_EQ(root.localPosition().z, 7.0f);
    EXPECT_NEAR(probe.alpha, 1 - c.t, 1e-3f);
    EXPECT_NEAR(probe.color.r, 1 - c.t, 1e-3f);
    EXPECT_NEAR(probe.color.b, c.t, 1e-3f);
    EXPECT_NEAR(probe.color.a, 1 - c.t, 1e-3f);
    EXPECT_NEAR(panel.localScale().y, 1 + 2 * c.t, 1e-3f);
    EXPECT_FLOAT_EQ(panel.localScale().x, 1.0f);
  }
  EXPECT_FALSE(anim.isPlaying());
}

// The search for a component is made separately for each channel, not once for the object: the
// same clip ends up driving "cutoff" on the second probe and "alpha" on the first.
TEST_F(AnimTest, ChannelTracksDriveTheFirstComponentOfferingTheChannel) {
  auto& obj = engine.createObject("Mat");
  auto& first = obj.add<Probe>();
  first.hasCutoff = false;
  auto& second = obj.add<Probe>();
  AnimationClip clip("Dissolve");
  clip.floatChannel("cutoff", Curve::linear({{0, 0}, {0.5f, 1}}));
  // Both keys are 0.5, which differs from the default alpha of 1, so whichever probe was written
  // to can be told from the one left alone.
  clip.floatChannel("alpha", Curve::linear({{0, 0.5f}, {0.5f, 0.5f}}));
  // Neither probe offers "glow". The track is reported in the log and the other two still run to
  // their ends.
  clip.floatChannel("glow", Curve::linear({{0, 0}, {0.5f, 1}}));
  auto& anim = obj.add<AnimationPlayer>();
  anim.addClip(clip);
  anim.play("Dissolve");
  // 40 frames are about 0.67 s, safely past the 0.5 s length, so the end values can be compared
  // exactly.
  host.frames(40);
  EXPECT_FLOAT_EQ(second.cutoff, 1.0f);
  EXPECT_FLOAT_EQ(first.cutoff, 0.0f);
  EXPECT_FLOAT_EQ(first.alpha, 0.5f);   // the first one offers alpha
  EXPECT_FLOAT_EQ(second.alpha, 1.0f);  // so the second is left alone
  EXPECT_TRUE(log::contains("has no float channel \"glow\""));
}

TEST_F(AnimTest, MissingChildIsLoggedAndTheRestStillPlays) {
  auto& obj = engine.createObject("Root");
  AnimationClip clip("Partial");
  clip.localPosition(Axis::X, Curve::linear({{0, 0}, {0.5f, 2}}));
  // This path resolves to nothing. The same curve on the root must still reach 2, which shows that
  // one unresolved track doesn't cancel the clip.
  clip.localPosition(Axis::X, Curve::linear({{0, 0}, {0.5f, 2}}), "Nope/Child");
  auto& anim = obj.add<AnimationPlayer>();
  anim.addClip(clip);
  anim.play("Partial");
  host.frames(40);
  EXPECT_FLOAT_EQ(obj.localPosition().x, 2.0f);
  EXPECT_TRUE(log::contains("no child \"Nope/Child\""));
}

TEST_F(AnimTest, ActiveTrackSwitchesTheTarget) {
  auto& root = engine.createObject("Root");
  auto& mark = engine.createObject("Mark", &root);
  // The child starts inactive, and the path must find it all the same, since switching it on is
  // the track's job.
  mark.setActive(false);
  AnimationClip clip("Blink");
  // A step curve gives clean on and off values: 0 until 0.25 s, 1 until 0.5 s, then 0. The checks
  // fall at 10, 20 and 40 frames, or 0.17, 0.33 and 0.67 s, well away from the switching times.
  clip.active(Curve::step({{0, 0}, {0.25f, 1}, {0.5f, 0}}), "Mark");
  auto& anim = root.add<AnimationPlayer>();
  anim.addClip(clip);
  anim.play("Blink");
  host.frames(10);
  EXPECT_FALSE(mark.activeSelf());
  host.frames(10);  // t = 0.33
  EXPECT_TRUE(mark.activeSelf());
  host.frames(20);
  EXPECT_FALSE(mark.activeSelf());
}

TEST_F(AnimTest, RotationTrackSetsEulerAnglesAndKeepsOtherAxes) {
  auto& obj = engine.createObject("Wheel");
  // The X angle of 30 has no curve and has to survive. Halfway through the turn Y is 45, so the
  // expected pose is (30, 45, 0).
  obj.setLocalEuler({30, 0, 0});
  AnimationClip clip("Turn");
  clip.localEuler(Axis::Y, Curve::linear({{0, 0}, {1, 90}}));
  auto& anim = obj.add<AnimationPlayer>();
  anim.addClip(clip);
  anim.play("Turn");
  host.frames(30);
  Quat expected = fromEuler({30, 45, 0});
  // A quaternion and its negation describe the same rotation, so the dot product is compared by
  // absolute value; 1 means the rotations are equal.
  EXPECT_NEAR(std::abs(glm::dot(obj.localRotation(), expected)), 1.0f, 1e-4f);
}

// ---------------------------------------------------------------- events

TEST_F(AnimTest, EventsFireOncePerPassOverTheirTime) {
  struct Case {
    const char* name;
    WrapMode wrap;
    std::vector<float> frames;  // real frame lengths to run
    std::vector<std::string> expected;
  };
  // Loop steps of 0.3 s on the 0.5 s clip: the first fires a0 and a1; the second crosses the end,
  // firing a2 and then the next pass's a0, and stops at 0.1 s. One step of 1.1 s covers two full
  // passes plus 0.1 s, so it fires all three events twice and then a0 once more.
  const std::vector<Case> cases = {
      {"small steps through a clip played once", WrapMode::Once, std::vector<float>(40, kFrame), {"a0", "a1", "a2"}},
      {"one huge step jumps over every event", WrapMode::Once, {3.0f}, {"a0", "a1", "a2"}},
      {"nothing fires again after the end", WrapMode::ClampForever, {0.6f, 0.6f, 0.6f}, {"a0", "a1", "a2"}},
      // The end of one pass and the start of the next are the same moment: both events fire.
      {"a loop fires each event on every pass", WrapMode::Loop, {0.3f, 0.3f}, {"a0", "a1", "a2", "a0"}},
      {"a huge step over several loop passes", WrapMode::Loop, {1.1f},
       {"a0", "a1", "a2", "a0", "a1", "a2", "a0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A separate engine per case keeps the previous case's player from advancing and firing into
    // this one.
    Engine e;
    auto& obj = e.createObject("Obj");
    // The callbacks below hold a reference to this vector, so it has to outlive the frames that
    // are run.
    std::vector<std::string> fired;
    AnimationClip clip("Ev", c.wrap);
    // The length puts the last event exactly on the end of the clip, the spot where an event could
    // be missed or fired twice.
    clip.setLength(0.5f);
    clip.event(0.0f, [&] { fired.push_back("a0"); });
    clip.event(0.25f, [&] { fired.push_back("a1"); });
    clip.event(0.5f, [&] { fired.push_back("a2"); });
    auto& anim = obj.add<AnimationPlayer>();
    anim.addClip(clip);
    anim.play("Ev");
    EXPECT_TRUE(fired.empty());  // time-0 events wait for the first advance
    // The engine is stepped directly because the cases need frame lengths other than the host's
    // fixed one.
    for (float dt : c.frames) e.runFrame(dt);
    EXPECT_EQ(fired, c.expected);
  }
}

TEST_F(AnimTest, TimeZeroEventFiresOnTheFirstAdvance) {
  auto& obj = engine.createObject("Obj");
  int n = 0;
  AnimationClip clip("Start");
  // The clip has no curves, and an event at 0 adds no length, so the length is set to keep it
  // playing through the later frames.
  clip.setLength(1.0f);
  clip.event(0.0f, [&] { ++n; });
  auto& anim = obj.add<AnimationPlayer>();
  anim.addClip(clip);
  anim.play("Start");
  EXPECT_EQ(n, 0);
  host.frame();
  EXPECT_EQ(n, 1);
  host.frames(10);
  // Time 0 belongs to the first step only. Ten more frames of the same pass must not fire the
  // event again.
  EXPECT_EQ(n, 1);
}

TEST_F(AnimTest, NamedEventsCallBoundOperations) {
  auto& obj = engine.createObject("Obj");
  int finished = 0;
  AnimationClip clip("Named");
  clip.setLength(0.2f);
  // A named event carries only a string. The player looks up the operation under that name, so one
  // clip can trigger different code on different players.
  clip.event(0.1f, "Finish");
  // Nothing is bound to this name. The event is logged, and the clip carries on.
  clip.event(0.15f, "Unbound");
  auto& anim = obj.add<AnimationPlayer>();
  anim.addClip(clip);
  anim.bindEvent("Finish", [&] { ++finished; });
  anim.play("Named");
  host.frames(20);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(log::contains("\"Unbound\""));
}

TEST_F(AnimTest, AnEventThatStopsThePlayerEndsTheRestOfThatStep) {
  auto& obj = engine.createObject("Obj");
  // A pointer is kept here because the event callback has to reach the player that is running it.
  auto* anim = &obj.add<AnimationPlayer>();
  std::vector<std::string> fired;
  AnimationClip clip("Ev");
  clip.event(0.1f, [&] {
    fired.push_back("stop");
    anim->stop();
  });
  clip.event(0.2f, [&] { fired.push_back("late"); });
  anim->addClip(clip);
  anim->play("Ev");
  // A single 1 s step passes both event times. After the callback at 0.1 stops the player, the
  // event at 0.2 must be dropped even though the step already covers it, so the player can't
  // assume it is still playing after running a callback.
  engine.runFrame(1.0f);
  EXPECT_EQ(fired, std::vector<std::string>{"stop"});
  EXPECT_FALSE(anim->isPlaying());
}

// ---------------------------------------------------------------- play, restart, stop, wrap

TEST_F(AnimTest, PlayByNameRestartsFromZeroEvenWhilePlaying) {
  auto& obj = engine.createObject("Obj");
  int starts = 0;
  AnimationClip clip("Move");
  clip.localPosition(Axis::X, Curve::linear({{0, 0}, {1, 10}}));
  // The counter shows that a restart is a full new pass: the time-0 event fires once for each
  // play, giving 2 in the end.
  clip.event(0.0f, [&] { ++starts; });
  auto& anim = obj.add<AnimationPlayer>();
  anim.addClip(clip);
  anim.play("Move");
  host.frames(30);
  ASSERT_NEAR(obj.localPosition().x, 5.0f, 1e-3f);
  // Playing the clip that is already running is not ignored: it goes back from 0.5 s to 0. The 15
  // frames after it then give x = 2.5, not 7.5.
  ASSERT_TRUE(anim.play("Move"));
  EXPECT_FLOAT_EQ(obj.localPosition().x, 0.0f);  // posed at time 0 at once
  EXPECT_FLOAT_EQ(anim.time(), 0.0f);
  EXPECT_TRUE(anim.isPlaying("Move"));
  host.frames(15);
  EXPECT_NEAR(obj.localPosition().x, 2.5f, 1e-3f);
  EXPECT_EQ(starts, 2);
}

TEST_F(AnimTest, WrapModesDecideWhatHappensAtTheEnd) {
  struct Case {
    const char* name;
    WrapMode wrap;
    bool playingAfter;
    float xAfter;  // after 1.25 clip lengths
  };
  // All rows run 75 frames, or 1.25 s of a 1 s clip. Looping leaves 0.25 s into the second pass,
  // so x = 2.5. The other two both hold 10 and differ only in whether the player still counts as
  // playing.
  const std::vector<Case> cases = {
      {"once stops and holds the last pose", WrapMode::Once, false, 10.0f},
      {"loop starts over", WrapMode::Loop, true, 2.5f},
      {"clamp-forever holds the last pose and keeps playing", WrapMode::ClampForever, true, 10.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    HeadlessHost h(e);
    auto& obj = e.createObject("Obj");
    AnimationClip clip("W", c.wrap);
    clip.localPosition(Axis::X, Curve::linear({{0, 0}, {1, 10}}));
    auto& anim = obj.add<AnimationPlayer>();
    anim.addClip(clip);
    anim.play("W");
    h.frames(75);
    EXPECT_EQ(anim.isPlaying(), c.playingAfter);
    EXPECT_EQ(anim.isPlaying("W"), c.playingAfter);
    EXPECT_NEAR(obj.localPosition().x, c.xAfter, 1e-3f);
  }
}

// Stopping neither rewinds nor jumps to the end; the target stays at the pose of the last frame
// run.
TEST_F(AnimTest, StopKeepsTheValuesWhereTheyAre) {
  auto& obj = engine.createObject("Obj");
  AnimationClip clip("Move", WrapMode::Loop);
  clip.localPosition(Axis::X, Curve::linear({{0, 0}, {1, 10}}));
  auto& anim = obj.add<AnimationPlayer>();
  anim.addClip(clip);
  anim.play("Move");
  host.frames(30);
  anim.stop("Other");  // not the one playing: no effect
  EXPECT_TRUE(anim.isPlaying());
  anim.stop("Move");
  // The position is read after the stop, so the later comparison catches both a delayed reset and
  // a player that keeps moving the object.
  float x = obj.localPosition().x;
  host.frames(30);
  EXPECT_FALSE(anim.isPlaying());
  EXPECT_FLOAT_EQ(obj.localPosition().x, x);
  // The clip's name remains available after the stop, so currentClip alone doesn't tell whether
  // something is playing; isPlaying does.
  EXPECT_EQ(anim.currentClip(), "Move");
}

TEST_F(AnimTest, DefaultClipPlaysOnEnableAndDeactivationStopsIt) {
  auto& obj = engine.createObject("Obj");
  // The object is inactive before the player is added, so play-on-enable can be set before the
  // first activation, which is the moment that uses it.
  obj.setActive(false);
  auto& anim = obj.add<AnimationPlayer>();
  AnimationClip clip("Spin", WrapMode::Loop);
  clip.localEuler(Axis::Z, Curve::linear({{0, 0}, {1, 360}}));
  anim.addClip(clip);
  anim.setPlayOnEnable(true);
  EXPECT_EQ(anim.defaultClip(), "Spin");  // the first clip added

  EXPECT_FALSE(anim.play());  // inactive: refused with a log line
  EXPECT_TRUE(log::contains("is inactive"));
  obj.setActive(true);
  EXPECT_TRUE(anim.isPlaying("Spin"));
  host.frames(5);
  obj.setActive(false);
  EXPECT_FALSE(anim.isPlaying());
  obj.setActive(true);
  EXPECT_TRUE(anim.isPlaying("Spin"));
  // Reactivation starts the default clip afresh; the five frames played before the deactivation
  // are not resumed.
  EXPECT_FLOAT_EQ(anim.time(), 0.0f);
}

TEST_F(AnimTest, UnknownClipNamesAreRefusedWithALogLine) {
  auto& obj = engine.createObject("Obj");
  auto& anim = obj.add<AnimationPlayer>();
  EXPECT_FALSE(anim.play("NoSuchClip"));
  // No clip was added, so there is no default to fall back on. This is a different refusal from an
  // unknown name and has its own log line.
  EXPECT_FALSE(anim.play());
  EXPECT_FALSE(anim.isPlaying());
  EXPECT_TRUE(log::contains("has no clip \"NoSuchClip\""));
  EXPECT_TRUE(log::contains("has no default clip"));
}

TEST_F(AnimTest, ScaledTimeDrivesPlayersUnlessAskedForRealTime) {
  // At time scale 2, 15 frames are 0.25 s real and 0.5 s scaled. The scaled player reaches x = 5
  // and the unscaled one 2.5 from the same clip.
  engine.setTimeScale(2.0f);
  auto& a = engine.createObject("Scaled");
  auto& b = engine.createObject("Real");
  AnimationClip clip("Move");
  clip.localPosition(Axis::X, Curve::linear({{0, 0}, {1, 10}}));
  auto& pa = a.add<AnimationPlayer>();
  auto& pb = b.add<AnimationPlayer>();
  pb.setUnscaledTime(true);
  pa.addClip(clip);
  pb.addClip(clip);
  pa.play("Move");
  pb.play("Move");
  host.frames(15);  // 0.25 s real
  EXPECT_NEAR(a.localPosition().x, 5.0f, 1e-3f);
  EXPECT_NEAR(b.localPosition().x, 2.5f, 1e-3f);
}

TEST_F(AnimTest, OffsetTracksMoveFromWhereTheTargetWasAndRestartsDoNotDrift) {
  auto& cam = engine.createObject("Camera");
  cam.setLocalPosition({3, 4, -10});
  AnimationClip clip("Nudge");
  // An offset curve adds to the position the target had when the run began, so here Z goes from
  // -10 to -12, instead of to the curve's own -2.
  clip.localPositionOffset(Axis::Z, Curve::linear({{0, 0}, {0.5f, -2}}));
  auto& anim = cam.add<AnimationPlayer>();
  anim.addClip(clip);
  anim.play("Nudge");
  // By now Z is about -11. A restart that took this as its new base would end at -13, and repeated
  // restarts would push the camera ever further away.
  host.frames(15);
  anim.play("Nudge");  // restart part-way: starts again from the original pose
  EXPECT_FLOAT_EQ(cam.localPosition().z, -10.0f);
  host.frames(40);
  EXPECT_NEAR(cam.localPosition().z, -12.0f, 1e-4f);
  EXPECT_FLOAT_EQ(cam.localPosition().x, 3.0f);
  // After a finished run the next one starts where the last one left the target.
  anim.play("Nudge");
  host.frames(40);
  // The completed run left Z at -12, and that becomes the base of the next, so the result is -14.
  // Only a run cut short goes back to its old base.
  EXPECT_NEAR(cam.localPosition().z, -14.0f, 1e-4f);
}

TEST_F(AnimTest, ClipStartedFromAnEventDuringThePassAdvancesFromTheNextFrame) {
  auto& a = engine.createObject("A");
  auto& b = engine.createObject("B");
  // The order of creation matters: the trigger's player runs first, so the other one is started
  // before its own turn in the same pass.
  auto& pa = a.add<AnimationPlayer>();  // advanced before pb in every pass
  auto& pb = b.add<AnimationPlayer>();
  AnimationClip move("Move");
  // 60 units in 1 s is one unit per frame, so the position directly counts the frames the clip has
  // advanced.
  move.localPosition(Axis::X, Curve::linear({{0, 0}, {1, 60}}));
  pb.addClip(move);
  AnimationClip trigger("Trigger");
  trigger.event(0.0f, [&] { pb.play("Move"); });
  pa.addClip(trigger);
  pa.play("Trigger");
  host.frame();
  EXPECT_TRUE(pb.isPlaying());
  // The clip started within this pass must not also advance in it. It shows its time-0 pose for a
  // whole frame, and the next frame brings it to 1.
  EXPECT_FLOAT_EQ(b.localPosition().x, 0.0f);
  host.frame();
  EXPECT_NEAR(b.localPosition().x, 1.0f, 1e-3f);
}

// ---------------------------------------------------------------- the clip library

TEST_F(AnimTest, LibraryClipsLookAsTheirNamesSay) {
  const float t = ClipLibrary::kToggleKnobTravel;
  struct Sample {
    // Counted from play, not from the previous sample. Samples have to be listed in ascending
    // order because the loop runs the difference.
    int frame;  // frames since play
    std::function<void(const GameObject&, const Probe&)> check;
  };
  // Each library clip is checked by a few poses along its run rather than by its keys, so the keys
  // can be tuned as long as the motion keeps its meaning.
  struct Case {
    const char* clip;
    std::vector<Sample> samples;
  };
  // Most samples are taken at the start, partway and after the end. Partway checks use bounds such
  // as alpha between 0.2 and 0.8, while end poses are compared exactly.
  const std::vector<Case> cases = {
      {"FadeCanvasIn",
       {{0, [](const GameObject&, const Probe& p) { EXPECT_FLOAT_EQ(p.alpha, 0.0f); }},
        {10, [](const GameObject&, const Probe& p) { EXPECT_GT(p.alpha, 0.2f); EXPECT_LT(p.alpha, 0.8f); }},
        {30, [](const GameObject&, const Probe& p) { EXPECT_FLOAT_EQ(p.alpha, 1.0f); }}}},
      {"FadeCanvasOut",
       {{0, [](const GameObject&, const Probe& p) { EXPECT_FLOAT_EQ(p.alpha, 1.0f); }},
        {30, [](const GameObject& o, const Probe& p) {
           EXPECT_FLOAT_EQ(p.alpha, 0.0f);
           EXPECT_TRUE(o.activeSelf());  // stays active at alpha 0
         }}}},
      {"FadeCanvasInOut",
       {{0, [](const GameObject&, const Probe& p) { EXPECT_FLOAT_EQ(p.alpha, 0.0f); }},
        {90, [](const GameObject&, const Probe& p) { EXPECT_FLOAT_EQ(p.alpha, 1.0f); }},
        {181, [](const GameObject&, const Probe& p) { EXPECT_FLOAT_EQ(p.alpha, 0.0f); }}}},
      {"SlideRightUI",
       {{0, [t](const GameObject& o, const Probe&) { EXPECT_FLOAT_EQ(o.localPosition().x, -t); }},
        {13, [t](const GameObject& o, const Probe&) { EXPECT_GT(o.localPosition().x, t); }},  // overshoot
        {20, [t](const GameObject& o, const Probe&) {
           EXPECT_FLOAT_EQ(o.localPosition().x, t);
           // The slide has no Y curve, so the object keeps the 20 it started with.
           EXPECT_FLOAT_EQ(o.localPosition().y, 20.0f);
         }}}},
      {"SlideLeftUI",
       {{0, [t](const GameObject& o, const Probe&) { EXPECT_FLOAT_EQ(o.localPosition().x, t); }},
        {13, [t](const GameObject& o, const Probe&) { EXPECT_LT(o.localPosition().x, -t); }},
        {20, [t](const GameObject& o, const Probe&) { EXPECT_FLOAT_EQ(o.localPosition().x, -t); }}}},
      {"UIRightShow", {{0, [t](const GameObject& o, const Probe&) { EXPECT_FLOAT_EQ(o.localPosition().x, t); }}}},
      {"UILeftShow", {{0, [t](const GameObject& o, const Probe&) { EXPECT_FLOAT_EQ(o.localPosition().x, -t); }}}},
      {"ImageRotate001",
       {{60, [](const GameObject& o, const Probe&) {
           // A quarter turn after 1 s, clockwise as seen: right turns into down.
           Vec3 r = o.localRotation() * Vec3(1, 0, 0);
           // A quarter turn per second makes a full turn 4 s long. The later sample at frame 480
           // is 8 s, so it also passes through the loop's seam.
           EXPECT_NEAR(r.x, 0.0f, 1e-3f);
           EXPECT_NEAR(r.y, -1.0f, 1e-3f);
         }},
        {480, [](const GameObject& o, const Probe&) {
           Vec3 r = o.localRotation() * Vec3(1, 0, 0);  // two full turns: back where it began
           EXPECT_NEAR(r.x, 1.0f, 1e-3f);
         }}}},
      {"CameraSuccess",
       {{30, [](const GameObject& o, const Probe&) {
           EXPECT_GT(o.localPosition().y, 20.0f);  // up
           EXPECT_LT(o.localPosition().z, -10.0f);  // back, away from where it looks (+z)
         }},
        {120, [](const GameObject& o, const Probe&) {
           EXPECT_GT(o.localPosition().y, 20.0f);
           EXPECT_LT(o.localPosition().z, -10.0f);
           EXPECT_FLOAT_EQ(o.localPosition().x, 0.0f);
         }}}},
      {"CameraShake",
       {{6, [](const GameObject& o, const Probe&) { EXPECT_NE(o.localPosition().x, 0.0f); }},
        {30, [](const GameObject& o, const Probe&) {
           // The shake has to end exactly where it began, or repeated shakes would move the
           // camera.
           EXPECT_FLOAT_EQ(o.localPosition().x, 0.0f);
           EXPECT_FLOAT_EQ(o.localPosition().y, 20.0f);
         }}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clip);
    ASSERT_TRUE(ClipLibrary::has(c.clip));
    Engine e;
    HeadlessHost h(e);
    auto& obj = e.createObject("Target");
    // This start pose is not the origin, so clips that move relative to the target can be told
    // from ones that set absolute values: the camera checks compare against 20 and -10.
    obj.setLocalPosition({0, 20, -10});
    auto& probe = obj.add<Probe>();
    auto& anim = obj.add<AnimationPlayer>();
    ASSERT_TRUE(anim.play(c.clip));  // library names play without adding them first
    int ran = 0;
    for (const auto& s : c.samples) {
      SCOPED_TRACE("frame " + std::to_string(s.frame));
      h.frames(s.frame - ran);
      ran = s.frame;
      s.check(obj, probe);
    }
  }
  // An unknown name gives a null pointer and a log line, so callers must check the result before
  // using it.
  EXPECT_EQ(ClipLibrary::get("NotAClip"), nullptr);
  EXPECT_TRUE(log::contains("no clip \"NotAClip\""));
}

TEST_F(AnimTest, LibraryClipsAreSharedAndLoopOnlyWhereTheyShould) {
  auto a = ClipLibrary::get("FadeCanvasIn");
  auto b = ClipLibrary::get("FadeCanvasIn");
  // Both calls return the same object, not equal copies.
  EXPECT_EQ(a.get(), b.get());
  for (const auto& name : ClipLibrary::names()) {
    SCOPED_TRACE(name);
    auto clip = ClipLibrary::get(name);
    ASSERT_NE(clip, nullptr);
    // This checks both directions: the named clip must loop, and any other clip in the library
    // must not. A new looping clip needs this condition extended.
    EXPECT_EQ(clip->wrap() == WrapMode::Loop, name == "ImageRotate001");
  }
  auto& obj = engine.createObject("Obj");
  auto& anim = obj.add<AnimationPlayer>();
  EXPECT_TRUE(anim.addLibraryClip("FadeCanvasOut"));
  EXPECT_TRUE(anim.hasClip("FadeCanvasOut"));
  EXPECT_FALSE(anim.addLibraryClip("Nope"));
}

// ---------------------------------------------------------------- character animator

namespace {

struct AnimatorFixture : AnimTest {
  // Builds a small state graph. Idle goes to Attack when the trigger and "Grounded" both hold;
  // Attack returns by itself; "*" leads to Fall from any state above speed 5; Fall leads to Idle
  // below speed 1. The gap between 5 and 1 keeps the character from flickering between states at
  // one threshold. Idle is added first and is the state the machine starts in.
  CharacterAnimator& makeCharacter() {
    auto& obj = engine.createObject("Character");
    auto& a = obj.add<CharacterAnimator>();
    AnimationClip idle("Idle", WrapMode::Loop);
    idle.localEuler(Axis::Y, Curve::linear({{0, 0}, {1, 10}}));
    AnimationClip attack("Attack");
    attack.localPosition(Axis::Z, Curve::linear({{0, 0}, {0.5f, 1}}));
    a.addState("Idle", idle);
    a.addState("Attack", attack);
    // A state may have no clip; it still has a name, a state time and transitions.
    a.addState("Fall");
    a.addTransition({"Idle", "Attack", {AnimCondition::trigger("Attack"), AnimCondition::isTrue("Grounded")}});
    // With no conditions, the last value alone decides: it is an exit time counted in clip
    // lengths, so 1.0 means after the 0.5 s attack has played through once.
    a.addTransition({"Attack", "Idle", {}, 1.0f});
    a.addTransition({"*", "Fall", {AnimCondition::greater("FallSpeed", 5.0f)}});
    a.addTransition({"Fall", "Idle", {AnimCondition::less("FallSpeed", 1.0f)}});
    return a;
  }
};

}  // namespace

TEST_F(AnimatorFixture, TriggerMovesToItsStateAndExitTimeBringsItBack) {
  auto& a = makeCharacter();
  host.frame();  // becoming live entered the default state
  EXPECT_EQ(a.currentState(), "Idle");

  a.setTrigger("Attack");
  // The trigger holds but the bool doesn't. A transition needs all its conditions, and a trigger
  // is used up only when the transition is taken.
  host.frame();
  EXPECT_EQ(a.currentState(), "Idle");  // "Grounded" is not set yet
  EXPECT_TRUE(a.isTriggerSet("Attack"));  // so the trigger waits

  a.setBool("Grounded", true);
  host.frame();
  EXPECT_EQ(a.currentState(), "Attack");
  EXPECT_FALSE(a.isTriggerSet("Attack"));  // consumed
  // 15 frames are 0.25 s, half of the attack clip, so Z is 0.5. The frame that entered the state
  // posed the clip at 0 and didn't advance it.
  host.frames(15);
  EXPECT_NEAR(a.object().localPosition().z, 0.5f, 1e-3f);  // the attack clip plays
  // That makes 31 frames since the attack began, one more than the clip's 30, so the exit time has
  // passed.
  host.frames(16);
  EXPECT_EQ(a.currentState(), "Idle");  // its clip played through
  host.frames(5);
  EXPECT_EQ(a.currentState(), "Idle");  // no trigger left to go again
}

TEST_F(AnimatorFixture, AnyStateTransitionsAndNumericConditions) {
  auto& a = makeCharacter();
  a.setBool("Grounded", true);
  a.setTrigger("Attack");
  // Parameters set before the first frame are kept, and this one frame both enters Idle and takes
  // the transition to Attack.
  host.frame();
  ASSERT_EQ(a.currentState(), "Attack");
  // Speed 6 exceeds 5, so the "*" transition interrupts the attack without waiting for its exit
  // time.
  a.setFloat("FallSpeed", 6.0f);
  host.frame();
  EXPECT_EQ(a.currentState(), "Fall");
  // The speed is still 6, so the condition for Fall holds in each of these frames. Re-entering
  // would reset the state time, which is why the time is checked as well as the name; 2.5 frames
  // leaves half a frame for rounding.
  host.frames(3);
  EXPECT_EQ(a.currentState(), "Fall");
  EXPECT_GT(a.stateTime(), 2.5f / 60);  // any-state never re-enters the state itself
  a.setFloat("FallSpeed", 0.5f);
  host.frame();
  EXPECT_EQ(a.currentState(), "Idle");
}

TEST_F(AnimatorFixture, ParametersKeepTheirTypeAndBadTransitionsAreRefused) {
  auto& a = makeCharacter();
  a.setBool("Grounded", true);
  // The first set fixed the type as bool. The float is refused with a log line and the stored
  // value stays true.
  a.setFloat("Grounded", 2.0f);
  EXPECT_TRUE(a.getBool("Grounded"));
  EXPECT_TRUE(log::contains("\"Grounded\" is a bool, not a float"));
  a.setInt("Lives", 3);
  EXPECT_EQ(a.getInt("Lives"), 3);
  // Reading a parameter that was never set gives 0 rather than an error.
  EXPECT_FLOAT_EQ(a.getFloat("Missing"), 0.0f);
  // The target state is checked when the transition is added, so a misspelt name is reported at
  // once and not when the transition would be taken.
  a.addTransition({"Idle", "Nowhere", {}});
  EXPECT_TRUE(log::contains("\"Idle\" -> \"Nowhere\": no such state"));
}

TEST_F(AnimatorFixture, IntConditionsCompareExactly) {
  auto& obj = engine.createObject("Counter");
  // This test builds its own two-state animator and does not use makeCharacter; Zero is the
  // starting state because it was added first.
  auto& a = obj.add<CharacterAnimator>();
  a.addState("Zero");
  a.addState("Two");
  a.addTransition({"Zero", "Two", {AnimCondition::equals("Count", 2)}});
  a.addTransition({"Two", "Zero", {AnimCondition::notEquals("Count", 2)}});
  host.frame();
  a.setInt("Count", 1);
  host.frame();
  EXPECT_EQ(a.currentState(), "Zero");
  a.setInt("Count", 2);
  host.frame();
  EXPECT_EQ(a.currentState(), "Two");
  a.setInt("Count", 3);
  host.frame();
  EXPECT_EQ(a.currentState(), "Zero");
}

// ---------------------------------------------------------------- tweens

TEST_F(AnimTest, ColourFadeReachesItsTargetOverItsDurationInScaledTime) {
  struct Case {
    float timeScale;
    int halfwayFrame;
    int endFrame;  // 0.5 s of scaled time
  };
  // At scale 2 a frame advances 1/30 s, so 8 frames give 0.267 s of the 0.5 s fade. Red is then
  // 0.533 and green 0.267, which is why the halfway checks need their tolerances.
  const std::vector<Case> cases = {{1.0f, 15, 30}, {2.0f, 8, 15}};  // time scale 2 halves wall time
  for (const auto& c : cases) {
    SCOPED_TRACE("time scale " + std::to_string(c.timeScale));
    Engine e;
    HeadlessHost h(e);
    e.setTimeScale(c.timeScale);
    auto& img = e.createObject("Img").add<Probe>();
    img.color = Color{0, 0, 0, 1};
    TweenId id = Tweens::fadeColor(img, Color{1, 0.5f, 0, 1}, 0.5f);
    // An id of 0 means the fade was refused, so a started tween must have another value.
    ASSERT_NE(id, 0u);
    h.frames(c.halfwayFrame);
    EXPECT_NEAR(img.color.r, 0.5f, 0.04f);
    EXPECT_NEAR(img.color.g, 0.25f, 0.02f);
    // Stops two frames before the end: at scale 1 that is 28 of 30 frames, or red 0.933, and at
    // scale 2 it is 13 of 15, or 0.867. Both are below 0.95, so the fade must still be running.
    h.frames(c.endFrame - c.halfwayFrame - 2);
    EXPECT_LT(img.color.r, 0.95f);
    EXPECT_TRUE(Tweens::isRunning(e, id));
    // Three frames go one past the end, so rounding in the summed time can't leave the fade just
    // short of its target.
    h.frames(3);
    EXPECT_FLOAT_EQ(img.color.r, 1.0f);
    EXPECT_FLOAT_EQ(img.color.g, 0.5f);
    EXPECT_FALSE(Tweens::isRunning(e, id));
  }
}

TEST_F(AnimTest, NewFadeOnTheSameChannelReplacesTheRunningOne) {
  auto& img = engine.createObject("Img").add<Probe>();
  img.color = Color{0, 0, 0, 1};
  TweenId toRed = Tweens::fadeColor(img, Color{1, 0, 0, 1}, 1.0f);
  host.frames(30);
  float redAtSwitch = img.color.r;
  ASSERT_NEAR(redAtSwitch, 0.5f, 0.02f);
  // Shorter than what is left of the red fade, so a red fade still running would show after it.
  TweenId toBlue = Tweens::fadeColor(img, Color{0, 0, 1, 1}, 0.25f);
  // The old fade is gone as soon as the new one is started, before a frame has run, so two fades
  // can't write the same channel in one frame.
  EXPECT_FALSE(Tweens::isRunning(engine, toRed));
  float lastRed = redAtSwitch;
  for (int i = 0; i < 40; ++i) {
    host.frame();
    EXPECT_LE(img.color.r, lastRed);  // the red fade no longer pushes it up
    lastRed = img.color.r;
  }
  EXPECT_FLOAT_EQ(img.color.r, 0.0f);
  EXPECT_FLOAT_EQ(img.color.b, 1.0f);
  EXPECT_FALSE(Tweens::isRunning(engine, toBlue));
  // Another channel of the same target runs alongside.
  TweenId fade = Tweens::fadeFloat(img, "alpha", 0.0f, 0.5f);
  TweenId tint = Tweens::fadeColor(img, Color{1, 1, 1, 1}, 0.5f);
  // Replacement goes by target and channel together. "alpha" and "color" are separate channels of
  // one probe, so neither ends the other.
  EXPECT_TRUE(Tweens::isRunning(engine, fade));
  EXPECT_TRUE(Tweens::isRunning(engine, tint));
}

TEST_F(AnimTest, FadeOnADestroyedTargetEndsSilently) {
  auto& obj = engine.createObject("Img");
  auto& img = obj.add<Probe>();
  TweenId id = Tweens::fadeColor(img, Color{0, 0, 0, 0}, 1.0f);
  host.frames(10);
  // Destruction is deferred, so the object still exists during the next frame while the tween
  // refers to it.
  engine.destroy(&obj);
  host.frame();  // freed at the end of this frame
  // Clears the log once the object is gone, so the final check sees only what the orphaned fade
  // might write.
  log::clear();
  // The fade had 50 frames or fewer left, so 60 frames cover the time it would have finished.
  host.frames(60);
  EXPECT_FALSE(Tweens::isRunning(engine, id));
  // The tween must be removed from the engine's list, not merely sit there without a target.
  EXPECT_EQ(Tweens::runningCount(engine), 0u);
  EXPECT_TRUE(log::lines().empty());
}

TEST_F(AnimTest, FadeWithoutTheChannelIsRefusedWithALogLine) {
  auto& probe = engine.createObject("NoCutoff").add<Probe>();
  probe.hasCutoff = false;
  // The probe reports no "cutoff", so there is no start value to fade from. The fade isn't
  // started, and the caller gets id 0.
  EXPECT_EQ(Tweens::fadeFloat(probe, "cutoff", 1.0f, 1.0f), 0u);
  EXPECT_TRUE(log::contains("no float channel \"cutoff\""));
  // This component isn't a ChannelTarget at all, a different case from a target that lacks the one
  // channel, yet it is refused in the same way.
  struct Plain : Component {};
  auto& plain = engine.createObject("Plain").add<Plain>();
  EXPECT_EQ(Tweens::fadeColor(plain, Color{}, 1.0f), 0u);
  EXPECT_TRUE(log::contains("no colour channel \"color\""));
}

TEST_F(AnimTest, TransformTweensEaseAndReportCompletionOnce) {
  auto& obj = engine.createObject("Box");
  int done = 0;
  Tweens::moveLocal(obj, {4, 0, 0}, 1.0f, {.ease = Ease::Out, .onDone = [&] { ++done; }});
  Tweens::scaleLocal(obj, {2, 2, 2}, 0.5f, {.ease = Ease::InOut});
  // 31 frames are just over 0.5 s: the scale tween has finished while the 1 s move is only
  // halfway, so both can be checked at one moment.
  host.frames(31);
  EXPECT_GT(obj.localPosition().x, 2.0f);  // ease-out is ahead of linear halfway
  EXPECT_FLOAT_EQ(obj.localScale().x, 2.0f);
  host.frames(40);
  EXPECT_FLOAT_EQ(obj.localPosition().x, 4.0f);
  // The move ended after 60 of these 71 frames. The frames that follow must not call onDone again.
  EXPECT_EQ(done, 1);
  // A zero duration sets the value at once.
  Tweens::moveLocal(obj, {0, 1, 0}, 0.0f);
  // No frame runs between the call and this check, so the write has to happen inside moveLocal
  // itself.
  EXPECT_FLOAT_EQ(obj.localPosition().y, 1.0f);
}

TEST_F(AnimTest, StoppingTweensLeavesTheValue) {
  auto& img = engine.createObject("Img").add<Probe>();
  img.alpha = 0;
  TweenId id = Tweens::fadeFloat(img, "alpha", 1.0f, 1.0f);
  host.frames(30);
  Tweens::stop(engine, id);
  // Taken right after the stop, partway through the fade. The value must neither go on moving nor
  // jump to the target of 1.
  float a = img.alpha;
  host.frames(30);
  EXPECT_FLOAT_EQ(img.alpha, a);
  Tweens::fadeFloat(img, "alpha", 0.0f, 1.0f);
  // stopAll takes the target instead of an id, so the caller needn't have kept one. It also
  // catches a fade that hasn't had its first frame yet.
  Tweens::stopAll(img);
  EXPECT_EQ(Tweens::runningCount(engine), 0u);
}

TEST(EaseTest, EasesStartAndEndAtTheEnds) {
  // The exact ends matter more than the shape: a curve that missed 0 or 1 would make a tween jump
  // at its start or settle beside its target.
  for (Ease e : {Ease::Linear, Ease::In, Ease::Out, Ease::InOut}) {
    EXPECT_FLOAT_EQ(applyEase(e, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(applyEase(e, 1.0f), 1.0f);
  }
  // At half time, In lags behind linear and Out is ahead of it. InOut is symmetric, so it crosses
  // exactly at 0.5.
  EXPECT_LT(applyEase(Ease::In, 0.5f), 0.5f);
  EXPECT_GT(applyEase(Ease::Out, 0.5f), 0.5f);
  EXPECT_FLOAT_EQ(applyEase(Ease::InOut, 0.5f), 0.5f);
}
