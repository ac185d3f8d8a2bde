#include "puzzle/demo_reward_listener.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/store.h"
#include "puzzle/balloon_endscreen.h"
#include "puzzle/buttons_script.h"
#include "puzzle/hint_script.h"
#include "shared/feedback.h"
#include "shared/refs.h"
#include "shared/store_keys.h"

namespace outwit {

namespace {

// Which DemoRewardListener this process last registered (and has not unregistered since).
DemoRewardListener* gRegistered = nullptr;


void releaseAllGuards() {
  HintScript::useOnce = false;
  HintScript::useOnce2 = false;
  HintScript::useOnce4 = false;
  HintScript::useOnce7 = false;
}

// The guard of a placement, or null for a placement the game does not use.
ClassFlag<bool>* guardOf(const std::string& placement) {
  if (placement == HintScript::kHintA) return &HintScript::useOnce;
  if (placement == HintScript::kHintB) return &HintScript::useOnce2;
  if (placement == HintScript::kSkip) return &HintScript::useOnce4;
  if (placement == HintScript::kPlusOne) return &HintScript::useOnce7;
  return nullptr;
}

}  // namespace

DemoRewardListener* DemoRewardListener::registered() { return gRegistered; }

DemoRewardListener::~DemoRewardListener() {
  // onDestroy has unregistered it already when it ever registered; never leave the pointer behind.
  if (gRegistered == this) gRegistered = nullptr;
}

void DemoRewardListener::unregister() {
  if (gRegistered != this) return;
  gRegistered = nullptr;
  if (auto* ads = engine().findFacility<AdsService>()) ads->setRewardedVideoListener(nullptr);
}

void DemoRewardListener::onFirstActive() {
  usedFirstHint = false;
  const std::string tokens = std::to_string(engine().store().getInt(keys::kHintInt));
  for (const auto* t : {&hintIntText, &hintIntText2, &hintIntText3}) {
    if (UIText* u = t->get()) u->text = tokens;
  }
  AdsService& ads = engine().facility<AdsService>();
  ads.setRewardedVideoListener(this);
  gRegistered = this;
  if (ads.fullScreen() && ads.fullScreen()->kind == AdKind::Rewarded) {
    engine().facility<AudioFacility>().setPaused(true);
    startSequence(LeftoverVideoEnum(), "LeftoverVideoEnum");
  }
}

void DemoRewardListener::onDestroy() { unregister(); }

Sequence DemoRewardListener::LeftoverVideoEnum() {
  AdsService& ads = engine().facility<AdsService>();
  co_await until([&ads] { return !ads.fullScreen().has_value(); });
  // What the video's own "closed" would have done, had its listener still been there.
  log::line("Rewarded video of the previous scene closed");
  feedback::restoreAudioPause(engine());
  releaseAllGuards();
}

void DemoRewardListener::SuccessHint1() {
  BalloonEndscreen::failInt = 1;
  // The panel covers the level while it shows the hint; a video of the previous scene pays out
  // with the panel closed, and the hint waits in it for the next opening.
  if (hintGO1 && hintGO1->activeInHierarchy()) ButtonsScript::levelsScreen = true;
  refs::setActive(Hint1TextGO, true);
  refs::setActive(hintGO1, false);
  HintScript::useOnce = false;
  usedFirstHint = true;
}

void DemoRewardListener::SuccessHint2() {
  BalloonEndscreen::failInt = 2;
  if (hintGO2 && hintGO2->activeInHierarchy()) ButtonsScript::levelsScreen = true;
  refs::setActive(Hint2TextGO, true);
  refs::setActive(hintGO2, false);
  HintScript::useOnce2 = false;
}

void DemoRewardListener::SkipLevel() {
  Store& store = engine().store();
  const int level = store.getInt(keys::kLevel);
  const std::string starsKey = keys::levelStars(level);
  const int stars = store.getInt(starsKey);
  if (store.getInt(keys::levelReached(level)) == 0) store.setInt(keys::levelReached(level), 1);
  // A three-star rating stays; anything else becomes 0 (the level shows as skipped).
  if (stars != 3) store.setInt(starsKey, 0);
  store.setInt(keys::kLevel, level + 1);
  engine().loadScene(1);
}

void DemoRewardListener::PlusOne() {
  HintScript::useOnce7 = false;
  if (auto* a = plusOneAnim.get()) a->play();
  Store& store = engine().store();
  const int tokens = keys::saturatingAdd(store.getInt(keys::kHintInt));
  store.setInt(keys::kHintInt, tokens);
  // Every counter on screen at once: the panel's, the hint button's badge, the calendar's.
  for (const auto* t : {&hintIntText, &hintIntText2, &hintIntText3}) {
    if (UIText* u = t->get()) u->text = std::to_string(tokens);
  }
  feedback::playOneShot(audioSource.get(), clip[0], kPlusOneVolume);
}

void DemoRewardListener::FailFunc() { startSequence(FailEnum(), "FailEnum"); }

Sequence DemoRewardListener::FailEnum() {
  useOnce5 = true;
  refs::setActive(failGO, true);
  if (auto* a = failAnim.get()) a->play("FadeCanvasInOut");
  ButtonsScript::levelsScreen = true;
  co_await seconds(HintScript::kNoticeSeconds);
  ButtonsScript::levelsScreen = false;
  useOnce5 = false;
  refs::setActive(failGO, false);
}

void DemoRewardListener::onRewardedVideoStarted(const std::string& /*placement*/) {
  engine().facility<AudioFacility>().setPaused(true);
  releaseAllGuards();
}

void DemoRewardListener::onRewardedVideoPlaybackError(const std::string& placement, int code,
                                                      const std::string& message) {
  ClassFlag<bool>* guard = guardOf(placement);
  if (!guard) return;
  log::line("Rewarded video '" + placement + "' could not be played (" + std::to_string(code) + "): " + message);
  *guard = false;
  FailFunc();
}

void DemoRewardListener::onRewardedVideoClicked(const std::string& /*placement*/) {}

void DemoRewardListener::onRewardedVideoClosed(const std::string& /*placement*/) {
  feedback::restoreAudioPause(engine());
  releaseAllGuards();
}

void DemoRewardListener::onRewardedVideoCompleted(const std::string& placement) {
  log::line("onRewardedVideoCompleted: " + placement);
  ClassFlag<bool>* guard = guardOf(placement);
  if (!guard) return;
  if (placement == HintScript::kHintA) {
    SuccessHint1();
  } else if (placement == HintScript::kHintB) {
    if (usedFirstHint) {
      SuccessHint2();
    } else {
      SuccessHint1();
    }
  } else if (placement == HintScript::kSkip) {
    SkipLevel();
  } else {
    PlusOne();
  }
  *guard = false;
}

}  // namespace outwit
