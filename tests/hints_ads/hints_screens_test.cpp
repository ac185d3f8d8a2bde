// Pictures of the hint panel, its notices, the daily reward popup and a rewarded video over the
// game scene, written to <build>/screens/ (docs/screens holds copies). Each picture is taken in
// the state it is named for, and the test checks that state before it shoots.
#include <filesystem>

#include "hints_fixture.h"
#include "platform/headless/offscreen.h"

using namespace outwit;
using namespace outwit::testing;

namespace {

class HintScreensTest : public HintsFixture {
 protected:
  // Waits for the white half of the counters' blinking (they read best on their badges then).
  void whitePhase() {
    for (int i = 0; i < 150 && named("HintCount2")->get<UIText>()->color != hints().whiteColor; ++i) frames(1);
  }
  void shoot(const std::string& name) {
    whitePhase();
    const auto dir = std::filesystem::path(OUTWIT_BINARY_DIR) / "screens";
    std::filesystem::create_directories(dir);
    const auto file = dir / (name + ".png");
    std::filesystem::remove(file);
    EXPECT_TRUE(saveScreenshot(engine, file.string())) << name;
    EXPECT_TRUE(std::filesystem::exists(file)) << name;
  }
};

TEST_F(HintScreensTest, HintPanelLockedThenOneThenBothRevealed) {
  setInt("HintInt", 3);
  loadLevel(1);
  press("HintButton");
  gameSeconds(0.6f);
  ASSERT_TRUE(visible("Hint1Button"));
  ASSERT_TRUE(visible("Hint2Button"));
  shoot("hint-locked");
  press("Hint1Button");
  gameSeconds(0.2f);
  ASSERT_TRUE(visible("HintText1"));
  ASSERT_TRUE(visible("Hint2Button"));
  shoot("hint-one");
  press("Hint2Button");
  gameSeconds(0.2f);
  ASSERT_TRUE(visible("HintText2"));
  shoot("hint-both");
}

TEST_F(HintScreensTest, NoticesOverThePanel) {
  setInt("HintInt", 0);
  loadLevel(4);  // no video can be had (nothing is filled)
  press("HintButton");
  press("Hint1Button");  // no video ready: the no-video notice
  gameSeconds(1.0f);
  ASSERT_TRUE(visible("NoVideoNotice"));
  shoot("notice-novideo");
  gameSeconds(3.0f);
  ASSERT_FALSE(visible("NoVideoNotice"));
  hints().FailFunc();
  gameSeconds(1.0f);
  ASSERT_TRUE(visible("FailNotice"));
  shoot("notice-fail");
}

TEST_F(HintScreensTest, CalendarOnDayOneAndDayFour) {
  setInt("HintInt", 2);  // the tokens of a first start
  loadGame();            // nothing claimed yet: the popup opens
  gameSeconds(0.6f);
  ASSERT_TRUE(visible("DailyRewardPopup"));
  shoot("calendar-day1");

  DailyRewardVond::showOnce = false;
  setInt("Day", 3);
  store->setString("_timer", "");
  loadGame();
  gameSeconds(0.6f);
  ASSERT_TRUE(visible("DailyRewardPopup"));
  ASSERT_TRUE(visible("DayCheck3"));
  ASSERT_FALSE(visible("DayLock4"));
  ASSERT_TRUE(visible("DayLock5"));
  shoot("calendar-day4");
}

TEST_F(HintScreensTest, RewardedVideoOverTheHintPanel) {
  AdsService& ads = adsReady();
  setInt("HintInt", 0);
  loadLevel(1);
  press("HintButton");
  press("Hint1Button");
  host.seconds(2.2f);
  ASSERT_TRUE(ads.coversScreen());
  shoot("ad-rewarded");
}

}  // namespace
