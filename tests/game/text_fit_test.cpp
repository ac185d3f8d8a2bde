// Every text of the game fits the box it is drawn in, measured with the real font as the renderer
// lays it out (wrapping and best fit included): the interface's labels and notices with every text
// they can show (captions of all 100 levels, the praise words, all 200 hints), the prompt line of
// every built level on the screen, and the words of every house ad on its card.
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/text_fit.h"
#include "game/ui_walk.h"
#include "levels/level_fixture.h"
#include "platform/ads/ad_screen.h"
#include "platform/ads/ads.h"
#include "platform/headless/offscreen.h"
#include "platform/render/camera.h"
#include "platform/render/painter.h"
#include "platform/render/renderers.h"
#include "puzzle/balloon_endscreen.h"
#include "puzzle/balloon_main_script.h"
#include "puzzle/hint_texts.h"

namespace outwit::testing {
namespace {

// On the 1080 wide screen a prompt has to lie between x 24 and x 1056.
constexpr float kScreenMargin = 24;  // world text stays this far inside the screen's edges

// The fixture supplies the running game and the checker the measuring. Checks add to `faults` and
// go on, so one run lists every misfit they met; a test fails on them only when it calls report()
// at its end.
class TextFitTest : public LevelFixture, public TextFitChecker {
 protected:
  // Hides the checker's version to pass the fixture's engine, and keeps its default minimum of 100
  // texts found.
  void checkInterface(const TextVariants& variants) { TextFitChecker::checkInterface(engine, variants); }

  // Maps a widget's object name to its texts. A widget listed here is checked with these texts
  // only, not with the one it shows at that moment, so a text the game can set but this map lacks
  // goes unchecked.
  static std::map<std::string, std::vector<std::string>> runtimeTexts() {
    std::map<std::string, std::vector<std::string>> v;
    for (int n = 1; n <= keys::kLevelCount; ++n) {
      v["LevelCaption"].push_back("Level " + std::to_string(n));
      v["LevelCompleteTitle"].push_back("Level " + std::to_string(n) + " Completed!");
      // A level without hints adds nothing to either hint widget.
      if (auto h = hintsFor(n)) {
        v["HintText1"].emplace_back(h->first);
        v["HintText2"].emplace_back(h->second);
      }
    }
    for (const char* p : BalloonMainScript::kPraise) v["PraiseText"].emplace_back(p);
    for (const char* p : BalloonEndscreen::kPraise) v["LevelCompletePraise"].emplace_back(p);
    // The counters are not run through all their values: the shortest and longest hint counts, and
    // the longest text of each of the others, stand for the rest.
    for (const char* c : {"HintCount1", "HintCount2", "HintCount3"}) v[c] = {"0", "99"};
    v["LevelsCounter"] = {"100/100"};
    v["StarsCounter"] = {"300/300"};
    v["LevelsPageText"] = {"Levels 76-100"};
    return v;
  }

};

TEST_F(TextFitTest, EveryInterfaceTextFitsItsBox) {
  ASSERT_TRUE(target.ok());
  setInt("HintInt", 99);
  loadGame();
  frames(2);
  checkInterface(runtimeTexts());
  report("interface texts");
}

TEST_F(TextFitTest, TheTrophyWordsFitAfterSkippedLevels) {
  ASSERT_TRUE(target.ok());
  for (int n = 1; n <= keys::kLevelCount; ++n) {
    setInt(keys::levelReached(n), 1);
    // Levels 8, 16 and so on to 96 get no stars, so 12 count as skipped and the trophy shows its
    // "You solved 88 of 100 levels!" wording, not the one for a full score.
    setInt(keys::levelStars(n), n % 8 == 0 ? 0 : 2);
  }
  setInt("Level", keys::kTrophyLevel);
  loadGame();
  frames(2);
  ASSERT_TRUE(visible("TrophyText"));
  // With no variants each widget is measured with the text it holds now, which for the trophy is
  // the one worked out from the ratings above.
  checkInterface({});
  report("interface texts");
}

// The screen rectangle of a world text as TextRenderer lays it out (lines in the font's pixel
// bucket for its height on screen).
Rect screenExtent(const TextRenderer& t, const Camera& cam) {
  // The size is worked out in three steps: the line height in screen pixels picks a font size, the
  // lines are measured at that size and scaled back to world units, and the two ends of the block
  // are projected through the camera.
  const Vec3 pos = t.object().position();
  const Vec3 scale = t.object().lossyScale();
  const float lineH = t.size * std::abs(scale.y);
  const float depth = cam.worldToView(pos).z;
  // The floor on the depth keeps a text level with the camera or behind it from giving a zero or
  // negative distance.
  const float pixels = lineH * cam.pixelsPerUnit(std::max(depth, 1e-3f));
  // Rounds up to a whole pixel, then up to a multiple of 4, within 8 to 256. A height of 45.2
  // becomes 46, then 49 / 4 * 4 = 48 in integer division.
  const int px = std::clamp((static_cast<int>(std::ceil(pixels)) + 3) / 4 * 4, 8, 256);
  const float fontH = static_cast<float>(fonts::measure("", px, t.bold).y);
  const float worldPerPx = lineH / fontH;
  // worldPerPx already carries the vertical scale, so widths need only the ratio of the two: a
  // scale of (2, 1) doubles them. A vertical scale of 0 would divide by zero, hence the 1.
  const float xStretch = std::abs(scale.y) > 0 ? std::abs(scale.x) / std::abs(scale.y) : 1.0f;
  float blockW = 0;
  std::size_t lines = 1, start = 0;
  // Takes one line per turn and keeps the widest. The last line has no newline after it and ends
  // the loop, so an empty text still counts as one line.
  for (;;) {
    const std::size_t nl = t.text.find('\n', start);
    const std::string line = t.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    blockW = std::max(blockW, static_cast<float>(fonts::measure(line, px, t.bold).x) * worldPerPx * xStretch);
    if (nl == std::string::npos) break;
    start = nl + 1;
    ++lines;
  }
  // The share of the block that lies to the left of the object's position: none, half or all of
  // it.
  const float kx = t.halign == HAlign::Left ? 0.0f : (t.halign == HAlign::Center ? 0.5f : 1.0f);
  const Vec3 right = t.object().rotation() * Vec3(1, 0, 0);
  // Projecting both ends along the object's own x axis takes in its rotation. A turned text can
  // have its ends swapped on screen, which the min and abs below allow for.
  const Vec3 a = cam.worldToScreen(pos + right * (-blockW * kx));
  const Vec3 b = cam.worldToScreen(pos + right * (blockW * (1 - kx)));
  const float h = pixels * static_cast<float>(lines);
  return {std::min(a.x, b.x), std::min(a.y, b.y) - h * 0.5f, std::abs(b.x - a.x), h};
}

TEST_F(TextFitTest, EveryLevelPromptFitsTheScreen) {
  const content::LevelTable& built = content::builtLevels();
  int levels = 0;
  for (int n = 1; n <= keys::kLevelCount; ++n) {
    if (!built[static_cast<std::size_t>(n - 1)]) continue;
    play(n);
    ++levels;
    Camera* cam = Camera::main(engine);
    ASSERT_NE(cam, nullptr);
    // The prompt line: the objects named Prompt..., and the words beside them on the same line.
    std::vector<const TextRenderer*> line;
    for (TextRenderer* t : engine.findAll<TextRenderer>()) {
      const GameObject& o = t->object();
      if (o.name().rfind("Prompt", 0) == 0) line.push_back(t);
    }
    ASSERT_FALSE(line.empty()) << "level " << n << " has no prompt";
    // The first prompt object found sets the parent and height that the neighbouring words are
    // matched against.
    const GameObject* parent = line.front()->object().parent();
    const float y = line.front()->object().position().y;
    for (TextRenderer* t : engine.findAll<TextRenderer>()) {
      const GameObject& o = t->object();
      // Names starting with Prompt are left out here because the first loop has already added
      // them.
      if (o.parent() == parent && o.name().rfind("Prompt", 0) != 0 && std::abs(o.position().y - y) < 0.01f) line.push_back(t);
    }
    for (const TextRenderer* t : line) {
      if (t->text.empty()) continue;
      const Rect r = screenExtent(*t, *cam);
      // Only the horizontal span is judged; the height from screenExtent is not used.
      if (r.x < kScreenMargin || r.x + r.w > kScreenWidth - kScreenMargin) {
        faults.push_back("level " + std::to_string(n) + " " + t->object().name() + " \"" + t->text + "\": spans x " +
                         std::to_string(r.x) + " to " + std::to_string(r.x + r.w) + " of the 1080 wide screen");
      }
    }
  }
  // Levels not built are skipped above, so a nearly empty table would otherwise pass with little
  // checked.
  EXPECT_GT(levels, 20);
  report("level prompts");
}

TEST_F(TextFitTest, EveryHouseAdTextFitsItsCard) {
  ASSERT_TRUE(target.ok());
  for (std::size_t i = 0; i < houseAds().size(); ++i) {
    const HouseAd& ad = houseAds()[i];
    const std::vector<std::pair<const char*, std::vector<AdText>>> surfaces = {
        {"banner", ad_layout::bannerTexts(ad)},
        {"native card", ad_layout::nativeTexts(ad, 0)},
        {"interstitial", ad_layout::interstitialTexts(ad)},
        {"rewarded video", ad_layout::rewardedTexts(ad, false, 5)},
        {"rewarded video, earned", ad_layout::rewardedTexts(ad, true, 0)},
    };
    for (const auto& [surface, texts] : surfaces) {
      ASSERT_FALSE(texts.empty()) << surface;
      for (const AdText& t : texts) {
        TextStyle st = t.style;
        // The text is measured at the size the painter settles on for this box, not at the style's
        // nominal size.
        st.size = painter.fitTextSize(t.text, st, t.box, t.minSize);
        const Vec2 m = painter.measureText(t.text, st, st.wrap ? t.box.w : 0);
        if (m.x > t.box.w + kSlack || m.y > t.box.h + kSlack) {
          faults.push_back(std::string(surface) + " of \"" + ad.title + "\": \"" + t.text + "\" needs " +
                           describe({0, 0, m.x, m.y}) + ", its box is " + describe(t.box));
        }
        // A text can fit a box that itself hangs over the edge of the card, so the box is checked
        // separately.
        if (!inside(t.box, t.card)) {
          faults.push_back(std::string(surface) + " of \"" + ad.title + "\": the box of \"" + t.text + "\" (" +
                           describe(t.box) + ") is not on its card " + describe(t.card));
        }
      }
    }
  }
  report("house ad texts");
}

}  // namespace
}  // namespace outwit::testing
