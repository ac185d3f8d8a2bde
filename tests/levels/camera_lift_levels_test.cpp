// The camera-lift levels in the real game scene, driven through the pointer: the lift, its limits
// and what it leaves behind for the next level; the thief's tap lock; the drone's switch; the
// flood's pulses; the bath's bubble; the spin at the top of the tower.
#include <gtest/gtest.h>

#include "levels/camera_lifts/camera_lifts.h"
#include "levels/camera_lifts/spin_at_top.h"
#include "levels/level_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "toolkit/limits.h"

namespace outwit::testing {
namespace {

class CameraLifts : public LevelFixture {
 protected:
  GameObject& cameraObject() {
    Camera* cam = Camera::main(engine);
    EXPECT_NE(cam, nullptr);
    return cam->object();
  }
  // A swipe in the middle of the level area, `dy` pixels (up positive), over 40 frames.
  void swipe(float dy) { drag({540, 960 - dy * 0.5f}, {540, 960 + dy * 0.5f}); }
};

TEST_F(CameraLifts, TheRoofLiftSolvesAtHeightTwentyFourAndLeavesTheNextCameraAlone) {
  play(53);
  GameObject& cam = cameraObject();
  EXPECT_NE(cam.get<ObjectLimitLv53>(), nullptr);
  EXPECT_FLOAT_EQ(cam.position().y, 1);
  EXPECT_FLOAT_EQ(cam.position().z, -5);
  swipe(800);  // up: the view is at the street already
  EXPECT_FLOAT_EQ(cam.position().y, 1);
  float before = cam.position().y;
  while (!solved() && cam.position().y < 40) {
    before = cam.position().y;
    swipe(-400);
  }
  EXPECT_TRUE(solved());
  EXPECT_LT(before, Level53Script::kGoalY) << "not solved before the roof";
  EXPECT_GE(cam.position().y, Level53Script::kGoalY);
  EXPECT_TRUE(markShown());

  setInt("Level", 21);
  loadGame();
  frames(2);
  GameObject& next = cameraObject();
  EXPECT_EQ(next.get<ObjectLimitLv53>(), nullptr);
  EXPECT_FLOAT_EQ(next.position().y, 0);
  EXPECT_FLOAT_EQ(next.position().z, -10);
}

TEST_F(CameraLifts, TheThiefCountsTapsHalfASecondApartAndTheFourthCatchesHim) {
  play(61);
  auto* thief = first<Level53ScriptPart2>();
  ASSERT_NE(thief, nullptr);
  EXPECT_NE(cameraObject().get<ObjectLimitLv53Part2>(), nullptr) << "the view only moves";
  thief->Find();
  thief->Find();  // within the lock: lost
  EXPECT_EQ(thief->thiefInt, 1);
  for (int n = 2; n <= 4; ++n) {
    gameSeconds(0.55f);
    EXPECT_FALSE(solved());
    thief->Find();
    EXPECT_EQ(thief->thiefInt, n);
  }
  EXPECT_TRUE(solved());
  // The camera never goes above 23 however far it is swiped.
  play(61);
  for (int i = 0; i < 6; ++i) swipe(-800);
  EXPECT_FLOAT_EQ(cameraObject().position().y, 23);
  EXPECT_FALSE(solved());
}

TEST_F(CameraLifts, TheDroneFliesOnlyWhenSwitchedOn) {
  play(26);
  auto* s = first<Level90Script>();
  ASSERT_NE(s, nullptr);
  GameObject* drone = s->parentTrans.get();
  ASSERT_NE(drone, nullptr);
  const float start = drone->position().y;
  EXPECT_EQ(s->colorMat->color, s->redColor);
  swipe(900);
  EXPECT_FLOAT_EQ(drone->position().y, start) << "off: swipes do nothing";
  const std::size_t clicks = audio().timesPlayed("click");
  tap(content::drawnRect(*live("PowerSwitch")).centre());
  EXPECT_TRUE(s->canFly);
  EXPECT_GT(s->colorMat->color.r, 0.8f) << "a white flash, on its way to green";
  EXPECT_EQ(audio().timesPlayed("click"), clicks + 1);
  gameSeconds(0.6f);
  EXPECT_NEAR(s->colorMat->color.r, s->greenColor.r, 1e-3f);
  EXPECT_NEAR(s->colorMat->color.g, s->greenColor.g, 1e-3f);
  tap(content::drawnRect(*live("PowerSwitch")).centre());
  EXPECT_FALSE(s->canFly);
  EXPECT_EQ(s->colorMat->color, s->redColor);
  EXPECT_EQ(audio().timesPlayed("click"), clicks + 1) << "off without a sound";
  tap(content::drawnRect(*live("PowerSwitch")).centre());
  while (!solved() && drone->position().y < 10) swipe(900);
  EXPECT_TRUE(solved());
}

TEST_F(CameraLifts, TheFloodPulsesSixTimesAndNoSwipeMovesTheWaterAfter) {
  play(72);
  auto* s = first<Level93Script>();
  ASSERT_NE(s, nullptr);
  const float start = s->parentTrans->position().y;
  swipe(-600);  // down: the water stays where it starts
  EXPECT_FLOAT_EQ(s->parentTrans->position().y, start);
  const std::size_t light = haptics().count(HapticKind::LightImpact);
  while (!solved() && s->parentTrans->position().y < 5) swipe(600);
  ASSERT_TRUE(solved());
  EXPECT_GE(s->parentTrans->position().y, Level93Script::kFloodY);
  gameSeconds(1);
  EXPECT_EQ(haptics().count(HapticKind::LightImpact) - light, 6u);
}

TEST_F(CameraLifts, TheBubbleShowsOnlyOnceTheWaterIsGoneAndThenTheWaterStays) {
  play(98);
  auto* s = first<Level77Script>();
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->bubbleGO->activeSelf());
  swipe(-100);
  EXPECT_FALSE(s->bubbleGO->activeSelf()) << "the water is not gone yet";
  swipe(-400);
  EXPECT_TRUE(s->bubbleGO->activeSelf());
  const float y = s->parentTrans->position().y;
  swipe(600);
  EXPECT_FLOAT_EQ(s->parentTrans->position().y, y) << "gone is gone";
  EXPECT_FALSE(solved());
  s->PopBubble();
  EXPECT_TRUE(solved());
  EXPECT_FALSE(s->rb->isKinematic()) << "the ring drops";
}

TEST_F(CameraLifts, TheTowerSpinsOnlyAtTheTopAndOnlyAHoldLongEnoughGivesTheJewel) {
  play(97);
  auto* spin = first<Level1ScriptPart5>();
  ASSERT_NE(spin, nullptr);
  spin->HoldDown();  // before the top: ignored
  EXPECT_FALSE(spin->holdBool);
  while (!Level53ScriptPart3::isSet && cameraObject().position().y < 40) swipe(-800);
  ASSERT_TRUE(Level53ScriptPart3::isSet);
  EXPECT_TRUE(live("SpinButton"));
  const Vec2 top = content::drawnRect(*live("SpinButton"), *Camera::main(engine)).centre();
  engine.input().fingerDown(0, top);
  frames(2);
  EXPECT_TRUE(spin->holdBool);
  EXPECT_FLOAT_EQ(spin->speed, 50);
  gameSeconds(1.5f);  // about 75 steps: past 2 of the hold amount
  EXPECT_FLOAT_EQ(spin->speed, 150);
  engine.input().fingerUp(0);
  frames(2);
  EXPECT_FLOAT_EQ(spin->startTime, 0) << "let go early: the count starts again";
  EXPECT_TRUE(spin->cantClick);
  spin->HoldDown();  // while it spins down: ignored
  EXPECT_FALSE(spin->holdBool);
  gameSeconds(0.6f);
  EXPECT_FLOAT_EQ(spin->speed, 0);
  engine.input().fingerDown(0, top);
  gameSeconds(2.8f);  // past 4: 1800 degrees a second
  EXPECT_FLOAT_EQ(spin->speed, 1800);
  EXPECT_FALSE(solved());
  gameSeconds(1.5f);
  EXPECT_TRUE(solved());
  EXPECT_NE(live("Jewel"), nullptr);
  engine.input().fingerUp(0);
}

}  // namespace
}  // namespace outwit::testing
