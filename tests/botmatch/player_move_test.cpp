// The figure's hop: started by its key once at a time, rising and falling by its curve, over on the
// first frame after the first that finds it back on the floor.
#include <gtest/gtest.h>

#include "arena/arena.h"
#include "platform/core/class_state.h"
#include "platform/core/engine.h"
#include "platform/headless/host.h"

using namespace outwit;

namespace {

class PlayerMoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    class_state::resetAll();
    GameObject& fig = engine.createObject("Figure");
    lookObj = &engine.createObject("Look", &fig);
    lookObj->setLocalScale({2, 2, 2});
    move = &fig.add<PlayerMove>();
    move->jumpKey = "space";
    move->look = lookObj;
    host.frames(1);
  }
  void pressKey() {
    engine.input().keyDown("space");
    host.frames(1);
    engine.input().keyUp("space");
  }

  Engine engine;
  HeadlessHost host{engine};
  GameObject* lookObj = nullptr;
  PlayerMove* move = nullptr;
};

}  // namespace

TEST_F(PlayerMoveTest, AHopRisesFallsAndLandsOnce) {
  pressKey();
  ASSERT_TRUE(move->isJumping);
  float top = 0;
  int frames = 0;
  while (move->isJumping && frames < 600) {
    host.frames(1);
    ++frames;
    top = std::max(top, move->height());
    if (frames == 10) {
      // A press while in the air starts nothing new: the hop goes on from where it is.
      const float h = move->height();
      pressKey();
      EXPECT_GT(move->height(), h - 0.2f);
      ++frames;
    }
  }
  // The default curve: up at 3.2 a second falling to -3.2 over 0.6 s: about 0.48 at the top.
  EXPECT_NEAR(top, 0.48f, 0.05f);
  EXPECT_NEAR(frames / 60.0f, 0.6f, 0.1f) << "lands when the curve brings it back";
  EXPECT_FALSE(move->isJumping);
  EXPECT_EQ(move->height(), 0);
  EXPECT_EQ(lookObj->localScale(), Vec3(2, 2, 2)) << "the look is back to its own size";
}

TEST_F(PlayerMoveTest, ACurveThatNeverLiftsEndsOnTheSecondFrameAndNoKeyNoHop) {
  move->jumpFallOff = Curve::constant(-1);
  pressKey();
  EXPECT_TRUE(move->isJumping) << "the first frame in the air does not land it";
  host.frames(1);
  EXPECT_FALSE(move->isJumping);

  move->jumpKey.clear();
  pressKey();
  EXPECT_FALSE(move->isJumping);
}
