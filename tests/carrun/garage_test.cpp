// The garage: the purchase rules, choosing a car (its body and wheels on both displays, the
// buttons' colours), a stored car outside the table, and the free-coins video that pays only
// once it has been watched to the end.
#include <gtest/gtest.h>

#include "carrun/cars.h"
#include "carrun/carrun_fixture.h"
#include "carrun/garage_script.h"

namespace outwit::testing {
namespace {

class Garage : public CarRunFixture {
 protected:
  GarageScript& garage() { return *first<GarageScript>(); }
  bool wheelsShown(const Ref<GameObject>& set) { return set.get() && set->activeSelf(); }
};

TEST_F(Garage, ACarNeedsItsFullPriceAndAPurchaseChoosesIt) {
  struct Case {
    int car;
    int coins;
    bool bought;
    int left;
  };
  for (Case c : {Case{1, 24, false, 24}, Case{1, 25, true, 0}, Case{2, 49, false, 49}, Case{6, 80, true, 5},
                 Case{8, 149, false, 149}, Case{8, 150, true, 0}}) {
    SCOPED_TRACE(c.car * 1000 + c.coins);
    store->deleteAll();
    setInt(carrun::kCoins, c.coins);
    loadRun();
    press("GarageButton");
    press("CarButton" + std::to_string(c.car));
    EXPECT_EQ(getInt(carrun::kCoins), c.left);
    EXPECT_EQ(getInt(carrun::carUnlockedKey(c.car)), c.bought ? 1 : 0);
    EXPECT_EQ(getInt(carrun::kCar), c.bought ? c.car : 0);
    EXPECT_EQ(*world.textOf("GarageCoinText"), std::to_string(c.left));
    EXPECT_EQ(visible("CarPrice" + std::to_string(c.car)), !c.bought);
    const auto i = static_cast<std::size_t>(c.car);
    EXPECT_EQ(car().object().findChild("CarBody") != nullptr, true);
    EXPECT_EQ(garage().carFilter->mesh() == content::carBodyMesh(c.car).get(), c.bought);
    EXPECT_EQ(wheelsShown(garage().wheelsGO[i]), c.bought);
    EXPECT_EQ(wheelsShown(garage().wheelsGO2[i]), c.bought);
  }
}

TEST_F(Garage, CarNineIsNotForSale) {
  setInt(carrun::kCoins, 1000);
  loadRun();
  press("GarageButton");
  press("CarButton9");
  EXPECT_EQ(getInt(carrun::kCoins), 1000);
  EXPECT_EQ(getInt(carrun::carUnlockedKey(9)), 0);
  EXPECT_EQ(getInt(carrun::kCar), 0);
  EXPECT_TRUE(visible("CarPrice9"));
  // A save that already owns it shows it unlocked (its key is only read).
  setInt(carrun::carUnlockedKey(9), 1);
  engine.loadSceneNow(1);
  frames(2);
  EXPECT_EQ(garage().carImgs[8]->color, garage().whiteColor);
  EXPECT_EQ(garage().carButtons[9]->color, garage().blueColor);
}

TEST_F(Garage, BuyingCarSevenShowsItsOwnPictureAsTheNextLoadDoes) {
  setInt(carrun::kCoins, 100);
  loadRun();
  garage().CarButton007();
  EXPECT_EQ(garage().carImgs[6]->sprite, garage().carSprites[6]);
  EXPECT_EQ(garage().carImgs[6]->color, garage().whiteColor);
  const std::string shown = garage().carImgs[6]->sprite;
  engine.loadSceneNow(1);
  frames(2);
  EXPECT_EQ(garage().carImgs[6]->sprite, shown);
  EXPECT_EQ(garage().carImgs[6]->color, garage().whiteColor);
  EXPECT_EQ(garage().carButtons[7]->color, garage().yellowColor);
}

TEST_F(Garage, ChoosingACarHidesTheOldWheelsInBothDisplays) {
  for (int n : {3, 5}) setInt(carrun::carUnlockedKey(n), 1);
  setInt(carrun::kCar, 5);
  loadRun();
  EXPECT_TRUE(wheelsShown(garage().wheelsGO[5]));
  EXPECT_TRUE(wheelsShown(garage().wheelsGO2[5]));
  EXPECT_EQ(garage().carButtons[0]->color, garage().blueColor);
  garage().CarButton003();
  EXPECT_FALSE(wheelsShown(garage().wheelsGO[5]));
  EXPECT_FALSE(wheelsShown(garage().wheelsGO2[5]));
  EXPECT_TRUE(wheelsShown(garage().wheelsGO[3]));
  EXPECT_TRUE(wheelsShown(garage().wheelsGO2[3]));
  EXPECT_EQ(garage().carButtons[5]->color, garage().blueColor);
  EXPECT_EQ(garage().carButtons[3]->color, garage().yellowColor);
  EXPECT_EQ(garage().carFilter->mesh(), content::carBodyMesh(3).get());
  EXPECT_EQ(garage().carFilter2->mesh(), content::carBodyMesh(3).get());
  // The chosen car again: nothing changes.
  garage().CarButton003();
  EXPECT_TRUE(wheelsShown(garage().wheelsGO[3]));
  EXPECT_EQ(garage().carButtons[3]->color, garage().yellowColor);
  EXPECT_EQ(getInt(carrun::kCar), 3);
}

TEST_F(Garage, AStoredCarOutsideTheTableDrivesCarZeroAndIsNotRewritten) {
  for (int stored : {9, 12, -1}) {
    SCOPED_TRACE(stored);
    setInt(carrun::kCar, stored);
    loadRun();
    EXPECT_EQ(garage().carFilter->mesh(), content::carBodyMesh(0).get());
    EXPECT_TRUE(wheelsShown(garage().wheelsGO[0]));
    EXPECT_EQ(garage().carButtons[0]->color, garage().yellowColor);
    EXPECT_EQ(getInt(carrun::kCar), stored);
  }
}

TEST_F(Garage, TheFreeCoinsVideoPaysOnlyWhenWatchedToTheEnd) {
  AdsService& ads = engine.facility<AdsService>();
  ads.initialise([] {}, [](const std::string&) {});  // as the start-up scene does
  setInt(carrun::kCoins, 3);
  loadRun();
  press("GarageButton");
  // Left halfway: nothing paid, the offer stays.
  ads.scriptNextRewarded(AdOutcome::CloseEarly);
  press("FreeCoinsButton");
  seconds(7);
  if (visible("AdCloseButton")) press("AdCloseButton");
  seconds(0.5f);
  EXPECT_EQ(getInt(carrun::kCoins), 3);
  EXPECT_TRUE(visible("FreeCoinsButton"));
  EXPECT_FALSE(garage().videoRequested);
  // A video that fails to play: nothing paid either.
  ads.scriptNextRewarded(AdOutcome::Error);
  press("FreeCoinsButton");
  seconds(1);
  EXPECT_EQ(getInt(carrun::kCoins), 3);
  // Watched to the end: 25 coins, once, and the offer goes until the next load. A second press
  // while the video shows asks for no second one.
  press("FreeCoinsButton");
  garage().ShowRewardedAd();
  seconds(6);
  press("AdCloseButton");
  seconds(0.5f);
  EXPECT_EQ(getInt(carrun::kCoins), 3 + carrun::kFreeCoins);
  EXPECT_EQ(*world.textOf("GarageCoinText"), std::to_string(3 + carrun::kFreeCoins));
  EXPECT_FALSE(visible("FreeCoinsButton"));
  press("GarageBackButton");
  EXPECT_EQ(*world.textOf("CoinText"), std::to_string(3 + carrun::kFreeCoins));
  engine.loadSceneNow(1);
  frames(2);
  press("GarageButton");
  EXPECT_TRUE(visible("FreeCoinsButton"));
}

}  // namespace
}  // namespace outwit::testing
