#include "puzzle/balloon_endscreen.h"
#include "shared/refs.h"

#include "shared/feedback.h"
#include "shared/store_keys.h"
#include "puzzle/demo_reward_listener.h"
#include "puzzle/hint_script.h"
#include "platform/ads/ads.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/store.h"

namespace outwit {

int BalloonEndscreen::starsFor(int fails) {
  // No writer makes the counter negative; should one ever do, it counts as no wrong attempt.
  if (fails <= 0) return 3;
  return fails == 1 ? 2 : 1;
}

NativeAdSlot* BalloonEndscreen::nativeAd() const { return dynamic_cast<NativeAdSlot*>(nativeAdScript.get()); }

void BalloonEndscreen::onFirstActive() { failInt = 0; }

void BalloonEndscreen::LevelComplete() {
  startSequence(StarsEnum(), "StarsEnum");
  if (NativeAdSlot* ad = nativeAd()) ad->ShowAd();
}

Sequence BalloonEndscreen::StarsEnum() {
  AdsService& ads = engine().facility<AdsService>();
  if (ads.isInterstitialReady("inter")) ads.showInterstitial("inter");
  co_await seconds(1.0f);
  if (auto* t = levelText.get()) {
    t->text = "Level " + std::to_string(engine().store().getInt(keys::kLevel)) + " Completed!";
  }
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
  HintScript::useOnce = false;
  HintScript::useOnce2 = false;
  HintScript::useOnce4 = false;
  HintScript::useOnce7 = false;
  DemoRewardListener::usedFirstHint = false;

  Store& store = engine().store();
  const int level = store.getInt(keys::kLevel);
  oldLevel = std::to_string(level);
  if (store.getInt(keys::levelReached(level)) == 0) store.setInt(keys::levelReached(level), 1);
  const std::string starsKey = keys::levelStars(level);
  store.setInt(starsKey, starsFor(failInt));
  log::line(starsKey);
  store.setInt(keys::kLevel, level + 1);
  store.setInt(keys::levelReached(level + 1), 1);
  store.setInt(keys::kColor, store.getInt(keys::kColor) + 1);
  newLevel = std::to_string(level + 1);
  if (store.getInt(keys::kColor) == 7) store.setInt(keys::kColor, 0);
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
