// The screens of the puzzle game as rendered: the frame, the level-complete card with 3, 2 and 1
// stars, the options panel, level select on a store with mixed progress, and the trophy. Each
// test renders the screen offscreen and checks the pixels that tell it apart (a star gold or
// empty, a tile green or red, a switch on or off).
//
// With OUTWIT_SCREENS_DIR set, the frames are also written there as PNG files (this is how the
// pictures in docs/screens/ are made:
//   OUTWIT_SCREENS_DIR=docs/screens build/release/screens_test).
#include <cstdlib>
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "platform/headless/offscreen.h"
#include "platform/render/renderers.h"
#include "shared/palette.h"
#include "shared/store_keys.h"
#include "test_templates.h"

using namespace outwit;
using namespace outwit::testing;

namespace {

// A small level to stand in the frame: a cow that wants to get home.
GameObject* cowLevel(Engine& e) {
  GameObject& root = e.createObject("CowLevel");
  GameObject& sign = e.createObject("Question", &root);
  sign.setPosition({0, 3.1f, 0});
  auto& t = sign.add<TextRenderer>("Help the cow get home!", 0.42f);
  t.bold = true;
  t.color = palette::kInk;
  GameObject& cow = e.createObject("Cow", &root);
  cow.setPosition({-1.3f, -0.4f, 0});
  cow.add<SpriteRenderer>("\xF0\x9F\x90\x84", 1.9f);
  GameObject& house = e.createObject("House", &root);
  house.setPosition({1.5f, 0.9f, 0});
  house.add<SpriteRenderer>("\xF0\x9F\x8F\xA1", 1.7f);
  GameObject& fence = e.createObject("Fence", &root);
  fence.setPosition({0.4f, -2.0f, 0});
  fence.add<SpriteRenderer>("\xF0\x9F\x8C\xB3", 1.3f);
  root.add<ScriptedPuzzle>().delayFrames = 1 << 30;
  return &root;
}

bool near(SDL_Color p, Color c, int tolerance = 14) {
  auto ch = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
  return std::abs(p.r - ch(c.r)) <= tolerance && std::abs(p.g - ch(c.g)) <= tolerance && std::abs(p.b - ch(c.b)) <= tolerance;
}
bool golden(SDL_Color p) { return p.r > 200 && p.g > 140 && p.b < 110; }

class ScreensTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    setInt("HintInt", 2);
    AdsService& ads = engine.facility<AdsService>();
    ads.setFill(AdFill::All);
    ads.initialise([] {}, [](const std::string&) {});
    frames(1);
    ads.showBanner();
  }

  // Renders the current frame; writes it as `name`.png when asked to.
  OffscreenRenderer& shoot(const std::string& name) {
    shot_ = std::make_unique<OffscreenRenderer>(1080, 1920);
    EXPECT_TRUE(shot_->render(engine));
    if (const char* dir = std::getenv("OUTWIT_SCREENS_DIR")) {
      EXPECT_TRUE(shot_->savePng(std::string(dir) + "/" + name + ".png"));
    }
    return *shot_;
  }
  // A pixel in logical coordinates (origin bottom left).
  SDL_Color at(float x, float y) { return shot_->pixel(static_cast<int>(x), static_cast<int>(1920 - y)); }

  void complete(int wrong) {
    setInt("Level", 7);
    setInt("Level7", 1);
    useLevels(tableOf(scriptedLevel(wrong, 2)));
    loadGame();
    gameSeconds(1.6f);
    engine.facility<AdsService>().pressClose();  // the interstitial over the card
    gameSeconds(1.0f + 0.6f + 0.7f);
  }

 private:
  std::unique_ptr<OffscreenRenderer> shot_;
};

}  // namespace

TEST_F(ScreensTest, Frame) {
  setInt("Level", 12);
  setInt("Color", 0);
  setInt("HintInt", 2);
  useLevels(tableOf(cowLevel));
  loadGame();
  gameSeconds(10.6f);  // the brain guy is peeking in
  shoot("frame");
  const Color theme = palette::kThemes[0];
  EXPECT_TRUE(near(at(122 - 60, 1810), theme)) << "options button";
  EXPECT_TRUE(near(at(1080 - 122 + 60, 1810), theme)) << "levels button";
  EXPECT_TRUE(near(at(540 - 200, 1810), theme)) << "caption";
  for (float x : {540.0f - 348, 540.0f, 540.0f + 348}) {
    EXPECT_TRUE(near(at(x, 332), theme)) << "bottom button at " << x;
  }
  EXPECT_FALSE(near(at(540, 75), palette::kBackdrop)) << "the banner";
}

TEST_F(ScreensTest, LevelCompleteWithThreeTwoAndOneStars) {
  const float top = 960 - 90 + 530;
  const Vec2 stars[3] = {{540 - 235, top - 330}, {540, top - 290}, {540 + 235, top - 330}};
  for (int shown = 3; shown >= 1; --shown) {
    complete(3 - shown);
    ASSERT_EQ(world.starsShown(), shown);
    shoot("level-complete-" + std::to_string(shown) + "-stars");
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(golden(at(stars[i].x, stars[i].y)), i < shown) << shown << " stars, star " << i + 1;
    }
    EXPECT_TRUE(near(at(540 - 250, 960 - 90 - 530 + 150), palette::kGo)) << "next level button";
  }
}

TEST_F(ScreensTest, OptionsPanel) {
  setInt("Vibrate", 1);
  loadGame();
  frames(1);
  press("OptionsButton");
  gameSeconds(0.6f);
  shoot("options");
  const float card = 960 + 60 + 560;
  // Between the knob and the marks, whichever side the knob is on.
  auto switchAt = [&](float rowY) { return at(768, card + rowY + 30); };
  EXPECT_TRUE(near(switchAt(-290), palette::kToggleOnInner, 30)) << "sound on";
  EXPECT_TRUE(near(switchAt(-470), palette::kToggleOffInner, 30)) << "vibration off";
  EXPECT_TRUE(near(switchAt(-650), palette::kToggleOnInner, 30)) << "music on";
}

TEST_F(ScreensTest, LevelSelectWithMixedProgress) {
  setInt("Level", 14);
  const int ratings[] = {3, 3, 2, 3, 0, 1, 3, 2, 3, 3, 0, 3, 2};
  for (int n = 1; n <= 13; ++n) {
    setInt(keys::levelReached(n), 1);
    setInt(keys::levelStars(n), ratings[n - 1]);
  }
  setInt(keys::levelReached(14), 1);
  loadGame();
  frames(1);
  press("LevelsButton");
  gameSeconds(0.6f);
  shoot("level-select");
  EXPECT_EQ(world.textOf("LevelsCounter").value_or(""), "14/100");
  EXPECT_EQ(world.textOf("StarsCounter").value_or(""), "28/300");
  auto tileEdge = [&](int n) {
    const int i = n - 1, col = i % 5, row = i / 5;
    return at(540 + (col - 2) * 198.0f - 65, 1020 + (2 - row) * 198.0f);
  };
  EXPECT_TRUE(near(tileEdge(1), palette::kGo, 24));
  EXPECT_TRUE(near(tileEdge(5), palette::kStop, 24)) << "skipped";
  EXPECT_FALSE(near(tileEdge(20), palette::kGo, 24)) << "not reached";
  EXPECT_FALSE(near(tileEdge(20), palette::kStop, 24)) << "not reached";
}

TEST_F(ScreensTest, Trophy) {
  setInt("Level", 101);
  loadGame();
  gameSeconds(0.6f);
  shoot("trophy");
  EXPECT_TRUE(visible("TrophyCloseButton"));
  EXPECT_TRUE(near(at(150, 900), palette::kPaper, 8)) << "the card";
  EXPECT_TRUE(near(at(540 - 200, 1000 - 580 + 150), palette::kGo)) << "play again";
}
