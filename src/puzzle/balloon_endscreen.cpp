#include "puzzle/balloon_endscreen.h"

#include "platform/ads/ads.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/store.h"
#include "puzzle/demo_reward_listener.h"
#include "puzzle/hint_script.h"
#include "shared/feedback.h"
#include "shared/refs.h"
#include "shared/store_keys.h"

namespace outwit {

int BalloonEndscreen::starsFor(int fails) {
  // No writer makes the counter negative; should one ever do, it counts as no wrong attempt.
  if (fails <= 0) return 3;
  return fails == 1 ? 2 : 1;
}

NativeAdSlot* BalloonEndscreen::nativeAd() const { return dynamic_cast<NativeAdSlot*>(nativeAdScript.get()); }

void BalloonEndscreen::onFirstActive() { failInt = 0; }

void BalloonEndscreen::LevelComplete() {
  // The win is kept before anything can cover the screen: a player who quits on the stars (or
  // under the interstitial) comes back to the next level with this one rated.
  StoreProgress();
  startSequence(StarsEnum(), "StarsEnum");
  if (NativeAdSlot* ad = nativeAd()) ad->ShowAd();
}

void BalloonEndscreen::StoreProgress() {
  if (progressStored_) return;
  progressStored_ = true;
  Store& store = engine().store();
  const int level = store.getInt(keys::kLevel);
  completedLevel_ = level;
  oldLevel = std::to_string(level);
  if (store.getInt(keys::levelReached(level)) == 0) store.setInt(keys::levelReached(level), 1);
  const std::string starsKey = keys::levelStars(level);
  store.setInt(starsKey, starsFor(failInt));
  log::line(starsKey);
  store.setInt(keys::kLevel, level + 1);
  store.setInt(keys::levelReached(level + 1), 1);
  const int color = keys::saturatingAdd(store.getInt(keys::kColor));
  store.setInt(keys::kColor, color);
  newLevel = std::to_string(level + 1);
  if (color == 7) store.setInt(keys::kColor, 0);
}

Sequence BalloonEndscreen::StarsEnum() {
  AdsService& ads = engine().facility<AdsService>();
  if (ads.isInterstitialReady("inter")) ads.showInterstitial("inter");
  co_await seconds(1.0f);
  // The stars, their sounds and pulses are for the player to see: they wait for the ad to close.
  co_await until([&ads] { return !ads.coversScreen(); });
  if (auto* t = levelText.get()) t->text = "Level " + std::to_string(completedLevel_) + " Completed!";
  refs::setActive(endscreenGO, true);
  FeedbackText();
  refs::setActive(starGO[0], true);
  const int stars = starsFor(failInt);
  if (stars >= 2) {
    refs::setActive(starGO[1], true);
    feedback::pulse(engine(), HapticKind::MediumImpact);
  }
  if (stars == 2) {
    feedback::pulse(engine(), HapticKind::HeavyImpact);
    feedback::playOneShot(audioSource.get(), clip[1], 0.3f);
  } else if (stars == 3) {
    refs::setActive(starGO[2], true);
    feedback::pulse(engine(), HapticKind::Success);
    feedback::playOneShot(audioSource.get(), clip[0], 0.4f);
  } else {
    feedback::pulse(engine(), HapticKind::LightImpact);
    feedback::playOneShot(audioSource.get(), clip[2], 0.2f);
  }
  refs::setActive(nextLevelGO, true);
  co_await seconds(0.6f);
  for (auto& a : starsAnim) {
    if (auto* p = a.get()) p->play("ImageRotate001");
  }
}

void BalloonEndscreen::FeedbackText() {
  randomFeedbackInt = engine().random().range(0, static_cast<int>(kPraise.size()));
  if (auto* t = feedbackText.get()) t->text = kPraise[static_cast<std::size_t>(randomFeedbackInt)];
}

void BalloonEndscreen::NextLevel() {
  // One move on per screen: a second press before the load (two fingers, a double tap) does nothing.
  if (engine().sceneLoadPending()) return;
  StoreProgress();  // normally done when the screen opened
  HintScript::useOnce = false;
  HintScript::useOnce2 = false;
  HintScript::useOnce4 = false;
  HintScript::useOnce7 = false;
  DemoRewardListener::usedFirstHint = false;

  engine().facility<AdsService>().logEvent("levelup", {{"oldLevel", oldLevel}, {"newLevel", newLevel}});
  if (NativeAdSlot* ad = nativeAd()) ad->CloseAd();
  engine().loadScene(1);
}

int BalloonEndscreen::starsShown() const {
  const GameObject* screen = endscreenGO.get();
  if (!screen || !screen->activeInHierarchy()) return 0;
  int n = 0;
  for (const auto& s : starGO) {
    if (s && s->activeInHierarchy()) ++n;
  }
  return n;
}

}  // namespace outwit
