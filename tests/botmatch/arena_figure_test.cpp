// The arena figure: its hop (started by its key once at a time, rising and falling by its curve,
// over on the first frame after the first that finds it back on the floor) and its x-ray feed.
#include <gtest/gtest.h>

#include "arena/arena.h"
#include "platform/core/class_state.h"
#include "platform/core/engine.h"
#include "platform/headless/host.h"
#include "platform/render/material.h"
#include "platform/render/renderers.h"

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

// Both spellings of the x-ray feed hand the tracked figure's position to their renderer's
// material every frame, so the floor around the figure can be shown.
TEST(ProximityXRayTest, TheMaterialFollowsTheFigure) {
  class_state::resetAll();
  Engine engine;
  HeadlessHost host{engine};
  GameObject& figure = engine.createObject("Figure");
  auto feed = [&](GameObject& floor) -> Material& {
    auto& mr = floor.add<MeshRenderer>(Primitive::Quad, Material::make(Color::rgb(200, 200, 200)));
    return *mr.material();
  };
  GameObject& a = engine.createObject("FloorA");
  Material& ma = feed(a);
  a.add<ProximityXRay>().player = &figure;
  GameObject& b = engine.createObject("FloorB");
  Material& mb = feed(b);
  b.add<ProximityXray>().player = &figure;
  for (const Vec3 at : {Vec3{1, 2, 0}, Vec3{-0.5f, 0.25f, 0.1f}}) {
    figure.setPosition(at);
    host.frames(1);
    for (Material* m : {&ma, &mb}) {
      EXPECT_FLOAT_EQ(m->getFloat("_PlayerPosition.x", 99), at.x);
      EXPECT_FLOAT_EQ(m->getFloat("_PlayerPosition.y", 99), at.y);
      EXPECT_FLOAT_EQ(m->getFloat("_PlayerPosition.z", 99), at.z);
      EXPECT_FLOAT_EQ(m->getFloat("_PlayerPosition.w", 99), 0);
    }
  }
}
