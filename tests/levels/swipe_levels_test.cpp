// The swipe-scroll and swipe-rotate levels in the real game scene: what the swipe moves, when it
// does not move it, and the taps that only count once the hidden thing has been reached.
#include <gtest/gtest.h>
#include <ostream>
#include <string>

#include "levels/level_fixture.h"
#include "levels/swipe_scrolls/swipe_scrolls.h"
#include "platform/render/effects.h"
#include "platform/render/renderers.h"
#include "puzzle/buttons_script.h"
#include "toolkit/not_this.h"

namespace outwit::testing {
namespace {

// A level and the object its swipe moves or turns.
struct Swiped {
  int level;
  const char* pool;
};

void PrintTo(const Swiped& s, std::ostream* os) { *os << "level " << s.level; }

class SwipeLevel : public LevelFixture {
 protected:
  // A long swipe across the level area, up, down, left or right.
  void swipe(Vec2 from, Vec2 to) { drag(from, to, 40); }
  void swipeUp() { swipe({540, 500}, {540, 1400}); }
  void swipeDown() { swipe({540, 1400}, {540, 500}); }
  // Where the moved object is and how it is turned.
  struct Pose {
    Vec3 position;
    Quat rotation;
  };
  Pose poseOf(const char* name) {
    GameObject* o = live(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? Pose{o->position(), o->rotation()} : Pose{};
  }
  static bool same(const Pose& a, const Pose& b) {
    return glm::length(a.position - b.position) < 1e-4f && std::abs(glm::dot(a.rotation, b.rotation)) > 1 - 1e-6f;
  }
};

class SwipeMovesOnlyTheLevel : public SwipeLevel, public ::testing::WithParamInterface<Swiped> {};

// A swipe moves the picture; while an overlay covers the level, or when it starts on a frame
// button, the same swipe moves nothing.
TEST_P(SwipeMovesOnlyTheLevel, NotUnderAnOverlayNorFromAFrameButton) {
  const Swiped& s = GetParam();
  play(s.level);
  const Pose start = poseOf(s.pool);

  ButtonsScript::levelsScreen = true;
  swipe({300, 1300}, {800, 600});
  EXPECT_TRUE(same(poseOf(s.pool), start)) << "moved under an overlay";
  ButtonsScript::levelsScreen = false;

  // From the hint button (bottom left) up and across the picture.
  swipe({170, 275}, {800, 1300});
  EXPECT_TRUE(same(poseOf(s.pool), start)) << "moved by a swipe begun on the hint button";
  EXPECT_FALSE(solved());

  swipe({300, 1300}, {800, 600});
  EXPECT_FALSE(same(poseOf(s.pool), start)) << "a swipe on the level moves it";
}

INSTANTIATE_TEST_SUITE_P(Levels, SwipeMovesOnlyTheLevel,
                         ::testing::Values(Swiped{8, "Building"}, Swiped{14, "Circuit"}, Swiped{20, "Harbour"},
                                           Swiped{41, "Island"}, Swiped{52, "Palace"}, Swiped{57, "Landscape"},
                                           Swiped{78, "Forest"}, Swiped{25, "Chair"},
                                           Swiped{84, "FirstWall"}, Swiped{91, "TrafficLight"}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// Backing out of the room: the marker has to pass its depth, however the swipes are cut up; once
// out, nothing more moves.
TEST_F(SwipeLevel, Level8IsSolvedOnlyOnceTheHouseFrontIsInView) {
  play(8);
  swipeDown();
  swipeDown();
  EXPECT_FALSE(solved()) << "still inside";
  swipeDown();
  EXPECT_TRUE(solved());
  const Pose out = poseOf("Building");
  swipeDown();
  EXPECT_TRUE(same(poseOf("Building"), out)) << "moved after the level was solved";
}

// The start button counts only once the car is reached, and nothing after "GO!".
TEST_F(SwipeLevel, Level14CountsDownOnlyAtTheCarAndStopsAtGo) {
  play(14);
  auto* script = named("Level014")->get<Level66Script>();
  ASSERT_NE(script, nullptr);
  script->StartEngines();  // before the car: as if the hidden button were pressed
  EXPECT_EQ(script->engineInt, 0);
  swipeUp();
  swipeUp();
  ASSERT_TRUE(script->cantSwipe) << "the car is reached";
  const Pose atCar = poseOf("Circuit");
  swipeUp();
  EXPECT_TRUE(same(poseOf("Circuit"), atCar)) << "the slide is over at the car";
  for (int i = 0; i < 6; ++i) script->StartEngines();
  EXPECT_EQ(script->engineInt, 4);
  EXPECT_EQ(named("Countdown")->get<TextRenderer>()->text, "GO!") << "presses after GO! change nothing";
  EXPECT_TRUE(solved());
}

// The torch cannot be lit from afar: the tap is answered, not taken.
TEST_F(SwipeLevel, Level20LightsTheTorchOnlyAtTheStatue) {
  play(20);
  const Vec2 statue = content::drawnRect(*named("Statue")).centre();
  tap(statue);
  EXPECT_FALSE(solved());
  EXPECT_EQ(named("Statue")->get<NotThis>()->answers, 1) << "the faraway statue answers the tap";
  EXPECT_FALSE(named("Flame")->get<ParticleSystem>()->isPlaying());
  swipeUp();
  swipeUp();
  swipeUp();
  EXPECT_EQ(named("Question")->get<TextRenderer>()->text, "Statue of Liberty!");
  tap(content::drawnRect(*named("Statue")).centre());
  EXPECT_TRUE(solved());
  EXPECT_TRUE(named("Flame")->get<ParticleSystem>()->isPlaying());
}

// At the top, both friends cheer: one dances, the other waves.
TEST_F(SwipeLevel, Level57FriendsShrugUntilTheTopIsReached) {
  play(57);
  frames(3);
  EXPECT_EQ(stateOf("FriendLeft"), "Shrug");
  EXPECT_EQ(stateOf("FriendRight"), "Shrug");
  swipeDown();
  EXPECT_FALSE(solved()) << "a swipe down backs away";
  swipeUp();
  swipeUp();
  swipeUp();
  EXPECT_TRUE(solved());
  frames(2);
  EXPECT_EQ(stateOf("FriendLeft"), "Dance");
  EXPECT_EQ(stateOf("FriendRight"), "Wave");
}

// The deeper threshold of the backing-out script: with secondBool, depth 15 is not enough.
TEST_F(SwipeLevel, TheDeeperThresholdNeedsDepthTwenty) {
  play(8);
  auto* script = named("Level008")->get<Level49Script>();
  ASSERT_NE(script, nullptr);
  script->secondBool = true;
  GameObject* marker = named("OutMarker");
  while (marker->position().z < Level49Script::kOutZ + 0.5f) swipeDown();
  EXPECT_LT(marker->position().z, Level49Script::kFarOutZ);
  EXPECT_FALSE(solved()) << "at depth " << marker->position().z;
  while (!solved() && marker->position().z < Level49Script::kFarOutZ + 5) swipeDown();
  EXPECT_TRUE(solved());
}

// Out of the cave the swipe goes sideways: a swipe down no longer backs away.
TEST_F(SwipeLevel, Level41TurnsTheSlideSidewaysOutOfTheCave) {
  play(41);
  auto* script = named("Level041")->get<Level49ScriptPart2>();
  ASSERT_NE(script, nullptr);
  swipeDown();
  swipeDown();
  ASSERT_TRUE(script->moveBool);
  const Pose out = poseOf("Island");
  swipeDown();
  EXPECT_NEAR(poseOf("Island").position.z, out.position.z, 1e-4f) << "no more backing away";
  swipe({300, 900}, {900, 900});
  EXPECT_LT(poseOf("Island").position.x, out.position.x - 1) << "a swipe right goes right";
  EXPECT_FALSE(solved());
}

// The gong booms in ten medium pulses 0.2 s apart, the last 1.8 s after the first.
TEST_F(SwipeLevel, Level52GongRhythm) {
  play(52);
  auto* script = named("Level052")->get<Level46ScriptPart2>();
  ASSERT_NE(script, nullptr);
  const std::size_t before = haptics().count(HapticKind::MediumImpact);
  script->GongHit();
  EXPECT_TRUE(solved());
  EXPECT_EQ(haptics().count(HapticKind::MediumImpact), before + 1) << "the first at once";
  gameSeconds(1.7f);
  EXPECT_EQ(haptics().count(HapticKind::MediumImpact), before + 9);
  gameSeconds(0.2f);
  EXPECT_EQ(haptics().count(HapticKind::MediumImpact), before + 10);
}

// However far the forest is slid, sliding alone never finds the tree.
TEST_F(SwipeLevel, Level78IsNeverSolvedBySlidingAlone) {
  play(78);
  for (int i = 0; i < 4; ++i) swipeDown();
  for (int i = 0; i < 8; ++i) swipeUp();
  EXPECT_FALSE(solved());
}


// Before the first wall is in place the swipe only turns it: the gallery stays where it is.
TEST_F(SwipeLevel, Level84SlidesTheGalleryOnlyOnceTheWallIsInPlace) {
  play(84);
  const Pose gallery = poseOf("Gallery");
  swipeDown();
  swipe({200, 900}, {900, 900});
  EXPECT_TRUE(same(poseOf("Gallery"), gallery));
  EXPECT_FALSE(Level49ScriptPart3::isSet);
  for (int i = 0; i < 4 && !Level49ScriptPart3::isSet; ++i) swipe({100, 900}, {1000, 900});
  ASSERT_TRUE(Level49ScriptPart3::isSet) << "turned into place";
  EXPECT_EQ(named("FirstWall")->parent(), named("Gallery")) << "fixed to the gallery";
  while (!solved() && poseOf("Gallery").position.z < 30) swipeDown();
  EXPECT_TRUE(solved());
}

// A lamp tapped while the lights face away stays red and can be switched later; a green lamp
// tapped again does not count twice.
TEST_F(SwipeLevel, Level91LampsCountOnlyInPlaceAndOnce) {
  play(91);
  auto* script = named("Level091")->get<Level72Script>();
  ASSERT_NE(script, nullptr);
  script->TrafficLightPress1();
  EXPECT_EQ(script->trafficInt, 0);
  EXPECT_FALSE(script->useOnce) << "the ignored press does not use the lamp up";
  for (int i = 0; i < 6 && !Level72Script::isSet; ++i) swipe({300, 900}, {700, 900});
  ASSERT_TRUE(Level72Script::isSet) << "turned into place";
  script->TrafficLightPress1();
  script->TrafficLightPress1();
  EXPECT_EQ(script->trafficInt, 1);
  script->TrafficLightPress2();
  EXPECT_FALSE(solved());
  script->TrafficLightPress3();
  EXPECT_TRUE(solved());
}

}  // namespace
}  // namespace outwit::testing
