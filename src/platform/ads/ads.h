#pragma once
// The advertising and analytics service, with our own house-ad network behind it.
//
// One instance per engine: `engine.facility<AdsService>()`. The game uses it the way it would use
// any ad SDK:
//
//   ads.initialise([] {}, [](const std::string&) {});
//   ads.showBanner(BannerPosition::BottomCenter);
//   if (ads.isRewardedVideoReady("hinta")) ads.showRewardedVideo("hinta");
//   ads.logEvent("levelup", {{"oldLevel", "7"}, {"newLevel", "8"}});
//
// Every call returns at once. Every callback (initialisation result and all listener callbacks)
// reaches the game on the main thread in a later step of the frame (the service's advance hook),
// never from inside the call that caused it.
//
// Listeners. Registering a listener replaces the previous one. A request (a shown interstitial,
// rewarded video or native ad) reports to the listener that was registered when it was shown, for
// its whole life. When that listener has been destroyed (a scene reload takes its component away),
// a rewarded video reports to the listener registered when the callback arrives instead (the
// reload's new listener pays out what the viewer watched; each callback is still delivered once);
// the later callbacks of an interstitial or native ad go nowhere. Each dropped callback writes a
// log line; a request shown with no listener registered is treated the same way. A destroyed listener is never called:
// every listener carries a life token that ends with it, and a listener that is a component is also
// skipped once the engine has marked it destroyed.
//
// The house network. Which kinds of placement are filled is a setting (AdFill). Any non-empty
// placement name is served. A rewarded video plays for kRewardedPlaySeconds of real time, reports
// completed, then shows its close button; closing it reports closed. Tests and replays script
// other outcomes with scriptNextRewarded(). Flaky fill is deterministic: every placement reports
// ready, and shows of each kind alternate between filling and failing, starting with a fill (the
// 1st, 3rd, 5th ... show of a kind plays, the 2nd, 4th ... fails). A failed rewarded show reports a
// playback error; a failed interstitial or native show displays nothing (those listeners have no
// error callback) and is logged.
//
// What is on screen (full-screen card, native card, banner strip) is exposed for drawing and
// tests; the close button is pressed through pressClose() or the "AdCloseButton" object.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/analytics.h"
#include "platform/core/engine.h"

namespace outwit {

class AdScreen;

// Which placements the house network fills.
enum class AdFill {
  All,           // every kind: banner, interstitial, rewarded video, native ad
  None,          // nothing at all
  RewardedOnly,  // rewarded videos only
  Flaky,         // every kind reports ready; shows alternate fill / fail (see above)
};

// "all", "none", "rewarded-only", "flaky". Returns false (and leaves `out` alone) otherwise.
bool parseAdFill(std::string_view text, AdFill& out);
const char* adFillName(AdFill fill);

enum class BannerPosition { BottomCenter };
enum class NativeAdPosition { TopCenter };

// Every listener carries a token that ends with it, so the service can tell a live listener from
// a destroyed one without being told.
class AdListenerLife {
 public:
  AdListenerLife() : life_(std::make_shared<char>(0)) {}
  AdListenerLife(const AdListenerLife&) : life_(std::make_shared<char>(0)) {}
  AdListenerLife& operator=(const AdListenerLife&) { return *this; }
  std::weak_ptr<char> listenerLife() const { return life_; }

 protected:
  ~AdListenerLife() = default;

 private:
  std::shared_ptr<char> life_;
};

class InterstitialListener : public AdListenerLife {
 public:
  virtual ~InterstitialListener() = default;
  virtual void onInterstitialShown(const std::string& placement) = 0;
  virtual void onInterstitialClicked(const std::string& placement) = 0;
  virtual void onInterstitialDismissed(const std::string& placement) = 0;
};

class RewardedVideoListener : public AdListenerLife {
 public:
  virtual ~RewardedVideoListener() = default;
  virtual void onRewardedVideoStarted(const std::string& placement) = 0;
  virtual void onRewardedVideoPlaybackError(const std::string& placement, int code, const std::string& message) = 0;
  virtual void onRewardedVideoClicked(const std::string& placement) = 0;
  virtual void onRewardedVideoClosed(const std::string& placement) = 0;
  virtual void onRewardedVideoCompleted(const std::string& placement) = 0;
};

class NativeAdListener : public AdListenerLife {
 public:
  virtual ~NativeAdListener() = default;
  virtual void onNativeAdShown(const std::string& placement) = 0;
  virtual void onNativeAdDismissed(const std::string& placement) = 0;
  virtual void onNativeAdClicked(const std::string& placement) = 0;
};

// How the next rewarded video ends.
enum class AdOutcome {
  Complete,    // plays to the end (completed), then waits for its close button (closed)
  Error,       // fails to play: only a playback error
  CloseEarly,  // the viewer leaves halfway: closed, never completed
};

// Error codes of the rewarded-video playback error callback.
namespace ad_error {
inline constexpr int kNoFill = 1;          // nothing to show for this placement
inline constexpr int kBusy = 2;            // another full-screen ad is on screen
inline constexpr int kPlayback = 3;        // the video could not be played
inline constexpr int kNotInitialised = 4;  // initialise() has not succeeded yet
}  // namespace ad_error

// One of the game's own modes, advertised by the house network.
struct HouseAd {
  std::string title;     // "Gem Smash"
  std::string tagline;   // "Tap the gems before they fade!"
  std::string emoji;     // picture of the card
  std::string action;    // call to action on the button
  uint32_t accent = 0;   // 0xRRGGBB of the card's theme
  std::string mode{};    // the --mode name of the advertised mode ("arcade")
};
const std::vector<HouseAd>& houseAds();

enum class AdKind { Interstitial, Rewarded, Native };

// A full-screen ad or the native card as it is on screen right now.
struct AdOnScreen {
  AdKind kind = AdKind::Interstitial;
  std::string placement;
  std::size_t creative = 0;   // index into houseAds()
  double seconds = 0;         // real seconds on screen
  bool completed = false;     // rewarded: played to the end
  bool closable = false;      // the close button is showing
  // Rewarded: real seconds of video left (0 once completed).
  double remaining() const;
};

class AdsService : public Facility {
 public:
  // Real seconds a rewarded video plays before it reports completed.
  static constexpr double kRewardedPlaySeconds = 5.0;
  // Height of the banner strip at the bottom of the 1080 x 1920 logical screen; the game's layout
  // leaves this much room when a banner is up.
  static constexpr float kBannerHeight = 150.0f;
  // Height of the native card at the top (its top edge is `spacing` below the screen's top).
  static constexpr float kNativeHeight = 300.0f;
  // Name of the close button object of full-screen ads (replays: `press AdCloseButton`).
  static constexpr const char* kCloseButtonName = "AdCloseButton";

  explicit AdsService(Engine& engine);
  ~AdsService() override;
  AdsService(const AdsService&) = delete;
  AdsService& operator=(const AdsService&) = delete;

  // ---------------------------------------------------------------- settings (host and tests)
  void setFill(AdFill fill);
  AdFill fill() const { return fill_; }
  // When offline, initialise() fails and nothing is ever ready (analytics still go to the file).
  void setOffline(bool offline);
  bool offline() const { return offline_; }
  // Where analytics.jsonl goes. Without a directory events are only kept in memory.
  void setDataDirectory(const std::filesystem::path& dir) { analytics_.setDirectory(dir); }
  // Real seconds after which a closable full-screen ad closes itself; 0 (the default) waits for
  // the close button. For unattended runs (the autoplay demo).
  void setAutoCloseSeconds(double s) { autoCloseSeconds_ = s < 0 ? 0 : s; }
  // Outcomes for the next rewarded videos shown, in order; overrides the fill setting's outcome.
  void scriptNextRewarded(AdOutcome outcome) { scripted_.push_back(outcome); }
  AnalyticsLog& analytics() { return analytics_; }
  const AnalyticsLog& analytics() const { return analytics_; }

  // ---------------------------------------------------------------- the SDK
  void initialise(std::function<void()> onSuccess, std::function<void(const std::string&)> onFailure);
  bool initialised() const { return initialised_; }

  void showBanner(BannerPosition position = BannerPosition::BottomCenter);
  void hideBanner();

  void setInterstitialListener(InterstitialListener* listener);
  // The service keeps this listener alive until another one replaces it (listeners that are plain
  // objects, created once at start-up).
  void adoptInterstitialListener(std::unique_ptr<InterstitialListener> listener);
  bool isInterstitialReady(std::string_view placement) const;
  void showInterstitial(std::string_view placement);

  void setRewardedVideoListener(RewardedVideoListener* listener);
  void adoptRewardedVideoListener(std::unique_ptr<RewardedVideoListener> listener);
  bool isRewardedVideoReady(std::string_view placement) const;
  void showRewardedVideo(std::string_view placement);

  void setNativeAdListener(NativeAdListener* listener);
  void adoptNativeAdListener(std::unique_ptr<NativeAdListener> listener);
  bool isNativeAdReady(std::string_view placement) const;
  void showNativeAd(std::string_view placement, NativeAdPosition position, float spacing);
  // Removes the native ad of this placement if it is shown; harmless otherwise.
  void closeNativeAd(std::string_view placement);

  // Fire and forget: appended to analytics.jsonl; a failure is logged once and never thrown.
  void logEvent(std::string_view name, const std::map<std::string, std::string>& fields);

  // ---------------------------------------------------------------- the player's side
  // The close button of the full-screen ad; ignored while no close button is showing.
  void pressClose();
  // A tap on the card of the full-screen ad (or, with `native`, on the native card).
  void pressCard(bool native = false);
  // A tap on the banner: logged, and handed to the house-ad handler like a card tap.
  void pressBanner();
  // What a tap on a house ad (card, native card or banner) leads to: the game opens the advertised
  // mode, or says it is coming. Called on the main thread in a later step of the frame, with the
  // creative tapped; without a handler a tap is only logged.
  void setHouseAdHandler(std::function<void(const HouseAd&)> handler) { houseAdHandler_ = std::move(handler); }

  // ---------------------------------------------------------------- what is on screen
  bool bannerShown() const;
  const std::optional<AdOnScreen>& fullScreen() const { return fullScreen_; }
  const std::optional<AdOnScreen>& nativeCard() const { return native_; }
  float nativeSpacing() const { return nativeSpacing_; }
  // True while a full-screen ad covers the game (the game underneath gets no pointer input).
  bool coversScreen() const { return fullScreen_.has_value(); }
  // The creative the banner shows now (it rotates every kBannerRotateSeconds).
  std::size_t bannerCreative() const;
  static constexpr double kBannerRotateSeconds = 20.0;

  // Frame hook: moves the ads on screen along and delivers the queued callbacks.
  void advance(float dt) override;
  int facilityOrder() const override { return 50; }

 private:
  template <class L>
  struct Binding {
    L* ptr = nullptr;
    std::weak_ptr<char> life;
    std::shared_ptr<L> owned;  // set for adopted listeners
    // The listener if it is still alive, else null.
    L* live() const;
  };

  struct Request {
    uint64_t id = 0;
    AdOutcome outcome = AdOutcome::Complete;
    Binding<InterstitialListener> inter;
    Binding<RewardedVideoListener> rewarded;
    Binding<NativeAdListener> native;
  };

  bool fills(AdKind kind) const;
  bool ready(AdKind kind, std::string_view placement) const;
  // Flaky fill: does the next show of this kind fail? Advances the alternation.
  bool flakyFails(AdKind kind);
  std::size_t nextCreative();
  void queue(std::string what, std::function<void()> call);
  template <class L>
  void deliver(const Binding<L>& to, const char* what, const std::string& placement,
               void (L::*callback)(const std::string&), const Binding<L>* current = nullptr);
  void rewardedError(const Binding<RewardedVideoListener>& to, const std::string& placement, int code,
                     const std::string& message);
  void closeFullScreen(const char* why);
  // Brings the widgets and overlays in line with what is shown (made on first need).
  void syncScreen();

  Engine& engine_;
  AdFill fill_ = AdFill::All;
  bool offline_ = false;
  bool initialised_ = false;
  bool initialising_ = false;
  double autoCloseSeconds_ = 0;
  std::deque<AdOutcome> scripted_;
  std::map<AdKind, uint64_t> flakyShows_;
  std::size_t creativeCounter_ = 0;

  std::function<void(const HouseAd&)> houseAdHandler_;
  void houseAdTapped(std::size_t creative);
  Binding<InterstitialListener> interListener_;
  Binding<RewardedVideoListener> rewardedListener_;
  Binding<NativeAdListener> nativeListener_;

  bool bannerRequested_ = false;
  double bannerShownAt_ = 0;
  std::optional<AdOnScreen> fullScreen_;
  Request fullScreenRequest_;
  std::optional<AdOnScreen> native_;
  Request nativeRequest_;
  float nativeSpacing_ = 0;
  double fullScreenShownAt_ = 0;
  double closableAt_ = 0;
  double nativeShownAt_ = 0;
  uint64_t nextRequestId_ = 1;

  struct Pending {
    std::string what;
    std::function<void()> call;
  };
  std::vector<Pending> pending_;
  AnalyticsLog analytics_;
  std::unique_ptr<AdScreen> screen_;
};

}  // namespace outwit
