/*
 * Keeps the stored coins, unlocked cars and chosen car in step with the buttons and both car
 * displays. On first activation everything is painted from the store; after that a car button goes
 * through buy(), which pays if needed and hands over to choose(), while car 0 goes straight to
 * choose(). lastInt carries the car on display from one choice to the next. The video offer runs
 * apart from this: ShowRewardedAd raises videoRequested, the completion pays while it is up, and
 * closing or a playback error lowers it.
 */
#include "carrun/garage_script.h"

#include <cmath>
#include <string>

#include "carrun/carrun_keys.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/store.h"
#include "shared/feedback.h"
#include "shared/refs.h"
#include "shared/store_keys.h"

namespace outwit {

// The remainder keeps the angle below a full turn, so it does not lose precision as time passes:
// 359.5 + 0.7 becomes 0.2.
void Turntable::onFrame() {
  angle_ = std::fmod(angle_ + degreesPerSecond * engine().time().deltaTime, 360.0f);
  object().setLocalEuler({0, angle_, 0});
}

int GarageScript::carFor(int stored) { return stored >= 0 && stored < carrun::kCarsForSale ? stored : 0; }

void GarageScript::onCreate() { lastInt = carFor(engine().store().getInt(carrun::kCar)); }

// The order of painting matters: owned cars turn blue first, then the chosen one yellow over it.
// Car 0 has no unlock key read here, so it gets its blue separately when another car is chosen.
void GarageScript::onFirstActive() {
  Store& store = engine().store();
  showCoins(store.getInt(carrun::kCoins));
  for (int n = 1; n <= 9; ++n) {
    if (store.getInt(carrun::carUnlockedKey(n)) != 1) continue;
    showUnlocked(n);
    if (auto* b = carButtons[static_cast<std::size_t>(n)].get()) b->color = blueColor;
  }
  const int car = carFor(store.getInt(carrun::kCar));
  const auto c = static_cast<std::size_t>(car);
  if (auto* b = carButtons[c].get()) b->color = yellowColor;
  refs::setActive(wheelsGO[c], true);
  refs::setActive(wheelsGO2[c], true);
  if (car != 0) {
    if (auto* b = carButtons[0].get()) b->color = blueColor;
  }
  for (auto* display : {carFilter.get(), carFilter2.get()}) {
    if (!display) continue;
    display->setMesh(carMesh[c]);
    if (carPaint[c]) display->setMaterial(carPaint[c]);
  }
  if (auto* t = carNameText.get()) t->text = carNames[c];
  engine().facility<AdsService>().setRewardedVideoListener(this);
  registered_ = true;
}

// Clears the listener only if this object got as far as registering itself.
void GarageScript::onDestroy() {
  if (!registered_) return;
  if (auto* ads = engine().findFacility<AdsService>()) ads->setRewardedVideoListener(nullptr);
}

void GarageScript::showCoins(int coins) {
  if (auto* t = coinText.get()) t->text = std::to_string(coins);
}

// Needs n from 1 to 9, since car n's tag and picture are at place n - 1.
void GarageScript::showUnlocked(int n) {
  const auto i = static_cast<std::size_t>(n - 1);
  refs::setActive(coinsGO[i], false);
  refs::setActive(coinsIntGO[i], false);
  if (auto* img = carImgs[i].get()) {
    img->color = whiteColor;
    img->sprite = carSprites[i];
  }
}

// Does not check ownership; the callers do. Going from car 2 to car 5 paints button 5 yellow,
// stores 5, hides wheel sets 2, turns button 2 blue and sets lastInt to 5.
void GarageScript::choose(int n) {
  const auto c = static_cast<std::size_t>(n);
  if (auto* b = carButtons[c].get()) b->color = yellowColor;
  engine().store().setInt(carrun::kCar, n);
  // Choosing the same car again must skip this block, or its yellow button would turn blue.
  if (lastInt != n) {
    const auto last = static_cast<std::size_t>(lastInt);
    refs::setActive(wheelsGO[last], false);
    refs::setActive(wheelsGO2[last], false);
    if (auto* b = carButtons[last].get()) b->color = blueColor;
    lastInt = n;
  }
  for (auto* display : {carFilter.get(), carFilter2.get()}) {
    if (!display) continue;
    display->setMesh(carMesh[c]);
    if (carPaint[c]) display->setMaterial(carPaint[c]);
  }
  refs::setActive(wheelsGO[c], true);
  refs::setActive(wheelsGO2[c], true);
  if (auto* t = carNameText.get()) t->text = carNames[c];
}

// An owned car is only chosen, never paid for twice. Having exactly the price is enough and leaves
// 0 coins; with less, the counter shakes and nothing is stored.
void GarageScript::buy(int n) {
  Store& store = engine().store();
  const std::string key = carrun::carUnlockedKey(n);
  if (store.getInt(key) == 1) {
    choose(n);
    return;
  }
  const int price = carrun::kCarPrices[static_cast<std::size_t>(n)];
  const int coins = store.getInt(carrun::kCoins);
  if (coins < price) {
    refs::play(coinAnim);
    return;
  }
  store.setInt(carrun::kCoins, coins - price);
  showCoins(coins - price);
  if (auto* c = runCoins.get()) c->Refresh();
  store.setInt(key, 1);
  choose(n);
  showUnlocked(n);
}

void GarageScript::CarButton000() { choose(0); }
void GarageScript::CarButton001() { buy(1); }
void GarageScript::CarButton002() { buy(2); }
void GarageScript::CarButton003() { buy(3); }
void GarageScript::CarButton004() { buy(4); }
void GarageScript::CarButton005() { buy(5); }
void GarageScript::CarButton006() { buy(6); }
void GarageScript::CarButton007() { buy(7); }
void GarageScript::CarButton008() { buy(8); }

void GarageScript::OpenCharacters() {
  refs::setActive(worldCanvasGO, true);
  refs::setActive(garageStageGO, true);
  refs::setActive(scaledCanvasGO, false);
}

void GarageScript::HomeButton() {
  refs::setActive(worldCanvasGO, false);
  refs::setActive(garageStageGO, false);
  refs::setActive(scaledCanvasGO, true);
}

// The saturating sum keeps a very large balance from wrapping to a negative one.
void GarageScript::OnRewardedVideoSuccess() {
  Store& store = engine().store();
  const int coins = keys::saturatingAdd(store.getInt(carrun::kCoins), carrun::kFreeCoins);
  store.setInt(carrun::kCoins, coins);
  showCoins(coins);
  if (auto* c = runCoins.get()) c->Refresh();
  refs::setActive(coinsGO2, false);
}

void GarageScript::ShowRewardedAd() {
  log::line("WORKSED");
  // One video at a time: a second press while one is showing asks for nothing.
  if (videoRequested) return;
  AdsService& ads = engine().facility<AdsService>();
  if (!ads.isRewardedVideoReady(carrun::kFreeCoinsPlacement)) {
    refs::play(noticeAnim);
    return;
  }
  // Raised only once a video is ready, so a refused press can be tried again, and before the show
  // call, so an answer that comes during it is not ignored.
  videoRequested = true;
  ads.setRewardedVideoListener(this);
  ads.showRewardedVideo(carrun::kFreeCoinsPlacement);
}

void GarageScript::OnRewardedVideoFailure() {}
void GarageScript::OnPreloadRewardedVideo(int) {}

void GarageScript::onRewardedVideoStarted(const std::string& placement) {
  if (placement != carrun::kFreeCoinsPlacement) return;
  engine().facility<AudioFacility>().setPaused(true);
}

void GarageScript::onRewardedVideoPlaybackError(const std::string& placement, int, const std::string&) {
  if (placement != carrun::kFreeCoinsPlacement) return;
  videoRequested = false;
  feedback::restoreAudioPause(engine());
  refs::play(noticeAnim);
}

void GarageScript::onRewardedVideoClosed(const std::string& placement) {
  if (placement != carrun::kFreeCoinsPlacement) return;
  videoRequested = false;
  feedback::restoreAudioPause(engine());
}

// A completion that comes after closing or an error has lowered videoRequested pays nothing.
void GarageScript::onRewardedVideoCompleted(const std::string& placement) {
  if (placement != carrun::kFreeCoinsPlacement || !videoRequested) return;
  OnRewardedVideoSuccess();
}

}  // namespace outwit
