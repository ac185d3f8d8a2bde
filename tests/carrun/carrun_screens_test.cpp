// The car run's screens as rendered: the run under way, the level-complete card with three stars,
// and the garage with a bought car chosen. Each test checks the pixels that tell the screen apart.
//
// With OUTWIT_SCREENS_DIR set, the frames are also written there, under carrun/, as PNG files
// (how docs/screens/carrun/ is made: OUTWIT_SCREENS_DIR=docs/screens build/release/carrun_screens_test).
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

#include "carrun/carrun_fixture.h"
#include "carrun/cars.h"
#include "carrun/garage_script.h"
#include "platform/headless/offscreen.h"
#include "platform/render/camera.h"

namespace outwit::testing {
namespace {

class CarRunScreens : public CarRunFixture {
 protected:
  OffscreenRenderer& shoot(const std::string& name) {
    shot_ = std::make_unique<OffscreenRenderer>(1080, 1920);
    EXPECT_TRUE(shot_->render(engine));
    if (const char* dir = std::getenv("OUTWIT_SCREENS_DIR")) {
      std::filesystem::create_directories(std::string(dir) + "/carrun");
      EXPECT_TRUE(shot_->savePng(std::string(dir) + "/carrun/" + name + ".png"));
    }
    return *shot_;
  }
  SDL_Color at(Vec2 p) { return shot_->pixel(static_cast<int>(p.x), static_cast<int>(1920 - p.y)); }
  std::unique_ptr<OffscreenRenderer> shot_;
};

bool near(SDL_Color p, Color c, int tolerance = 40) {
  auto ch = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
  return std::abs(p.r - ch(c.r)) <= tolerance && std::abs(p.g - ch(c.g)) <= tolerance && std::abs(p.b - ch(c.b)) <= tolerance;
}
bool golden(SDL_Color p) { return p.r > 200 && p.g > 140 && p.b < 110; }

TEST_F(CarRunScreens, TheRunShowsTheCarOnTheTrack) {
  setInt(carrun::kLevelObstacles, 1);
  setInt(carrun::obstacleKey(1), 2);
  loadRun();
  startRun();
  seconds(1.2f);
  shoot("run");
  // The car's red body is drawn where the camera shows the car, a little below the screen's middle.
  Camera* cam = Camera::main(engine);
  ASSERT_NE(cam, nullptr);
  const Vec3 s = cam->worldToScreen(car().object().position() + Vec3(0, 0, -1.0f));
  EXPECT_TRUE(near(at({s.x, s.y}), content::carLooks()[0].body, 70)) << "the back of the car";
  EXPECT_LT(s.y, 960);
}

TEST_F(CarRunScreens, TheLevelCompleteCardLightsThreeStars) {
  loadRun();
  for (int i = 0; i < 3; ++i) pickUpCoin();
  gm().LevelCompleteFunc();
  seconds(3.5f);
  shoot("level-complete");
  for (int i = 1; i <= 3; ++i) {
    auto p = world.visiblePoint("EndStar" + std::to_string(i));
    ASSERT_TRUE(p.has_value());
    EXPECT_TRUE(golden(at(*p + Vec2(0, -10)))) << "star " << i;
  }
  EXPECT_TRUE(visible("NextLevelButton"));
}

TEST_F(CarRunScreens, TheGarageShowsTheChosenCarInYellow) {
  setInt(carrun::kCoins, 80);
  loadRun();
  press("GarageButton");
  press("CarButton2");
  seconds(0.5f);
  shoot("garage");
  auto chosen = world.visiblePoint("CarButton2");
  auto free = world.visiblePoint("CarButton0");
  ASSERT_TRUE(chosen && free);
  EXPECT_TRUE(near(at(*chosen + Vec2(-80, 80)), first<GarageScript>()->yellowColor, 12));
  EXPECT_TRUE(near(at(*free + Vec2(-80, 80)), first<GarageScript>()->blueColor, 12));
}

}  // namespace
}  // namespace outwit::testing
