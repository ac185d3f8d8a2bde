// The device-motion, hold, two-finger, detonation, slicing and wind levels in the real game scene:
// what their walkthroughs cannot show (thresholds, the order of moves, what a wrong move leaves).
#include <gtest/gtest.h>
#include <string>

#include "levels/detonation/detonation.h"
#include "levels/hold_fingers/hold_fingers.h"
#include "levels/level_fixture.h"
#include "levels/wind/wind.h"
#include "platform/render/camera.h"
#include "platform/input/input.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/renderers.h"
#include "shared/flags.h"

namespace outwit::testing {
namespace {

class MotionLevels : public LevelFixture {
 protected:
  RigidBody* bodyOf(const std::string& name) {
    GameObject* o = live(name);
    return o ? o->get<RigidBody>() : nullptr;
  }
};

// A reading of exactly sqrt(5) g counts as a shake, a hair less does not; holding the phone
// still, however it is turned, never does. Level 59's ball comes loose on a shake only, and the
// shake alone does not finish the level (the ball has to reach the net).
TEST_F(MotionLevels, AShakeIsAReadingOfAtLeastTheSquareRootOfFiveG) {
  struct Reading {
    Vec3 g;
    bool shake;
  };
  const Reading readings[] = {{{2, 1, 0}, true},       {{2, 0.9975f, 0}, false}, {{0, -1, 0}, false},
                              {{1, 0, 0}, false},      {{0, 0, -1}, false},     {{-2.3f, 0, 0}, true},
                              {{0.5f, -1, 0}, false}};
  for (const Reading& r : readings) {
    SCOPED_TRACE(std::to_string(r.g.x) + ", " + std::to_string(r.g.y) + ", " + std::to_string(r.g.z));
    play(59);
    RigidBody* ball = bodyOf("Ball");
    ASSERT_NE(ball, nullptr);
    engine.input().setAcceleration(r.g);
    frames(1);
    engine.input().setAcceleration({0, -1, 0});
    frames(1);
    EXPECT_EQ(!ball->isKinematic(), r.shake) << "the ball comes loose";
    EXPECT_FALSE(solved()) << "the shake itself does not finish the level";
    gameSeconds(2);
    EXPECT_EQ(solved(), r.shake) << "through the net";
  }
}

// Level 37 wants the phone turned to the right: no other way of holding it solves.
TEST_F(MotionLevels, OnlyLandscapeRightFacesNorth) {
  const DeviceOrientation all[] = {DeviceOrientation::PortraitUpsideDown, DeviceOrientation::LandscapeLeft,
                                   DeviceOrientation::FaceUp, DeviceOrientation::FaceDown,
                                   DeviceOrientation::LandscapeRight};
  for (DeviceOrientation o : all) {
    SCOPED_TRACE(orientationName(o));
    play(37);
    engine.input().setOrientation(o);
    gameSeconds(0.5f);
    EXPECT_EQ(solved(), o == DeviceOrientation::LandscapeRight);
    EXPECT_EQ(markShown(), o == DeviceOrientation::LandscapeRight);
    engine.input().setOrientation(DeviceOrientation::Portrait);
  }
}

// The motion scripts do not wait for the level's input guard: a shake under the open hint panel
// still shakes the ball loose, and a turn under it still solves.
TEST_F(MotionLevels, MotionCountsUnderTheHintPanel) {
  play(59);
  press("HintButton");
  gameSeconds(0.5f);
  ASSERT_TRUE(ButtonsScriptFlags::levelsScreen) << "the hint panel covers the level";
  engine.input().setAcceleration({3, 0, 0});
  frames(1);
  engine.input().setAcceleration({0, -1, 0});
  frames(1);
  EXPECT_FALSE(bodyOf("Ball")->isKinematic());

  play(56);
  press("HintButton");
  gameSeconds(0.5f);
  engine.input().setOrientation(DeviceOrientation::PortraitUpsideDown);
  frames(2);
  EXPECT_TRUE(solved());
  engine.input().setOrientation(DeviceOrientation::Portrait);
}

// Level 94: held upside down for a long time, the script fires once: the label changes once and
// the ball drops to the bottom of the tube and stays in the picture.
TEST_F(MotionLevels, UpsideDownForLongFiresOnce) {
  play(94);
  engine.input().setOrientation(DeviceOrientation::PortraitUpsideDown);
  gameSeconds(3);
  engine.input().setOrientation(DeviceOrientation::Portrait);
  EXPECT_TRUE(solved());
  EXPECT_EQ(world.textOf("Label").value_or(""), "Must go down!");
  GameObject* ball = live("Ball");
  ASSERT_NE(ball, nullptr);
  EXPECT_LT(ball->position().y, -1.5f) << "at the bottom of the tube";
  EXPECT_GT(ball->position().y, content::area::kBottom);
}

// One shake does everything its scripts say at once: level 73's pudding is swapped for its
// wobbling double and its cherry slides off onto the table; level 82's ten logs all come loose
// and tumble down, and every one of them stays in the picture.
TEST_F(MotionLevels, OneShakeDropsEverythingItHolds) {
  play(73);
  const float cherryY = live("Cherry")->position().y;
  engine.input().setAcceleration({0, 3, 0});
  frames(1);
  engine.input().setAcceleration({0, -1, 0});
  EXPECT_TRUE(solved());
  EXPECT_EQ(live("Jelly"), nullptr) << "the stiff pudding is gone";
  EXPECT_NE(live("WobblingJelly"), nullptr);
  gameSeconds(2);
  ASSERT_NE(live("Cherry"), nullptr);
  EXPECT_LT(live("Cherry")->position().y, cherryY - 0.5f) << "the cherry came off";
  EXPECT_GT(live("Cherry")->position().y, content::area::kBottom);

  play(82);
  engine.input().setAcceleration({3, 0, 0});
  frames(1);
  engine.input().setAcceleration({0, -1, 0});
  EXPECT_TRUE(solved());
  gameSeconds(4);
  for (int i = 1; i <= 10; ++i) {
    SCOPED_TRACE("Log" + std::to_string(i));
    RigidBody* log = bodyOf("Log" + std::to_string(i));
    ASSERT_NE(log, nullptr);
    EXPECT_FALSE(log->isKinematic());
    const Vec3 p = live("Log" + std::to_string(i))->position();
    EXPECT_GT(p.y, content::area::kBottom);
    EXPECT_GT(p.x, content::area::kLeft);
    EXPECT_LT(p.x, content::area::kRight);
  }
}

// Level 10: the snowman speeds up in stages while held (50, 150, 450, 1800 degrees a second);
// letting go early resets the hold and locks him for half a second, so a press straight after is
// ignored; a hold of about four seconds melts him, and a finger lifted then leaves him spinning.
TEST_F(MotionLevels, TheSnowmanMeltsOnlyAfterALongHold) {
  play(10);
  auto* s = first<Level1ScriptPart4>();
  ASSERT_NE(s, nullptr);
  const Vec2 snowman = content::drawnRect(*named("Snowman")).centre();
  engine.input().fingerDown(0, snowman);
  frames(2);
  EXPECT_FLOAT_EQ(s->speed, 50);
  const std::pair<float, float> stages[] = {{2.5f, 150}, {3.5f, 450}, {4.5f, 1800}};
  for (auto [amount, speed] : stages) {
    while (s->startTime < amount) frames(1);
    EXPECT_FLOAT_EQ(s->speed, speed) << "at " << amount;
  }
  engine.input().fingerUp(0);
  frames(1);
  EXPECT_FALSE(solved());
  EXPECT_EQ(s->startTime, 0) << "the count starts again";
  engine.input().fingerDown(0, snowman);
  frames(2);
  EXPECT_FALSE(s->holdBool) << "locked for half a second after letting go";
  engine.input().fingerUp(0);
  gameSeconds(0.6f);
  EXPECT_EQ(s->speed, 0);

  engine.input().fingerDown(0, snowman);
  gameSeconds(3.5f * engine.timeScale());  // 3.5 s of real time
  EXPECT_FALSE(solved());
  gameSeconds(1.0f * engine.timeScale());
  EXPECT_TRUE(solved());
  engine.input().fingerUp(0);
  frames(2);
  EXPECT_GT(s->speed, 0) << "still spinning after the melt";
}

// Level 34 wants both ends held: two fingers on one end hold that end only, and the ends pressed
// one after the other never bring the bridge down; one end held while the other is pressed does.
TEST_F(MotionLevels, TheBridgeComesDownOnlyWithBothEndsHeld) {
  play(34);
  const Vec2 left = content::drawnRect(*named("LeftEnd")).centre();
  const Vec2 right = content::drawnRect(*named("RightEnd")).centre();
  engine.input().fingerDown(0, left);
  frames(2);
  engine.input().fingerDown(1, left + Vec2{10, 10});
  frames(2);
  EXPECT_FALSE(solved()) << "two fingers on one end";
  engine.input().fingerUp(0);
  engine.input().fingerUp(1);
  frames(2);
  tap(left);
  tap(right);
  EXPECT_FALSE(solved()) << "one after the other";
  EXPECT_EQ(first<Level3ScriptPart3>()->successInt, 0);
  engine.input().fingerDown(1, right);
  frames(2);
  engine.input().fingerDown(0, left);
  frames(2);
  EXPECT_TRUE(solved());
}

// Level 7: the switch reads "GO!" and "STOP" in turn; a tap on the bouncing crate only buzzes;
// stopped, the crate blows up (with the slow-motion beat back at 1.25 after it), and after that
// the switch no longer answers.
TEST_F(MotionLevels, TheCrateBlowsUpOnlyOnceStopped) {
  play(7);
  auto* s = first<Level7Script>();
  ASSERT_NE(s, nullptr);
  gameSeconds(0.8f);  // the top of the bounce
  const std::size_t buzzes = audio().timesPlayed("fail");
  tap(content::drawnRect(*named("TNT")).centre());
  EXPECT_FALSE(solved()) << "too quick while bouncing";
  EXPECT_EQ(audio().timesPlayed("fail"), buzzes + 1);
  const char* labels[] = {"STOP", "GO!"};
  for (const char* label : labels) {
    tap(content::drawnRect(*named("Switch")).centre());
    EXPECT_EQ(world.textOf("SwitchLabel").value_or(""), label);
  }
  for (int i = 0; i < 200 && named("Crate")->position().y < 1.0f; ++i) frames(1);
  tap(content::drawnRect(*named("Switch")).centre());
  EXPECT_EQ(world.textOf("SwitchLabel").value_or(""), "STOP");
  const Vec3 stoppedAt = named("Crate")->position();
  gameSeconds(0.5f);
  EXPECT_EQ(named("Crate")->position(), stoppedAt) << "stopped where it was";
  ASSERT_GT(stoppedAt.y, -0.1f) << "in mid-air, above the wall";
  tap(content::drawnRect(*named("TNT")).centre());
  EXPECT_TRUE(solved());
  gameSeconds(0.5f);
  EXPECT_FLOAT_EQ(engine.timeScale(), 1.25f);
  tap(content::drawnRect(*named("Switch")).centre());
  EXPECT_EQ(world.textOf("SwitchLabel").value_or(""), "STOP") << "the switch is dead after the blast";
}

// Level 99: the truck can be reached only while its engine is off; turned on again, its tap
// target goes away again.
TEST_F(MotionLevels, TheTruckIsReachableOnlyWhileItsEngineIsOff) {
  play(99);
  const Vec2 truck = content::drawnRect(*named("Truck")).centre();
  const Vec2 label = content::drawnRect(*named("OnOff")).centre();
  tap(truck);
  EXPECT_FALSE(solved());
  tap(label);
  EXPECT_TRUE(live("VehicleTarget"));
  tap(label);
  EXPECT_FALSE(live("VehicleTarget"));
  EXPECT_EQ(world.textOf("OnOff").value_or(""), "ON");
  tap(truck);
  EXPECT_FALSE(solved());
  tap(label);
  tap(truck);
  EXPECT_TRUE(solved());
}

// Level 24: a thing passed through twice is cut once, and the second thing cut solves the level.
TEST_F(MotionLevels, TheSecondThingSlicedSolves) {
  play(24);
  const Vec2 words = content::drawnRect(*named("SliceAndDice")).centre();
  // Over the apple, held clear of the axe on the right.
  const Vec2 apple = screen({-1.6f, 0.9f, 0});
  glide(words, {apple, words, apple, words});
  EXPECT_EQ(Level13Script::levelInt, 1) << "the apple is cut once";
  EXPECT_FALSE(solved());
  EXPECT_NE(live("AppleHalves"), nullptr);
  const Vec2 at = content::drawnRect(*named("SliceAndDice")).centre();
  glide(at, {content::drawnRect(*named("Watermelon")).centre()});
  EXPECT_TRUE(solved());
  EXPECT_EQ(Level13Script::levelInt, 2);
  EXPECT_FALSE(named("Apple")->get<SpriteRenderer>()->enabled()) << "the whole apple is gone";
}

// Level 19: the camera comes in close (orthographic, size 3.2) for the level only; the count is of
// the petals still in the picture (a petal loosened but not yet out is not counted), and the last
// one out solves it.
TEST_F(MotionLevels, EveryPetalHasToLeaveThePicture) {
  play(19);
  Camera* cam = Camera::main(engine);
  ASSERT_NE(cam, nullptr);
  EXPECT_TRUE(cam->orthographic());
  EXPECT_FLOAT_EQ(cam->orthographicSize, 3.2f);
  EXPECT_EQ(Level5Script::blockInt, 8);
  // Where a petal's outer tip shows under the close camera (away from its neighbours).
  const Vec3 middle = named("Middle")->position();
  auto petal = [&](int i) {
    const Vec3 p = live("Petal" + std::to_string(i))->position();
    const Vec3 tip = middle + (p - middle) * 1.5f;
    return Vec2{540 + 300 * tip.x, 960 + 300 * tip.y};
  };
  tap(petal(2));
  frames(2);
  EXPECT_FALSE(bodyOf("Petal2")->isKinematic()) << "loose";
  EXPECT_EQ(Level5Script::blockInt, 8) << "loose, but still in the picture";
  for (int i = 3; i <= 8; ++i) tap(petal(i));
  gameSeconds(2.5f);
  // A loose petal may have come to rest on petal 1, still fixed: only those out are counted.
  int inPicture = 0;
  for (int i = 1; i <= 8; ++i) inPicture += live("Petal" + std::to_string(i))->position().y > -2.5f ? 1 : 0;
  EXPECT_GE(inPicture, 1);
  EXPECT_EQ(Level5Script::blockInt, inPicture);
  EXPECT_FALSE(solved());
  tap(petal(1));
  gameSeconds(2.5f);
  EXPECT_EQ(Level5Script::blockInt, 0);
  EXPECT_TRUE(solved());

  play(37);
  EXPECT_FALSE(Camera::main(engine)->orthographic()) << "the next level has the scene's own camera";
}

}  // namespace
}  // namespace outwit::testing
