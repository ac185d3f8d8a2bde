// Every text of the game's interface stands out from what it is drawn on (WCAG relative luminance):
// words and numbers by at least 4.5:1, texts that are only a symbol (the gear, a check mark, a
// star) by at least 3:1, as for any other picture that carries meaning. Checked in each of the
// seven frame themes (the theme paints the plates and turns the themed texts black or white),
// with the option switches on and off, and with level select open on a game in progress (reached,
// skipped and rated levels). Hidden panels are checked as they look once shown. An outlined text
// stands out from its outline or from the plate under it. The faint stars that stand for stars
// not earned (the slots under the level-complete stars, a level tile's stars beyond its rating)
// are placeholders: they only need to show.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "game/game_fixture.h"
#include "game/ui_walk.h"
#include "puzzle/hint_script.h"
#include "shared/emoji.h"
#include "shared/palette.h"

namespace outwit::testing {
namespace {

constexpr float kWords = 4.5f;        // text with a letter or a digit
constexpr float kSymbol = 3.0f;       // a text that is only symbols
constexpr float kPlaceholder = 1.3f;  // a star not earned

bool hasWords(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

bool isStarPlaceholder(const GameObject& o, const UIText& t) {
  if (t.text != glyph::kStar) return false;
  if (o.name().rfind("StarSlot", 0) == 0) return true;
  return o.name().rfind("Star", 0) == 0 && t.color != palette::kGold;
}

enum class State { SwitchesOn, SwitchesOff, LevelSelectInProgress };
const char* nameOf(State s) {
  switch (s) {
    case State::SwitchesOn: return "switches on";
    case State::SwitchesOff: return "switches off";
    case State::LevelSelectInProgress: return "level select on a game in progress";
  }
  return "";
}

std::string hexOf(Color c) {
  char buf[16];
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
  return buf;
}

class ContrastTest : public GameFixture, public ::testing::WithParamInterface<int> {
 protected:
  // Loads the game scene in `theme` and the state, and lists every text whose contrast with what
  // it is drawn on is too low.
  std::vector<std::string> lowContrastTexts(int theme, State state) {
    wipeStore();
    setInt(keys::kColor, theme);
    for (auto key : {keys::kMute, keys::kVibrate, keys::kMusic}) setInt(key, state == State::SwitchesOff ? 1 : 0);
    if (state == State::LevelSelectInProgress) {
      // Levels 1 to 30 reached: each rated 0 (skipped) to 3 stars.
      for (int n = 1; n <= 30; ++n) {
        setInt(keys::levelReached(n), 1);
        setInt(keys::levelStars(n), n % 4);
      }
      setInt(keys::kLevel, 30);
    }
    loadGame();
    frames(2);
    if (state == State::LevelSelectInProgress) {
      press("LevelsButton");
      gameSeconds(1);
      EXPECT_TRUE(visible("LevelSelect"));
    }
    std::vector<std::string> out;
    walk(out);
    // The token counters blink: the other colour, one blink later.
    gameSeconds(HintScript::kBlinkSeconds);
    walk(out);
    return out;
  }

  void walk(std::vector<std::string>& out) {
    const std::vector<DrawnGraphic> order = drawOrder(engine);
    std::size_t texts = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
      auto* t = dynamic_cast<UIText*>(order[i].graphic);
      if (!t) continue;
      ++texts;
      const Rect box = order[i].object->get<RectTransform>()->screenRect();
      const std::vector<const UIImage*> plates = platesBehind(order, i, box.center());
      const Color ground = composite(plates);
      const Color ink = over(t->color, ground);
      float ratio = contrastRatio(ink, ground);
      std::string on = (plates.empty() ? std::string("the level's backdrop") : plates.back()->object().name()) + " " +
                       hexOf(ground);
      if (t->style.outlineWidth > 0) {
        const Color rim = over(t->style.outlineColor, ground);
        if (contrastRatio(ink, rim) > ratio) {
          ratio = contrastRatio(ink, rim);
          on = "its outline " + hexOf(rim);
        }
      }
      const float needed = isStarPlaceholder(*order[i].object, *t) ? kPlaceholder : hasWords(t->text) ? kWords : kSymbol;
      if (ratio < needed) {
        char r[48];
        std::snprintf(r, sizeof r, " is %.2f:1, needs %.1f:1", static_cast<double>(ratio), static_cast<double>(needed));
        const std::string fault = pathOf(*order[i].object) + " \"" + t->text + "\": " + hexOf(ink) + " on " + on + r;
        if (std::find(out.begin(), out.end(), fault) == out.end()) out.push_back(fault);
      }
    }
    EXPECT_GT(texts, 100u) << "the interface was not built";
  }

  static std::string listed(const std::vector<std::string>& faults) {
    std::string s;
    for (const auto& f : faults) s += "\n  " + f;
    return s;
  }
};

TEST_P(ContrastTest, EveryTextStandsOutFromWhatItIsDrawnOn) {
  const int theme = GetParam();
  for (State state : {State::SwitchesOn, State::SwitchesOff, State::LevelSelectInProgress}) {
    const std::vector<std::string> faults = lowContrastTexts(theme, state);
    EXPECT_TRUE(faults.empty()) << "theme " << theme << ", " << nameOf(state) << ": " << faults.size()
                                << " texts do not stand out" << listed(faults);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFrameTheme, ContrastTest, ::testing::Range(0, static_cast<int>(palette::kThemes.size())));

// The measure itself: known pairs from the WCAG definition.
TEST(ContrastRatio, FollowsTheRelativeLuminanceDefinition) {
  EXPECT_NEAR(contrastRatio(Color::rgb(0, 0, 0), Color::rgb(255, 255, 255)), 21.0f, 0.01f);
  EXPECT_NEAR(contrastRatio(Color::rgb(255, 255, 255), Color::rgb(255, 255, 255)), 1.0f, 1e-4f);
  EXPECT_NEAR(contrastRatio(Color::rgb(118, 118, 118), Color::rgb(255, 255, 255)), 4.54f, 0.01f);
  EXPECT_NEAR(contrastRatio(Color::rgb(255, 255, 255), Color::rgb(255, 196, 36)), 1.59f, 0.01f);
}

}  // namespace
}  // namespace outwit::testing
