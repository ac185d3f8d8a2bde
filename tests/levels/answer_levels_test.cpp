// The answer-choice levels in the real game scene: every wrong answer shakes, buzzes, pulses and
// costs one wrong attempt without solving; the right answer solves; a wrong tap after that no
// longer counts.
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "levels/level_fixture.h"
#include "platform/anim/player.h"
#include "platform/render/camera.h"
#include "puzzle/balloon_endscreen.h"

namespace outwit::testing {
namespace {

struct AnswerLevel {
  int level;
  const char* right;                // tapped to solve
  std::vector<const char*> wrongs;  // each a wrong answer that shakes
  const char* shakes = nullptr;     // what a wrong answer shakes, when not itself
};

void PrintTo(const AnswerLevel& a, std::ostream* os) { *os << "level " << a.level; }

class AnswerLevels : public LevelFixture, public ::testing::WithParamInterface<AnswerLevel> {
 protected:
  // The middle of what the live object draws on the screen.
  Vec2 centre(const char* name) {
    GameObject* o = live(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? content::drawnRect(*o).centre() : Vec2{0, 0};
  }
};

TEST_P(AnswerLevels, WrongAnswersCostAStarEachAndTheRightOneSolves) {
  const AnswerLevel& a = GetParam();
  play(a.level);
  gameSeconds(0.3f);
  int wrongs = 0;
  for (const char* w : a.wrongs) {
    SCOPED_TRACE(w);
    const std::size_t buzzes = audio().timesPlayed("fail");
    const std::size_t pulses = haptics().count(HapticKind::Failure);
    tap(centre(w));
    ++wrongs;
    GameObject* shaken = live(a.shakes ? a.shakes : w);
    const AnimationPlayer* shake = shaken ? shaken->get<AnimationPlayer>() : nullptr;
    EXPECT_TRUE(shake && shake->isPlaying() && shake->currentClip() == "CameraShake") << "it shakes";
    EXPECT_EQ(audio().timesPlayed("fail"), buzzes + 1) << "a low buzz";
    EXPECT_EQ(haptics().count(HapticKind::Failure), pulses + 1) << "a failure pulse";
    EXPECT_EQ(BalloonEndscreen::failInt, wrongs);
    EXPECT_FALSE(solved());
    gameSeconds(0.5f);
  }
  tap(centre(a.right));
  EXPECT_TRUE(solved());
  EXPECT_TRUE(markShown());
  if (a.level == 65) {
    EXPECT_NE(live("Cherries"), nullptr) << "the cherries show";
  }
  tap(centre(a.wrongs.front()));
  EXPECT_EQ(BalloonEndscreen::failInt, wrongs) << "a wrong tap after the answer does not count";
}

INSTANTIATE_TEST_SUITE_P(Levels, AnswerLevels,
                         ::testing::Values(AnswerLevel{21, "AppleWord", {"Banana", "Grapes", "Strawberry"}},
                                           AnswerLevel{22, "Earth", {"Elephant", "Whale", "Mountain"}},
                                           AnswerLevel{33, "BrokenLadder", {"TallLadder", "LeaningLadder", "ShortLadder"}},
                                           AnswerLevel{42, "RewsnaButton", {"AnswerButton", "TheAnswerButton", "ThisOneButton"}},
                                           AnswerLevel{64, "Peanut", {"Potato", "Chestnut", "Bread"}},
                                           AnswerLevel{65, "CherrySpot", {"Avocado", "Pear", "Lemon", "Banana", "Watermelon"}, "Stall"},
                                           AnswerLevel{71, "WutsWord", {"LeftLadder", "GapLadder", "LeaningLadder"}},
                                           AnswerLevel{89, "Number6Word", {"DigitSix", "WordSix", "RomanSix"}}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// Level 36: the exit door walks the view into the second hall; a wrong door there answers with two
// failure pulses and starts the level again a second later, counting nothing; doors are locked for
// a second after each door.
TEST_F(LevelFixture, TheDoorLevelWalksOnAndAWrongDoorRestartsIt) {
  play(36);
  gameSeconds(0.3f);
  Camera* cam = Camera::main(engine);
  ASSERT_NE(cam, nullptr);
  const AnimationPlayer* camAnim = cam->object().get<AnimationPlayer>();
  ASSERT_NE(camAnim, nullptr);
  tap(content::drawnRect(*live("ExitDoor")).centre());
  EXPECT_EQ(camAnim->currentClip(), "CameraLv22001") << "the view walks through the door";
  ASSERT_NE(live("SecondHall"), nullptr);
  EXPECT_EQ(live("FirstHall"), nullptr);
  gameSeconds(1.2f);
  const std::size_t pulses = haptics().count(HapticKind::Failure);
  tap(content::drawnRect(*live("HallDoor2")).centre());
  EXPECT_EQ(haptics().count(HapticKind::Failure), pulses + 2);
  tap(content::drawnRect(*live("HallDoor1")).centre());  // locked: nothing more
  EXPECT_EQ(haptics().count(HapticKind::Failure), pulses + 2);
  EXPECT_EQ(BalloonEndscreen::failInt, 0) << "a restart counts no wrong attempt";
  gameSeconds(0.8f);
  EXPECT_NE(live("SecondHall"), nullptr) << "not yet";
  gameSeconds(0.4f);
  EXPECT_EQ(live("SecondHall"), nullptr) << "the level started again";
  EXPECT_NE(live("ExitDoor"), nullptr);
  EXPECT_FALSE(solved());

  // The walk is the level's own: the next level's camera is built without it.
  setInt("Level", 37);
  loadGame();
  frames(2);
  cam = Camera::main(engine);
  ASSERT_NE(cam, nullptr);
  EXPECT_FALSE(cam->object().get<AnimationPlayer>()->hasClip("CameraLv22001"));
}

}  // namespace
}  // namespace outwit::testing
