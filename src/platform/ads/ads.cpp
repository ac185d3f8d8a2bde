/*
 * Puts house ads on screen and reports back to the game's listeners through a queue. A show call
 * checks readiness, records the ad together with a copy of the listener registered at that moment,
 * brings the widgets in line and queues the first callback. The frame hook then ages the ads on
 * screen against real time, completes or closes them, and runs what was queued before it. Presses
 * by the player go through the same queue, so a listener is not called from inside the call that
 * caused the event. The banner stands apart: it has no listener and is worked out from a request
 * flag and the settings.
 */
#include "platform/ads/ads.h"

#include "platform/ads/ad_screen.h"

#include <utility>

#include "platform/core/log.h"

namespace outwit {

namespace {
// Tolerance for comparing elapsed seconds, so rounding in the subtraction of two clock readings
// does not cost an extra frame: 4.9999999 s counts as 5 s.
constexpr double kEps = 1e-6;

const char* kindName(AdKind k) {
  switch (k) {
    case AdKind::Interstitial:
      return "interstitial";
    case AdKind::Rewarded:
      return "rewarded video";
    case AdKind::Native:
      return "native ad";
  }
  return "ad";
}

std::string inQuotes(std::string_view s) { return "'" + std::string(s) + "'"; }
}  // namespace

// The match is exact and case-sensitive. The words must stay the same as those adFillName returns,
// so that a name written out can be read back.
bool parseAdFill(std::string_view text, AdFill& out) {
  if (text == "all") {
    out = AdFill::All;
  } else if (text == "none") {
    out = AdFill::None;
  } else if (text == "rewarded-only") {
    out = AdFill::RewardedOnly;
  } else if (text == "flaky") {
    out = AdFill::Flaky;
  } else {
    return false;
  }
  return true;
}

const char* adFillName(AdFill fill) {
  switch (fill) {
    case AdFill::All:
      return "all";
    case AdFill::None:
      return "none";
    case AdFill::RewardedOnly:
      return "rewarded-only";
    case AdFill::Flaky:
      return "flaky";
  }
  return "all";
}

// Built on the first call and kept for the whole run, so references and indexes into it stay
// valid, also inside queued calls. The order matters, because a creative is stored as an index,
// and the list must not become empty, because its size is used as a divisor.
const std::vector<HouseAd>& houseAds() {
  static const std::vector<HouseAd> ads = {
      {"Gem Smash", "Tap the gems before they fade!", "\U0001F48E", "PLAY NOW", 0x7B3FE4, "arcade"},
      {"Quiz Duel", "Beat a rival in 45 seconds of picture quiz", "\U0001F9E0", "DUEL NOW", 0x1E88E5, "duel"},
      {"Car Run", "Grab the coins, dodge the cones", "\U0001F3CE", "DRIVE", 0xF4511E, "carrun"},
      {"Flower Race", "Four riders, twenty gardens", "\U0001F33C", "RACE", 0x43A047, "flower"},
      {"Gem Smash: Boss", "Smash the boss pattern in time", "\u2694", "FIGHT", 0xD81B60, "arcade"},
  };
  return ads;
}

// Counts down from the play time: 1.5 s on screen leaves 3.5 s. A late frame can push the seconds
// past the end, so the result is held at 0.
double AdOnScreen::remaining() const {
  if (kind != AdKind::Rewarded || completed) return 0;
  double left = AdsService::kRewardedPlaySeconds - seconds;
  return left < 0 ? 0 : left;
}

// The life token has to be tested before the pointer is touched: once it has expired the object is
// gone, and even the dynamic_cast would read freed memory.
template <class L>
L* AdsService::Binding<L>::live() const {
  if (!ptr || life.expired()) return nullptr;
  // A listener that is a component counts as gone as soon as the engine has destroyed it, even
  // before its memory is freed at the end of the frame.
  if (auto* c = dynamic_cast<Component*>(ptr); c && c->isDestroyed()) return nullptr;
  return ptr;
}

AdsService::AdsService(Engine& engine) : engine_(engine) {}

// Creates the screen only when there is something to show, so a game without ads gets no ad
// widgets. Once made it is synced on every call, also with nothing showing, since that is how
// widgets of a closed ad are put away.
void AdsService::syncScreen() {
  if (!screen_) {
    if (!bannerShown() && !fullScreen_ && !native_) return;
    screen_ = std::make_unique<AdScreen>(engine_, *this);
  }
  screen_->sync();
}

// Defined here because the header only forward-declares AdScreen, and the unique_ptr needs the
// full type to delete it.
AdsService::~AdsService() = default;

// ---------------------------------------------------------------- settings

void AdsService::setFill(AdFill fill) {
  // Setting the same fill again must not restart the flaky alternation, so it returns before the
  // counts are cleared. A real change starts each kind again with a fill. Ads already up stay up;
  // only the banner follows the new setting at once.
  if (fill == fill_) return;
  fill_ = fill;
  flakyShows_.clear();
  log::line(std::string("Ads: house network fill is ") + adFillName(fill));
  syncScreen();
}

// Leaves the initialised state and the banner request alone, so when the network comes back the
// banner returns without another initialise or showBanner.
void AdsService::setOffline(bool offline) {
  offline_ = offline;
  syncScreen();
}

// Covers the kinds that are requested by placement. The banner is not an AdKind, so bannerShown
// makes its own test of the fill; a new AdFill value has to be handled in both.
bool AdsService::fills(AdKind kind) const {
  if (offline_) return false;
  switch (fill_) {
    case AdFill::All:
    case AdFill::Flaky:
      return true;
    case AdFill::None:
      return false;
    case AdFill::RewardedOnly:
      return kind == AdKind::Rewarded;
  }
  return false;
}

// Shared by the public ready checks and the show calls, so both give the same answer. It does not
// advance the flaky count, which lets the game ask as often as it likes.
bool AdsService::ready(AdKind kind, std::string_view placement) const {
  if (!initialised_ || placement.empty() || !fills(kind)) return false;
  // Showing one now must display it: a full-screen ad cannot go over another one.
  if (kind != AdKind::Native && fullScreen_) return false;
  // The native card has its own slot: it can be up together with a full-screen ad, but not with a
  // second native card.
  if (kind == AdKind::Native && native_) return false;
  return true;
}

// The count goes up before the test, so show 1 gives 1 % 2 = 1 and plays, and show 2 gives 0 and
// fails. Call it once per show and only after the other checks, or refused shows would shift the
// pattern.
bool AdsService::flakyFails(AdKind kind) {
  if (fill_ != AdFill::Flaky) return false;
  uint64_t n = ++flakyShows_[kind];
  return n % 2 == 0;
}

// One counter serves all the kinds, so an interstitial followed by a native card shows creatives 0
// and 1. With five ads, the sixth show is back at 0.
std::size_t AdsService::nextCreative() { return creativeCounter_++ % houseAds().size(); }

// Calls run in the order they were queued, which is what makes a listener hear of a start before a
// click and a click before the close.
void AdsService::queue(std::string what, std::function<void()> call) {
  pending_.push_back({std::move(what), std::move(call)});
}

// Queues one listener callback of a request. The listener bound to the request is checked again
// when the callback is delivered; when it is gone and `current` is given, the listener registered
// at that moment gets it; a callback with no live listener costs only a log line.
template <class L>
void AdsService::deliver(const Binding<L>& to, const char* what, const std::string& placement,
                         void (L::*callback)(const std::string&), const Binding<L>* current) {
  // The binding and the placement are copied, because the caller may clear the request right after
  // this. `current` stays a pointer on purpose: it is read at delivery, so it must point to a
  // member of the service and not to a local.
  queue(what, [b = to, p = placement, w = std::string(what), callback, current] {
    L* l = b.live();
    if (!l && current) l = current->live();
    if (l) {
      (l->*callback)(p);
    } else {
      log::line("Ads: " + w + " for " + inQuotes(p) + " dropped: no listener");
    }
  });
}

// ---------------------------------------------------------------- initialisation and banner

void AdsService::initialise(std::function<void()> onSuccess, std::function<void(const std::string&)> onFailure) {
  if (offline_) {
    log::line("Ads: initialising the house network failed: offline");
    queue("initialisation failure", [f = std::move(onFailure)] {
      if (f) f("house network offline");
    });
    return;
  }
  if (initialised_ || initialising_) log::line("Ads: initialise called again");
  initialising_ = true;
  // The service counts as initialised only when this queued call runs. A rewarded video asked for
  // in between still gets the not-initialised error. A repeated initialise queues its own success
  // callback as well.
  queue("initialisation success", [this, f = std::move(onSuccess)] {
    initialising_ = false;
    if (!initialised_) log::line("Ads: house network ready");
    initialised_ = true;
    // A banner requested before initialisation can appear from this point on.
    syncScreen();
    if (f) f();
  });
}

void AdsService::showBanner(BannerPosition /*position*/) {
  // The rotation clock starts with the first request only, so asking again while the banner is
  // requested does not jump back to the first creative. Hiding it and showing it again does
  // restart the clock.
  if (!bannerRequested_) bannerShownAt_ = engine_.time().unscaledTime;
  bannerRequested_ = true;
  if (fill_ == AdFill::None || fill_ == AdFill::RewardedOnly || offline_) {
    log::line("Ads: banner requested; the house network has no banner fill");
  }
  syncScreen();
}

void AdsService::hideBanner() {
  bannerRequested_ = false;
  syncScreen();
}

bool AdsService::bannerShown() const {
  return bannerRequested_ && initialised_ && !offline_ && (fill_ == AdFill::All || fill_ == AdFill::Flaky);
}

std::size_t AdsService::bannerCreative() const {
  double on = engine_.time().unscaledTime - bannerShownAt_;
  if (on < 0) on = 0;
  // Starts at the end of the list, so the first banner differs from the first card shown.
  const std::size_t n = houseAds().size();
  // With five ads the index is 4 at 0 s, (4 + 1) % 5 = 0 at 20 s and (4 + 2) % 5 = 1 at 45 s. It
  // is derived from the clock, so there is no rotation state to update.
  return (n - 1 + static_cast<std::size_t>(on / kBannerRotateSeconds)) % n;
}

// ---------------------------------------------------------------- listeners

void AdsService::setInterstitialListener(InterstitialListener* listener) {
  // The game keeps ownership here. A null listener gets an empty token, which counts as expired,
  // so live() returns null for it.
  interListener_ = {listener, listener ? listener->listenerLife() : std::weak_ptr<char>{}, nullptr};
}

void AdsService::adoptInterstitialListener(std::unique_ptr<InterstitialListener> listener) {
  // Shared ownership, because requests and queued callbacks hold copies of the binding: an adopted
  // listener that has been replaced lives on until the last of them is gone.
  std::shared_ptr<InterstitialListener> owned(std::move(listener));
  interListener_ = {owned.get(), owned ? owned->listenerLife() : std::weak_ptr<char>{}, owned};
}

void AdsService::setRewardedVideoListener(RewardedVideoListener* listener) {
  rewardedListener_ = {listener, listener ? listener->listenerLife() : std::weak_ptr<char>{}, nullptr};
}

void AdsService::adoptRewardedVideoListener(std::unique_ptr<RewardedVideoListener> listener) {
  std::shared_ptr<RewardedVideoListener> owned(std::move(listener));
  rewardedListener_ = {owned.get(), owned ? owned->listenerLife() : std::weak_ptr<char>{}, owned};
}

void AdsService::setNativeAdListener(NativeAdListener* listener) {
  nativeListener_ = {listener, listener ? listener->listenerLife() : std::weak_ptr<char>{}, nullptr};
}

void AdsService::adoptNativeAdListener(std::unique_ptr<NativeAdListener> listener) {
  std::shared_ptr<NativeAdListener> owned(std::move(listener));
  nativeListener_ = {owned.get(), owned ? owned->listenerLife() : std::weak_ptr<char>{}, owned};
}

// ---------------------------------------------------------------- interstitial

bool AdsService::isInterstitialReady(std::string_view placement) const {
  return ready(AdKind::Interstitial, placement);
}

void AdsService::showInterstitial(std::string_view placement) {
  if (!ready(AdKind::Interstitial, placement)) {
    log::line("Ads: no interstitial ready for " + inQuotes(placement) + "; nothing shown");
    return;
  }
  // Comes after the readiness check, so a show refused there does not use up a turn of the
  // alternation.
  if (flakyFails(AdKind::Interstitial)) {
    log::line("Ads: interstitial " + inQuotes(placement) + " could not be loaded; nothing shown");
    return;
  }
  Request r;
  r.id = nextRequestId_++;
  // This copy ties the request to the present listener; registering another one later does not
  // redirect its callbacks.
  r.inter = interListener_;
  fullScreenRequest_ = std::move(r);
  AdOnScreen ad;
  ad.kind = AdKind::Interstitial;
  ad.placement = std::string(placement);
  ad.creative = nextCreative();
  // An interstitial can be closed from the start, so the automatic close counts from the moment it
  // is shown.
  ad.closable = true;
  fullScreen_ = ad;
  fullScreenShownAt_ = engine_.time().unscaledTime;
  closableAt_ = fullScreenShownAt_;
  log::line("Ads: interstitial " + inQuotes(placement) + " shown: " + houseAds()[ad.creative].title);
  syncScreen();
  deliver(fullScreenRequest_.inter, "interstitial shown", ad.placement, &InterstitialListener::onInterstitialShown);
}

// ---------------------------------------------------------------- rewarded video

bool AdsService::isRewardedVideoReady(std::string_view placement) const {
  return ready(AdKind::Rewarded, placement);
}

void AdsService::rewardedError(const Binding<RewardedVideoListener>& to, const std::string& placement, int code,
                               const std::string& message) {
  log::line("Ads: rewarded video " + inQuotes(placement) + " failed (" + std::to_string(code) + "): " + message);
  // Queued by hand because this callback also takes a code and a message, which deliver cannot
  // pass. The fallback is the same: the listener registered at delivery steps in when the bound
  // one is gone.
  queue("rewarded video playback error", [this, b = to, placement, code, message] {
    RewardedVideoListener* l = b.live();
    if (!l) l = rewardedListener_.live();
    if (l) {
      l->onRewardedVideoPlaybackError(placement, code, message);
    } else {
      log::line("Ads: rewarded video playback error for " + inQuotes(placement) + " dropped: no listener");
    }
  });
}

void AdsService::showRewardedVideo(std::string_view placementView) {
  std::string placement(placementView);
  AdOutcome outcome = AdOutcome::Complete;
  bool scripted = false;
  // Only looks at the front entry. If one of the checks below refuses the show, the outcome stays
  // in the queue for a later one.
  if (!scripted_.empty()) {
    outcome = scripted_.front();
    scripted = true;
  }
  // The order of these checks decides the code reported when several apply: an uninitialised
  // service is reported before a busy screen, and that before missing fill.
  if (!initialised_) {
    rewardedError(rewardedListener_, placement, ad_error::kNotInitialised, "the ad service is not initialised");
    return;
  }
  if (fullScreen_) {
    rewardedError(rewardedListener_, placement, ad_error::kBusy, "another ad is on screen");
    return;
  }
  if (placement.empty() || !fills(AdKind::Rewarded)) {
    rewardedError(rewardedListener_, placement, ad_error::kNoFill, "no video available");
    return;
  }
  // A scripted outcome is used up by the show it applies to, and takes the place of the flaky
  // alternation for that show.
  if (scripted) {
    scripted_.pop_front();
  } else if (flakyFails(AdKind::Rewarded)) {
    outcome = AdOutcome::Error;
  }
  if (outcome == AdOutcome::Error) {
    rewardedError(rewardedListener_, placement, ad_error::kPlayback, "the video could not be played");
    return;
  }
  Request r;
  r.id = nextRequestId_++;
  r.outcome = outcome;
  r.rewarded = rewardedListener_;
  fullScreenRequest_ = std::move(r);
  // `closable` keeps its default of false, so there is no close button until advance() marks the
  // video completed.
  AdOnScreen ad;
  ad.kind = AdKind::Rewarded;
  ad.placement = placement;
  ad.creative = nextCreative();
  fullScreen_ = ad;
  fullScreenShownAt_ = engine_.time().unscaledTime;
  log::line("Ads: rewarded video " + inQuotes(placement) + " started: " + houseAds()[ad.creative].title);
  syncScreen();
  deliver(fullScreenRequest_.rewarded, "rewarded video started", placement, &RewardedVideoListener::onRewardedVideoStarted,
          &rewardedListener_);
}

// ---------------------------------------------------------------- native ad

bool AdsService::isNativeAdReady(std::string_view placement) const {
  return ready(AdKind::Native, placement);
}

void AdsService::showNativeAd(std::string_view placement, NativeAdPosition /*position*/, float spacing) {
  if (!ready(AdKind::Native, placement)) {
    log::line("Ads: no native ad ready for " + inQuotes(placement) + "; nothing shown");
    return;
  }
  if (flakyFails(AdKind::Native)) {
    log::line("Ads: native ad " + inQuotes(placement) + " could not be loaded; nothing shown");
    return;
  }
  Request r;
  r.id = nextRequestId_++;
  r.native = nativeListener_;
  nativeRequest_ = std::move(r);
  AdOnScreen ad;
  ad.kind = AdKind::Native;
  ad.placement = std::string(placement);
  ad.creative = nextCreative();
  native_ = ad;
  nativeShownAt_ = engine_.time().unscaledTime;
  // A negative spacing is treated as 0.
  nativeSpacing_ = spacing < 0 ? 0 : spacing;
  log::line("Ads: native ad " + inQuotes(placement) + " shown: " + houseAds()[ad.creative].title);
  syncScreen();
  deliver(nativeRequest_.native, "native ad shown", ad.placement, &NativeAdListener::onNativeAdShown);
}

void AdsService::closeNativeAd(std::string_view placement) {
  if (!native_ || native_->placement != placement) return;
  log::line("Ads: native ad " + inQuotes(placement) + " closed");
  // The dismissal must be queued before the reset below, since it reads the placement and the
  // listener from the state being cleared.
  deliver(nativeRequest_.native, "native ad dismissed", native_->placement, &NativeAdListener::onNativeAdDismissed);
  native_.reset();
  nativeRequest_ = {};
  syncScreen();
}

// ---------------------------------------------------------------- analytics

void AdsService::logEvent(std::string_view name, const std::map<std::string, std::string>& fields) {
  if (name.empty()) {
    log::line("Analytics: an event without a name was dropped");
    return;
  }
  // Needs neither initialisation nor a connection, and is stamped with real time, which a paused
  // game does not stop.
  analytics_.append(name, fields, engine_.time().unscaledTime);
}

// ---------------------------------------------------------------- the player's side

void AdsService::closeFullScreen(const char* why) {
  if (!fullScreen_) return;
  // Copied because the ad that owns the string is reset further down. The request is likewise
  // cleared only after its last callback has been queued.
  const std::string placement = fullScreen_->placement;
  log::line(std::string("Ads: ") + kindName(fullScreen_->kind) + " " + inQuotes(placement) + " closed (" + why + ")");
  if (fullScreen_->kind == AdKind::Interstitial) {
    deliver(fullScreenRequest_.inter, "interstitial dismissed", placement, &InterstitialListener::onInterstitialDismissed);
  } else {
    deliver(fullScreenRequest_.rewarded, "rewarded video closed", placement, &RewardedVideoListener::onRewardedVideoClosed,
            &rewardedListener_);
  }
  fullScreen_.reset();
  fullScreenRequest_ = {};
  syncScreen();
}

void AdsService::pressClose() {
  if (!fullScreen_ || !fullScreen_->closable) {
    log::line("Ads: close pressed with no close button showing; ignored");
    return;
  }
  closeFullScreen("close button");
}

void AdsService::pressBanner() {
  if (!bannerShown()) return;
  log::line("Ads: banner clicked: " + houseAds()[bannerCreative()].title);
  houseAdTapped(bannerCreative());
}

void AdsService::houseAdTapped(std::size_t creative) {
  if (!houseAdHandler_) return;
  // Carries the index rather than the ad, and tests the handler again on delivery, because it may
  // have been cleared in the meantime.
  queue("house ad tapped", [this, creative] {
    if (houseAdHandler_) houseAdHandler_(houseAds()[creative]);
  });
}

// A tap does not close the ad. The listener's click is queued before the house-ad handler's call,
// so the listener hears of it first.
void AdsService::pressCard(bool native) {
  if (native) {
    if (!native_) return;
    log::line("Ads: native ad " + inQuotes(native_->placement) + " clicked: " + houseAds()[native_->creative].title);
    deliver(nativeRequest_.native, "native ad clicked", native_->placement, &NativeAdListener::onNativeAdClicked);
    houseAdTapped(native_->creative);
    return;
  }
  if (!fullScreen_) return;
  log::line(std::string("Ads: ") + kindName(fullScreen_->kind) + " " + inQuotes(fullScreen_->placement) +
            " clicked: " + houseAds()[fullScreen_->creative].title);
  if (fullScreen_->kind == AdKind::Interstitial) {
    deliver(fullScreenRequest_.inter, "interstitial clicked", fullScreen_->placement, &InterstitialListener::onInterstitialClicked);
  } else {
    deliver(fullScreenRequest_.rewarded, "rewarded video clicked", fullScreen_->placement, &RewardedVideoListener::onRewardedVideoClicked,
            &rewardedListener_);
  }
  houseAdTapped(fullScreen_->creative);
}

// ---------------------------------------------------------------- frame

void AdsService::advance(float /*dt*/) {
  // Ads play in real time: a slowed or paused game does not stretch a video.
  const double now = engine_.time().unscaledTime;
  // Taken from the start time rather than summed per frame, so no error builds up.
  if (native_) native_->seconds = now - nativeShownAt_;
  if (fullScreen_) {
    AdOnScreen& ad = *fullScreen_;
    ad.seconds = now - fullScreenShownAt_;
    if (ad.kind == AdKind::Rewarded && !ad.completed) {
      // Tested before completion, so a long frame that jumps from 2 s to 6 s still ends as closed
      // early at the 2.5 s mark, without a completed callback.
      if (fullScreenRequest_.outcome == AdOutcome::CloseEarly && ad.seconds + kEps >= kRewardedPlaySeconds / 2) {
        // This resets fullScreen_, which `ad` refers to, so `ad` must not be used afterwards.
        closeFullScreen("left before the end");
      } else if (ad.seconds + kEps >= kRewardedPlaySeconds) {
        ad.completed = true;
        ad.closable = true;
        closableAt_ = now;
        log::line("Ads: rewarded video " + inQuotes(ad.placement) + " completed");
        deliver(fullScreenRequest_.rewarded, "rewarded video completed", ad.placement, &RewardedVideoListener::onRewardedVideoCompleted,
                &rewardedListener_);
      }
    }
    // Tests fullScreen_ again because the early close above may have emptied it. With an automatic
    // close of 2 s, a video that completes at 5 s closes at about 7 s.
    if (fullScreen_ && fullScreen_->closable && autoCloseSeconds_ > 0 && now - closableAt_ + kEps >= autoCloseSeconds_) {
      closeFullScreen("closed by itself");
    }
  }

  syncScreen();

  // Callbacks queued by these callbacks wait for the next frame.
  std::vector<Pending> due;
  // The swap also keeps the loop off the vector that the calls append to; growing it during the
  // loop would invalidate the iterators.
  due.swap(pending_);
  for (auto& p : due) p.call();
}

}  // namespace outwit
