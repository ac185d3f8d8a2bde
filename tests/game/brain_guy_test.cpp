// Where the brain guy peeks in and how he is tapped: at a screen edge beside the bottom bar, over
// none of the pictures and words of any built level, under every overlay; and a tap anywhere on
// the drawn brain guy counts, by position or by name ("press BrainGuy", "press BrainGuyTap0/1").
#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "game/ui_walk.h"
#include "levels/level_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "puzzle/balloon_main_script.h"

namespace outwit::testing {
namespace {

// The area two rectangles share, 0 when they are apart or only touch. Both extents are tested
// because two negative ones would multiply to a positive area. Spans 0 to 10 and 8 to 18 share a
// width of 2.
float overlapArea(const Rect& a, const Rect& b) {
  const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}
// Clips a rectangle to the screen: x -40 with width 100 becomes x 0 with width 60. One wholly
// outside keeps no width or no height, so its area is 0.
Rect onScreen(const Rect& r) {
  const float x0 = std::max(r.x, 0.0f), y0 = std::max(r.y, 0.0f);
  const float x1 = std::min(r.x + r.w, kScreenWidth), y1 = std::min(r.y + r.h, kScreenHeight);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

class BrainGuyTest : public LevelFixture {
 protected:
  // Loads the game on `seed` and waits until the brain guy has peeked in and settled. Returns the
  // side he came from (0 left, 1 right).
  int visit(uint64_t seed) {
    // Seeded before the load, so that a later visit on the same seed brings him in from the same
    // side.
    engine.random().seed(seed);
    loadGame();
    // He is still hidden at 9.8 s (the slide-in test asserts it), so this moment falls inside his
    // first visit.
    gameSeconds(10.6f);
    EXPECT_TRUE(named("BrainGuy")->activeInHierarchy());
    return named("BrainGuyTap0")->activeSelf() ? 0 : 1;
  }
  // A seed for each side.
  std::array<uint64_t, 2> seedsForBothSides() {
    // Indexed by side: seeds[0] brings him from the left, seeds[1] from the right. Seeds 1 to 39
    // are tried, each with a fresh load, until both sides have come up. A side that never came
    // keeps seed 0, and the expectation below reports it.
    std::array<uint64_t, 2> seeds{0, 0};
    std::array<bool, 2> found{false, false};
    for (uint64_t s = 1; s < 40 && !(found[0] && found[1]); ++s) {
      const int side = visit(s);
      if (!found[static_cast<std::size_t>(side)]) seeds[static_cast<std::size_t>(side)] = s;
      found[static_cast<std::size_t>(side)] = true;
    }
    EXPECT_TRUE(found[0] && found[1]) << "he peeks in from both sides";
    return seeds;
  }
  Rect screenRectOf(const std::string& name) { return named(name)->get<RectTransform>()->screenRect(); }
  // The drawn brain guy: his brain and his face.
  std::vector<Rect> drawnParts() { return {screenRectOf("BrainGuyBrain"), screenRectOf("BrainGuyFace")}; }
  // A tap that counts plays "pop" once, so the tests measure taps by how much this number grows
  // and not by its total.
  std::size_t pops() { return audio().timesPlayed("pop"); }
};

TEST_F(BrainGuyTest, PeeksInAtTheScreenEdgeBesideTheBottomBar) {
  for (uint64_t seed : seedsForBothSides()) {
    const int side = visit(seed);
    const Rect him = screenRectOf("BrainGuy");
    const Rect shown = onScreen(him);
    SCOPED_TRACE(side == 0 ? "left" : "right");
    // Between half and nine tenths of his width must be on screen. If he were 200 wide at x -60,
    // 140 would show, which is 0.7 of him and passes.
    EXPECT_GT(shown.w, 0.5f * him.w) << "most of him shows";
    EXPECT_LT(shown.w, 0.9f * him.w) << "part of him stays behind the screen's edge";
    EXPECT_TRUE(side == 0 ? him.x < 0 : him.x + him.w > kScreenWidth) << "at the edge he came from";
    const Rect bar = screenRectOf("BottomBar");
    // Screen y grows upwards here: his lower edge has to lie below the bar's top edge.
    EXPECT_LT(him.y, bar.y + bar.h) << "down at the bottom bar";
    EXPECT_LT(him.y + him.h, 0.3f * kScreenHeight) << "below the level's middle";
  }
}

TEST_F(BrainGuyTest, SlidesInFromHisEdgeFromTheFirstFrameHeShows) {
  for (uint64_t seed : seedsForBothSides()) {
    engine.random().seed(seed);
    loadGame();
    // Stops just short of his visit so that the loop below, one frame at a time, catches the very
    // first frame he shows.
    gameSeconds(9.8f);
    ASSERT_FALSE(named("BrainGuy")->activeInHierarchy());
    int shown = 0;
    for (int f = 0; f < 60; ++f) {
      frames(1);
      if (!named("BrainGuy")->activeInHierarchy()) continue;
      ++shown;
      const Rect him = screenRectOf("BrainGuy");
      // His centre must stay in the outer tenth of the screen on either side, in each frame. A
      // single frame drawn further in, before the slide takes hold, fails here.
      const float centre = him.x + him.w * 0.5f;
      EXPECT_TRUE(centre < 0.1f * kScreenWidth || centre > 0.9f * kScreenWidth)
          << "frame " << shown << " of his visit: his centre is at x " << centre << ", away from the edges";
    }
    // Without this the test would pass when he never showed and no frame was checked.
    EXPECT_GT(shown, 10);
  }
}

TEST_F(BrainGuyTest, IsDrawnUnderTheBottomBarsButtonsAndUnderEveryOverlay) {
  loadGame();
  const std::vector<DrawnGraphic> order = drawOrder(engine);
  // Position of the first graphic with that name in draw order; a smaller index is drawn earlier
  // and so lies underneath. A missing name records a failure and gives order.size(), which is not
  // a valid index.
  auto indexOf = [&](const std::string& name) {
    for (std::size_t i = 0; i < order.size(); ++i) {
      if (order[i].object->name() == name) return i;
    }
    ADD_FAILURE() << name << " is not drawn";
    return order.size();
  };
  const std::size_t brain = indexOf("BrainGuyBrain"), face = indexOf("BrainGuyFace");
  for (const char* button : {"HintButtonPlate", "RestartButtonPlate", "SkipButtonPlate"}) {
    EXPECT_LT(brain, indexOf(button)) << button << " draws over him";
    EXPECT_LT(face, indexOf(button)) << button << " draws over him";
  }
  const int his = order[brain].canvasOrder;
  for (const char* overlay : {"OptionsDim", "HintPanelDim", "LevelSelectBackground", "TrophyDim", "LevelCompleteDim",
                              "ComingSoon", "NoVideoNotice", "FailNotice"}) {
    const std::size_t i = indexOf(overlay);
    // Must be fatal: the next line indexes `order` with i, which is past the end when the overlay
    // is not drawn.
    ASSERT_LT(i, order.size());
    EXPECT_GT(order[i].canvasOrder, his) << overlay << " is on a canvas above the brain guy's";
  }
  GameObject* popup = named("DailyRewardPopup");
  ASSERT_NE(popup, nullptr);
  // The popup is matched by panel and not by name, so each graphic that belongs to it is compared
  // with his canvas.
  for (const DrawnGraphic& d : order) {
    if (d.panel == popup) {
      EXPECT_GT(d.canvasOrder, his) << "the daily reward popup is above him";
    }
  }
}

TEST_F(BrainGuyTest, PressingHimByNameTapsTheDrawnBrainGuy) {
  for (uint64_t seed : seedsForBothSides()) {
    const int side = visit(seed);
    SCOPED_TRACE(side == 0 ? "left" : "right");
    const std::size_t before = pops();
    press("BrainGuy");
    EXPECT_EQ(pops(), before + 1) << "press BrainGuy lands on him";
    // Sprite 4 is the face he wears after a tap, so the press changed the picture as well as
    // making the sound.
    EXPECT_EQ(named("BrainGuyFace")->get<UIImage>()->sprite, first<BalloonMainScript>()->brainGuySprites[4]);
    press(side == 0 ? "BrainGuyTap0" : "BrainGuyTap1");
    EXPECT_EQ(pops(), before + 2) << "the side's tap area still answers by name";
  }
}

TEST_F(BrainGuyTest, ATapAnywhereOnTheDrawnBrainGuyCounts) {
  for (uint64_t seed : seedsForBothSides()) {
    const int side = visit(seed);
    SCOPED_TRACE(side == 0 ? "left" : "right");
    // Where the bar's buttons are drawn over him, a tap is theirs.
    std::vector<Rect> buttons;
    for (const char* b : {"HintButton", "SkipButton", "RestartButton"}) buttons.push_back(screenRectOf(b));
    int tapped = 0;
    for (const Rect& part : drawnParts()) {
      // Nine points on each part, 18 over brain and face, set in 15% from the part's edges. Points
      // beyond the left or right screen edge, or on a button, are skipped.
      for (float fx : {0.15f, 0.5f, 0.85f}) {
        for (float fy : {0.15f, 0.5f, 0.85f}) {
          const Vec2 p{part.x + part.w * fx, part.y + part.h * fy};
          if (p.x < 0 || p.x > kScreenWidth) continue;
          if (std::any_of(buttons.begin(), buttons.end(), [&](const Rect& b) { return b.contains(p); })) continue;
          const std::size_t before = pops();
          tap(p);
          EXPECT_EQ(pops(), before + 1) << "a tap at (" << p.x << ", " << p.y << ") on him is not his";
          ++tapped;
        }
      }
    }
    // Keeps the skips above from emptying the test: at least 8 of the 18 points must really have
    // been tapped.
    EXPECT_GE(tapped, 8);
  }
}

// The screen rectangle of a level's picture (an emoji sprite) or world text.
Rect spriteRect(const SpriteRenderer& s, const Camera& cam) {
  const Vec3 pos = s.object().position();
  const Vec3 scale = s.object().lossyScale();
  const Vec3 c = cam.worldToScreen(pos);
  // World height times the pixels per unit at the sprite's depth. The depth is held at 0.001 or
  // more, so a sprite at or behind the camera does not pass in zero or a negative number.
  const float h = s.size * std::abs(scale.y) * cam.pixelsPerUnit(std::max(cam.worldToView(pos).z, 1e-3f));
  // Width over height: the sprite's own aspect when it is set, else 1.0625, then stretched by the
  // object's scale. With aspect 1 and scale (2, 1) the picture is twice as wide as it is high. A
  // zero y scale skips the division.
  const float aspect = (s.aspect > 0 ? s.aspect : 136.0f / 128.0f) * (std::abs(scale.y) > 0 ? std::abs(scale.x / scale.y) : 1);
  return {c.x - h * aspect * 0.5f, c.y - h * 0.5f, h * aspect, h};
}
Rect textRect(const TextRenderer& t, const Camera& cam) {
  const Vec3 pos = t.object().position();
  const Vec3 c = cam.worldToScreen(pos);
  const float k = cam.pixelsPerUnit(std::max(cam.worldToView(pos).z, 1e-3f));
  const float h = t.size * std::abs(t.object().lossyScale().y) * k;
  const float w = content::textWidth(t.text, t.size, t.bold) * std::abs(t.object().lossyScale().x) * k;
  // The share of the width that lies left of the anchor. A text 100 wide anchored at x 300 starts
  // at 300 for Left, 250 for Center and 200 for Right.
  const float kx = t.halign == HAlign::Left ? 0.0f : (t.halign == HAlign::Center ? 0.5f : 1.0f);
  return {c.x - w * kx, c.y - h * 0.5f, w, h};
}

TEST_F(BrainGuyTest, CoversNoPictureOrWordOfAnyBuiltLevel) {
  // Where he rests on each side.
  std::vector<std::vector<Rect>> rests;
  // His resting places are recorded first, so each level can be compared with both sides without
  // waiting for a visit in it.
  for (uint64_t seed : seedsForBothSides()) {
    visit(seed);
    rests.push_back(drawnParts());
  }
  ASSERT_EQ(rests.size(), 2u);
  std::vector<std::string> faults;
  const content::LevelTable& built = content::builtLevels();
  for (int n = 1; n <= keys::kLevelCount; ++n) {
    // Level n sits at index n - 1, and an empty entry is a level that is not built.
    if (!built[static_cast<std::size_t>(n - 1)]) continue;
    play(n);
    Camera* cam = Camera::main(engine);
    ASSERT_NE(cam, nullptr);
    std::vector<std::pair<std::string, Rect>> art;
    for (SpriteRenderer* s : engine.findAll<SpriteRenderer>()) {
      if (!s->isLive() || s->emoji().empty() || s->color.a < 0.05f) continue;
      art.emplace_back(s->object().name(), spriteRect(*s, *cam));
    }
    for (TextRenderer* t : engine.findAll<TextRenderer>()) {
      if (t->isLive() && !t->text.empty() && t->color.a >= 0.05f) art.emplace_back(t->object().name(), textRect(*t, *cam));
    }
    for (std::size_t side = 0; side < 2; ++side) {
      for (const auto& [name, r] : art) {
        // Only the part on screen counts. Art wholly off screen is skipped, which also keeps the
        // percentage below from dividing by zero.
        const float area = onScreen(r).w * onScreen(r).h;
        if (area <= 0) continue;
        float covered = 0;
        // The larger of the two overlaps, not their sum, so a spot under both brain and face is
        // not counted twice. With 5000 visible and 600 covered the share is 12%, which is a fault.
        for (const Rect& part : rests[side]) covered = std::max(covered, overlapArea(onScreen(part), onScreen(r)));
        // A tenth of a picture or of a word under him hides something the level shows.
        if (covered > 0.1f * area) {
          faults.push_back("level " + std::to_string(n) + (side == 0 ? ", left: " : ", right: ") + name + " is " +
                           std::to_string(static_cast<int>(100 * covered / area)) + "% under him");
        }
      }
    }
  }
  // Faults from all the levels are gathered into one message, so a single run names each picture
  // to move.
  std::string all;
  for (const auto& f : faults) all += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " pictures or words of the levels are under the brain guy:" << all;
}

}  // namespace
}  // namespace outwit::testing
