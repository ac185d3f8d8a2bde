// Counters read from the save at the top of their range: every increment the game makes holds at
// the int's maximum instead of wrapping to a negative count (a store may hold any value).
#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "game/test_templates.h"
#include "hints_ads/hints_fixture.h"
#include "platform/ads/ads.h"
#include "puzzle/balloon_endscreen.h"
#include "shared/game_config.h"

using namespace outwit;
using namespace outwit::testing;

namespace {

class CountersTest : public HintsFixture {};

}  // namespace

TEST_F(CountersTest, IncrementsHoldAtTheMaximum) {
  struct Case {
    const char* what;
    const char* key;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"the daily claim", "HintInt",
       [this] {
         engine.facility<GameConfig>().timeUrl = "";  // the system clock answers at once
         store->setString("_timer", "");
         loadGame();
         frames(2);
         gameSeconds(0.5f);
         press("DailyClaimButton");
       }},
      {"the +1 token video", "HintInt",
       [this] {
         adsReady();
         loadLevel(2);
         press("HintButton");
         gameSeconds(0.4f);
         press("PlusOneButton");
         host.seconds(static_cast<float>(AdsService::kRewardedPlaySeconds) + 0.1f);
       }},
      {"the colour theme at the next level", "Color",
       [this] {
         useRewardLevels(tableOf(scriptedLevel(0, 2)));
         loadLevel(4);
         gameSeconds(3.0f);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    class_state::resetAll();
    wipeStore();
    useRewardLevels(tableOf(emptyLevel));
    setInt(c.key, INT_MAX);
    c.act();
    const int after = getInt(c.key);
    EXPECT_GE(after, 0) << c.key << " wrapped";
    if (std::string(c.key) == "HintInt") {
      EXPECT_EQ(after, INT_MAX) << "a token count holds at the top";
    }
  }
}
