// The swipe-to-turn levels' scripts (levels/turntables/): how far a swipe turns a set and when it
// does not, the beans that land and count once, and the can that is solved at fifteen.
#include <cmath>
#include <gtest/gtest.h>
#include <string>

#include "levels/level_fixture.h"
#include "levels/turntables/hit_floor.h"
#include "levels/turntables/turntables.h"
#include "platform/physics/colliders.h"
#include "puzzle/buttons_script.h"

namespace outwit::testing {
namespace {

class Turntables : public LevelFixture {
 protected:
  // The set's turn about the vertical axis, in degrees.
  static float yaw(const GameObject& o) {
    const Vec3 f = o.rotation() * Vec3(0, 0, 1);
    return std::atan2(f.x, f.z) * 57.2957795f;
  }
  // A sideways swipe of `dx` pixels across the middle of the picture over 40 frames.
  void swipe(float dx, float y = 1000) { drag({540 - dx * 0.5f, y}, {540 + dx * 0.5f, y}); }
};

// Level 4's set (Level8Script): a full-width swipe to the right turns it about 135 degrees (the
// turn is per physics step, which the game's time scale makes a little more than one a frame);
// nothing turns it while the level is covered, after the trigger has stopped the swipe, or when
// the swipe runs over the interface.
TEST_F(Turntables, ASwipeTurnsTheSetAboutItsMiddleUnlessSomethingStopsIt) {
  struct Case {
    const char* what;
    void (*before)();
    float y;   // where the swipe runs
    float dx;  // how far
    bool turns;
  };
  const Case cases[] = {
      {"a swipe across the garden", [] {}, 1000, 864, true},
      {"a swipe under an overlay", [] { ButtonsScript::levelsScreen = true; }, 1000, 864, false},
      {"a swipe after the trigger stopped it", [] { Level8Script::cantSwipe = true; }, 1000, 864, false},
      {"a swipe on the skip button", [] {}, 265, 200, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    play(4);
    GameObject* set = named("Set");
    ASSERT_NE(set, nullptr);
    const float before = yaw(*set);
    c.before();
    swipe(c.dx, c.y);
    const float turned = yaw(*set) - before;
    if (c.turns) {
      // 0.8 of a full width: 108 degrees, anticlockwise seen from above (the front goes right).
      EXPECT_LT(turned, -100.0f);
      EXPECT_GT(turned, -120.0f);
      EXPECT_TRUE(BalloonMainScript::gameStarted);
    } else {
      EXPECT_NEAR(turned, 0.0f, 1e-3f);
    }
  }
}

TEST_F(Turntables, TheTurnIsNinetyDegreesForTwoThirdsOfTheScreen) {
  EXPECT_FLOAT_EQ(turntables::turnDegrees(turntables::kScreenWidth, Level8Script::kTouchSpeed), -135.0f);
  EXPECT_FLOAT_EQ(turntables::turnDegrees(-turntables::kScreenWidth, Level11Script::kTouchSpeed), 225.0f);
  EXPECT_FLOAT_EQ(turntables::turnDegrees(turntables::kScreenWidth * 2 / 3, Level8Script::kTouchSpeed), -90.0f);
}

// A bean counts for its own can's script the first time it meets the floor, and never for another
// tag or a second landing.
TEST_F(Turntables, ABeanCountsOnceWhenItFirstMeetsTheFloor) {
  play(4);
  GameObject& floor = engine.createObject("Floor");
  floor.setTag("Out");
  auto& floorBox = floor.add<BoxCollider>(Vec3{1, 1, 1});
  GameObject& shelf = engine.createObject("Shelf");
  auto& shelfBox = shelf.add<BoxCollider>(Vec3{1, 1, 1});
  struct Case {
    bool part2;
    ClassFlag<int>* counted;
    ClassFlag<int>* other;
  };
  for (const Case& c : {Case{false, &Level21ScriptFlags::beansInt, &Level21ScriptPart2Flags::beansInt},
                        Case{true, &Level21ScriptPart2Flags::beansInt, &Level21ScriptFlags::beansInt}}) {
    *c.counted = 0;
    *c.other = 0;
    GameObject& bean = engine.createObject("Bean");
    auto& hit = bean.add<HitFloor>();
    hit.part2 = c.part2;
    const std::size_t pulses = haptics().count(HapticKind::LightImpact);
    hit.onTriggerEnter(shelfBox);
    EXPECT_EQ(*c.counted, 0) << "not the floor";
    hit.onTriggerEnter(floorBox);
    hit.onTriggerEnter(floorBox);  // a bounce
    EXPECT_EQ(*c.counted, 1);
    EXPECT_EQ(*c.other, 0);
    EXPECT_EQ(haptics().count(HapticKind::LightImpact), pulses + 1);
  }
}

// The can is solved in the step after the count reaches 15, also when two beans land in one step
// and the count jumps past it; the text and the mark show, once.
TEST_F(Turntables, TheCanIsSolvedOnceFifteenBeansHaveLanded) {
  for (int jumpTo : {15, 16}) {
    SCOPED_TRACE(jumpTo);
    play(4);
    GameObject& root = engine.createObject("Can");
    GameObject& text = engine.createObject("BeansText", &root);
    GameObject& mark = engine.createObject("Mark", &root);
    text.setActive(false);
    mark.setActive(false);
    auto& can = root.add<Level21Script>();
    can.beansTextGO = Ref(&text);
    can.checkmarkGO = Ref(&mark);
    frames(2);
    Level21Script::beansInt = 14;
    frames(3);
    EXPECT_FALSE(solved());
    Level21Script::beansInt = jumpTo;
    frames(2);
    EXPECT_TRUE(solved());
    EXPECT_TRUE(text.activeSelf());
    EXPECT_TRUE(mark.activeSelf());
  }
}

}  // namespace
}  // namespace outwit::testing
