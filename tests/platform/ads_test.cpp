// Advertising and analytics service with the house-ad network: readiness by fill setting, the
// rewarded-video, interstitial and native flows and their timing, delivery of callbacks on the
// main thread, listener lifetime, and the analytics JSON lines.
#include <SDL.h>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/ads/ad_screen.h"
#include "platform/ads/ads.h"
#include "platform/core/class_state.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/headless/host.h"
#include "platform/headless/offscreen.h"
#include "platform/render/showcase.h"
#include "platform/ui/widgets.h"

using namespace outwit;

namespace {

// Set around calls into the service, so a listener can tell whether it is called from inside one.
bool gInsideServiceCall = false;

// Every callback a listener received, as "who:callback:placement", in order, for every listener of
// a test (so callbacks into listeners that are already gone would still show up here).
std::vector<std::string>& received() {
  // A function-local static is built on first use and outlives every recorder, so entries stay
  // readable after their listener is destroyed. It also outlives each test, which is why SetUp()
  // clears it.
  static std::vector<std::string> r;
  return r;
}

// Builds entries such as "r:started:hinta". The flag check is a non-fatal expectation, so a
// callback that arrives too early fails the test but is still recorded, and the later comparison
// of the whole list shows where it came.
void note(const std::string& who, const std::string& what, const std::string& placement) {
  EXPECT_FALSE(gInsideServiceCall) << what << " was delivered from inside a call into the service";
  received().push_back(who + ":" + what + ":" + placement);
}

// `who` prefixes every entry, so a test with two recorders can tell which of them a callback
// reached.
struct RewardedRecorder : RewardedVideoListener {
  std::string who;
  explicit RewardedRecorder(std::string w = "r") : who(std::move(w)) {}
  void onRewardedVideoStarted(const std::string& p) override { note(who, "started", p); }
  void onRewardedVideoPlaybackError(const std::string& p, int code, const std::string& message) override {
    // The code is joined to the word without a separator, giving entries such as "r:error3:hintb",
    // so comparing received() also checks which error it was. The message text is kept apart in
    // lastMessage, so tests need not depend on its wording.
    note(who, "error" + std::to_string(code), p);
    lastMessage = message;
  }
  void onRewardedVideoClicked(const std::string& p) override { note(who, "clicked", p); }
  void onRewardedVideoClosed(const std::string& p) override { note(who, "closed", p); }
  void onRewardedVideoCompleted(const std::string& p) override { note(who, "completed", p); }
  std::string lastMessage;
};

struct InterRecorder : InterstitialListener {
  void onInterstitialShown(const std::string& p) override { note("i", "shown", p); }
  void onInterstitialClicked(const std::string& p) override { note("i", "clicked", p); }
  void onInterstitialDismissed(const std::string& p) override { note("i", "dismissed", p); }
};

struct NativeRecorder : NativeAdListener {
  void onNativeAdShown(const std::string& p) override { note("n", "shown", p); }
  void onNativeAdDismissed(const std::string& p) override { note("n", "dismissed", p); }
  void onNativeAdClicked(const std::string& p) override { note("n", "clicked", p); }
};

// A rewarded listener that lives in a scene, like the game's own: it registers itself on first
// activation and goes away with its scene.
struct SceneRewardListener : Component, RewardedVideoListener {
  // The counter runs on across scenes and tests in the same process. A test that expects the names
  // "scene1" and "scene2" therefore sets it to 0 before the first listener is made.
  static inline int made = 0;
  // The increment comes before the conversion, so with `made` at 0 the first instance is "scene1"
  // and the one built by a reload is "scene2".
  std::string who = "scene" + std::to_string(++made);
  // Registration waits for the first activation, not the constructor, so tests run a frame after
  // creating the object and before showing a video.
  void onFirstActive() override { engine().facility<AdsService>().setRewardedVideoListener(this); }
  void onRewardedVideoStarted(const std::string& p) override { note(who, "started", p); }
  void onRewardedVideoPlaybackError(const std::string& p, int, const std::string&) override { note(who, "error", p); }
  void onRewardedVideoClicked(const std::string& p) override { note(who, "clicked", p); }
  void onRewardedVideoClosed(const std::string& p) override { note(who, "closed", p); }
  void onRewardedVideoCompleted(const std::string& p) override { note(who, "completed", p); }
};

// googletest builds a new fixture for each test, so the engine, host and service start fresh. The
// recorded callbacks, the log and the class state are shared by the whole process and have to be
// reset in SetUp(); a fixture that overrides SetUp() must call this one first.
class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    received().clear();
    log::clear();
    class_state::resetAll();
  }

  // Initialises the service and lets the success callback arrive.
  void initialise() {
    // The callback writes to this local by reference, which works because host.frame() delivers it
    // before the function returns. The ASSERT leaves just this helper when it fails, not the
    // calling test.
    bool ok = false;
    ads.initialise([&] { ok = true; }, [](const std::string&) {});
    host.frame();
    ASSERT_TRUE(ok);
  }

  // The flag is up just for the length of the call, so note() reports any callback that the
  // service makes synchronously. Tests that call ads.showRewardedVideo() directly do without this
  // check.
  void showRewarded(const std::string& placement) {
    gInsideServiceCall = true;
    ads.showRewardedVideo(placement);
    gInsideServiceCall = false;
  }

  // Frames that `s` real seconds take.
  static int framesFor(double s) { return static_cast<int>(s * HeadlessHost::kFramesPerSecond + 0.5); }

  // The order of these members matters: the host and the service reference are both initialised
  // from the engine, so it has to be declared first. Members are destroyed in reverse, so the host
  // goes before the engine it refers to.
  Engine engine;
  HeadlessHost host{engine};
  AdsService& ads = engine.facility<AdsService>();
};

using Calls = std::vector<std::string>;

// "YYYY-MM-DDTHH:MM:SS.mmmZ"
bool looksLikeIsoUtc(const std::string& t) {
  // In the pattern 'd' stands for any digit and every other character for itself. Only the form is
  // checked: a month of 99 would pass.
  const std::string shape = "dddd-dd-ddTdd:dd:dd.dddZ";
  if (t.size() != shape.size()) return false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    // std::isdigit is undefined for negative values other than EOF, and a plain char may be
    // negative, hence the cast to unsigned char.
    if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(t[i])) : t[i] != shape[i]) return false;
  }
  return true;
}

// ---------------------------------------------------------------- settings and readiness

TEST(AdFillTest, ParsesTheFourSettingsAndRejectsAnythingElse) {
  struct Case {
    const char* text;
    bool ok;
    AdFill expect;
  };
  const Case cases[] = {
      {"all", true, AdFill::All},          {"none", true, AdFill::None},
      {"rewarded-only", true, AdFill::RewardedOnly}, {"flaky", true, AdFill::Flaky},
      {"All", false, AdFill::Flaky},       {"", false, AdFill::Flaky},
      {"rewarded_only", false, AdFill::Flaky}, {"all ", false, AdFill::Flaky},
  };
  for (const auto& c : cases) {
    // The value starts as Flaky, and Flaky is also what the table expects for each rejected text.
    // The one comparison below thus covers both a parsed value and a value left untouched.
    AdFill f = AdFill::Flaky;
    EXPECT_EQ(parseAdFill(c.text, f), c.ok) << c.text;
    EXPECT_EQ(f, c.expect) << "'" << c.text << "' must leave the value alone when rejected";
    // The name is compared for accepted texts only, since a rejected one leaves Flaky behind,
    // whose name would not match the text.
    if (c.ok) {
      EXPECT_STREQ(adFillName(f), c.text);
    }
  }
}

TEST_F(AdsTest, ReadinessFollowsTheFillSetting) {
  struct Case {
    AdFill fill;
    bool rewarded, interstitial, native, banner;
  };
  const Case cases[] = {
      {AdFill::All, true, true, true, true},
      {AdFill::None, false, false, false, false},
      {AdFill::RewardedOnly, true, false, false, false},
      {AdFill::Flaky, true, true, true, true},
  };
  initialise();
  // The banner is asked for once, before the loop. Its visibility then has to follow setFill()
  // alone: gone in the None row and back in the Flaky row without a second request.
  ads.showBanner(BannerPosition::BottomCenter);
  for (const auto& c : cases) {
    ads.setFill(c.fill);
    SCOPED_TRACE(adFillName(c.fill));
    for (const char* p : {"hinta", "hintb", "skip", "plusone"}) EXPECT_EQ(ads.isRewardedVideoReady(p), c.rewarded) << p;
    EXPECT_EQ(ads.isInterstitialReady("inter"), c.interstitial);
    EXPECT_EQ(ads.isNativeAdReady("default"), c.native);
    EXPECT_EQ(ads.bannerShown(), c.banner);
    EXPECT_FALSE(ads.isRewardedVideoReady("")) << "an empty placement is never filled";
  }
}

TEST_F(AdsTest, NothingIsReadyUntilInitialisationHasSucceeded) {
  ads.showBanner();
  EXPECT_FALSE(ads.isRewardedVideoReady("hinta"));
  EXPECT_FALSE(ads.isInterstitialReady("inter"));
  bool ok = false;
  ads.initialise([&] { ok = true; }, [](const std::string&) { ADD_FAILURE() << "house network failed"; });
  EXPECT_FALSE(ok) << "the success callback must not run inside initialise()";
  EXPECT_FALSE(ads.isRewardedVideoReady("hinta"));
  // Both the success callback and the readiness come with this frame. Until then the service
  // answers as if initialise() had not been called, so callers must not ask for an ad straight
  // after it.
  host.frame();
  EXPECT_TRUE(ok);
  EXPECT_TRUE(ads.isRewardedVideoReady("hinta"));
  EXPECT_TRUE(ads.bannerShown()) << "a banner asked for before initialisation appears once it is done";
}

TEST_F(AdsTest, OfflineInitialisationReportsFailureAndFillsNothing) {
  ads.setOffline(true);
  std::string failure;
  bool ok = false;
  // Failure follows the same rule as success: the reason is still empty when initialise() returns
  // and is filled in by the next frame.
  ads.initialise([&] { ok = true; }, [&](const std::string& why) { failure = why; });
  EXPECT_TRUE(failure.empty());
  host.frame();
  EXPECT_FALSE(ok);
  EXPECT_FALSE(failure.empty());
  EXPECT_FALSE(ads.isRewardedVideoReady("hinta"));
  EXPECT_FALSE(ads.isInterstitialReady("inter"));
}

// ---------------------------------------------------------------- rewarded video

TEST_F(AdsTest, RewardedVideoStartsThenCompletesAfterItsPlayTimeThenClosesOnTheCloseButton) {
  initialise();
  RewardedRecorder r;
  ads.setRewardedVideoListener(&r);
  showRewarded("hinta");
  EXPECT_TRUE(received().empty()) << "nothing may arrive before the next frame";
  ASSERT_TRUE(ads.coversScreen());
  EXPECT_FALSE(ads.fullScreen()->closable) << "no close button while the video plays";

  host.frame();
  EXPECT_EQ(received(), (Calls{"r:started:hinta"}));

  // The show happened at the end of the initialising frame; completion comes exactly
  // kRewardedPlaySeconds of real time later.
  host.frames(framesFor(AdsService::kRewardedPlaySeconds) - 3);
  EXPECT_EQ(received(), (Calls{"r:started:hinta"}));
  EXPECT_GT(ads.fullScreen()->remaining(), 0.0);
  ads.pressClose();  // no close button yet: ignored
  // With N = framesFor(kRewardedPlaySeconds), the frames since the show are now 1 + (N - 3) + 1 =
  // N - 1, so nothing more may have arrived. The next frame is the N-th and must bring the
  // completion.
  host.frame();
  EXPECT_EQ(received(), (Calls{"r:started:hinta"}));
  host.frame();
  EXPECT_EQ(received(), (Calls{"r:started:hinta", "r:completed:hinta"}));
  ASSERT_TRUE(ads.coversScreen());
  EXPECT_TRUE(ads.fullScreen()->closable) << "the close button shows once the video is done";

  host.frames(120);
  EXPECT_EQ(received().size(), 2u) << "the end card waits for its close button";
  // pressClose() gets the same flag as showRewarded(). It takes the ad off the screen at once, but
  // the closed callback has to wait for the next frame, so the count stays at 2 until then.
  gInsideServiceCall = true;
  ads.pressClose();
  gInsideServiceCall = false;
  EXPECT_FALSE(ads.coversScreen());
  EXPECT_EQ(received().size(), 2u);
  host.frame();
  EXPECT_EQ(received(), (Calls{"r:started:hinta", "r:completed:hinta", "r:closed:hinta"}));
}

TEST_F(AdsTest, RewardedVideoPlaysInRealTimeWhateverTheTimeScale) {
  initialise();
  RewardedRecorder r;
  ads.setRewardedVideoListener(&r);
  // On scaled time these frames would amount to a tenth of the play time and the completion would
  // be missing from the list.
  engine.setTimeScale(0.1f);
  showRewarded("skip");
  host.frames(framesFor(AdsService::kRewardedPlaySeconds));
  EXPECT_EQ(received(), (Calls{"r:started:skip", "r:completed:skip"}));
}

TEST_F(AdsTest, ShowCalledFromAFrameCallbackDeliversLaterInThatFrame) {
  initialise();
  RewardedRecorder r;
  ads.setRewardedVideoListener(&r);
  struct Shower : Component {
    bool done = false;
    // Starts at a value the list cannot have here, so a 0 afterwards shows that onFrame() really
    // ran and found the list empty right after its request.
    std::size_t seenInside = 99;
    void onFrame() override {
      if (done) return;
      done = true;
      engine().facility<AdsService>().showRewardedVideo("plusone");
      seenInside = received().size();
    }
  };
  auto& s = engine.createObject("Shower").add<Shower>();
  host.frame();
  EXPECT_EQ(s.seenInside, 0u) << "started was delivered synchronously from inside show()";
  EXPECT_EQ(received(), (Calls{"r:started:plusone"})) << "started arrives in the same frame, after the callbacks";
}

TEST_F(AdsTest, ScriptedErrorGivesOnlyThePlaybackError) {
  initialise();
  RewardedRecorder r;
  ads.setRewardedVideoListener(&r);
  ads.scriptNextRewarded(AdOutcome::Error);
  showRewarded("hintb");
  EXPECT_FALSE(ads.coversScreen());
  // Waiting twice the play time gives a wrong started or completed callback every chance to show
  // up in the list.
  host.frames(framesFor(AdsService::kRewardedPlaySeconds * 2));
  EXPECT_EQ(received(), (Calls{"r:error3:hintb"}));
  EXPECT_FALSE(r.lastMessage.empty());
  // The script is used up: the next video plays.
  showRewarded("hintb");
  host.frame();
  EXPECT_EQ(received().back(), "r:started:hintb");
}

TEST_F(AdsTest, ScriptedEarlyCloseGivesStartedAndClosedButNeverCompleted) {
  initialise();
  RewardedRecorder r;
  ads.setRewardedVideoListener(&r);
  ads.scriptNextRewarded(AdOutcome::CloseEarly);
  showRewarded("skip");
  // No close button is pressed here: the ad closes by itself. The wait goes well past the normal
  // end, so a completion, which would earn the viewer the reward, could not hide.
  host.frames(framesFor(AdsService::kRewardedPlaySeconds * 2));
  EXPECT_EQ(received(), (Calls{"r:started:skip", "r:closed:skip"}));
  EXPECT_FALSE(ads.coversScreen());
}

TEST_F(AdsTest, ScriptedOutcomesApplyInOrder) {
  initialise();
  RewardedRecorder r;
  ads.setRewardedVideoListener(&r);
  // The outcomes are queued before the first request and each show takes the oldest one: a fails,
  // b plays, c fails.
  ads.scriptNextRewarded(AdOutcome::Error);
  ads.scriptNextRewarded(AdOutcome::Complete);
  ads.scriptNextRewarded(AdOutcome::Error);
  showRewarded("a");
  host.frame();
  showRewarded("b");
  // b plays to the end, and its end card stays up until pressClose(). The card has to go before c
  // is requested, because a request made while an ad covers the screen is refused with its own
  // error.
  host.frames(framesFor(AdsService::kRewardedPlaySeconds) + 1);
  ads.pressClose();
  host.frame();
  showRewarded("c");
  host.frame();
  EXPECT_EQ(received(), (Calls{"r:error3:a", "r:started:b", "r:completed:b", "r:closed:b", "r:error3:c"}));
}

TEST_F(AdsTest, FlakyFillAlternatesPlayAndErrorStartingWithPlay) {
  initialise();
  ads.setFill(AdFill::Flaky);
  // A video that plays needs its play time plus 0.5 s until it closes by itself. The loop waits
  // the play time plus 1 s, so the screen is free and the closed callback has been delivered
  // before the next request.
  ads.setAutoCloseSeconds(0.5);
  RewardedRecorder r;
  ads.setRewardedVideoListener(&r);
  for (const char* p : {"v1", "v2", "v3", "v4"}) {
    // Asking for readiness must not use up a turn of the alternation. If it did, the query and the
    // show together would advance it by two each round and every video would end the same way.
    EXPECT_TRUE(ads.isRewardedVideoReady(p)) << "flaky fill reports every placement ready";
    showRewarded(p);
    host.frames(framesFor(AdsService::kRewardedPlaySeconds + 1));
  }
  EXPECT_EQ(received(), (Calls{"r:started:v1", "r:completed:v1", "r:closed:v1", "r:error3:v2", "r:started:v3",
                               "r:completed:v3", "r:closed:v3", "r:error3:v4"}));
}

TEST_F(AdsTest, ShowWithoutFillOrWhileCoveredReportsAnError) {
  initialise();
  RewardedRecorder r;
  ads.setRewardedVideoListener(&r);
  ads.setFill(AdFill::None);
  showRewarded("hinta");
  host.frame();
  ads.setFill(AdFill::All);
  // The interstitial is here just to cover the screen. It has no listener in this test, so its own
  // callbacks leave nothing in the list.
  ads.showInterstitial("inter");
  EXPECT_FALSE(ads.isRewardedVideoReady("hinta")) << "nothing can be shown over a full-screen ad";
  showRewarded("hinta");
  host.frame();
  // The code tells the reasons apart: 1 when there is no fill, 2 when another full-screen ad is
  // up. The scripted and flaky failures in the other tests give 3.
  EXPECT_EQ(received(), (Calls{"r:error1:hinta", "r:error2:hinta"}));
}

TEST_F(AdsTest, TappingTheVideoReportsClicked) {
  initialise();
  RewardedRecorder r;
  ads.setRewardedVideoListener(&r);
  showRewarded("hinta");
  host.frame();
  // Without an argument pressCard() taps the full-screen ad; the native test passes true to tap
  // the native card instead.
  ads.pressCard();
  host.frame();
  EXPECT_EQ(received(), (Calls{"r:started:hinta", "r:clicked:hinta"}));
}

TEST_F(AdsTest, AutoCloseClosesTheEndCardAfterItsDelay) {
  initialise();
  RewardedRecorder r;
  ads.setRewardedVideoListener(&r);
  ads.setAutoCloseSeconds(1.0);
  showRewarded("plusone");
  host.frames(framesFor(AdsService::kRewardedPlaySeconds));
  ASSERT_EQ(received().size(), 2u);
  // The delay counts from the completion: after 59 of its 60 frames the end card is still up, and
  // the 60th both removes it and delivers the closed callback.
  host.frames(framesFor(1.0) - 1);
  EXPECT_TRUE(ads.coversScreen());
  host.frame();
  EXPECT_FALSE(ads.coversScreen());
  EXPECT_EQ(received().back(), "r:closed:plusone");
}

TEST_F(AdsTest, CallbacksCausedByACallbackWaitForTheNextFrame) {
  initialise();
  // Asks for another video as soon as one closes.
  struct Chain : RewardedRecorder {
    AdsService* ads = nullptr;
    void onRewardedVideoClosed(const std::string& p) override {
      RewardedRecorder::onRewardedVideoClosed(p);
      // The service is called again from inside one of its own callbacks. The early close has
      // already freed the screen by then, so the second video can start.
      if (p == "first") ads->showRewardedVideo("second");
      closedFrame = frame;
    }
    void onRewardedVideoStarted(const std::string& p) override {
      RewardedRecorder::onRewardedVideoStarted(p);
      startedFrame = frame;
    }
    uint64_t frame = 0, closedFrame = 0, startedFrame = 0;
  } chain;
  chain.ads = &ads;
  ads.setRewardedVideoListener(&chain);
  ads.scriptNextRewarded(AdOutcome::CloseEarly);
  showRewarded("first");
  for (int i = 0; i < framesFor(AdsService::kRewardedPlaySeconds); ++i) {
    // Stamped before the frame runs, so a callback delivered during it reads the number of its own
    // frame. Only the difference between the two stamps matters.
    chain.frame = engine.time().frameCount + 1;
    host.frame();
  }
  EXPECT_EQ(received(), (Calls{"r:started:first", "r:closed:first", "r:started:second"}));
  // A request made during delivery is left for the next frame's round. Delivered in the same
  // round, a listener that asks again on every callback could keep one frame busy without end.
  EXPECT_EQ(chain.startedFrame, chain.closedFrame + 1);
}

// ---------------------------------------------------------------- listener lifetime

TEST_F(AdsTest, CallbacksWithNoListenerAreLoggedAndDropped) {
  initialise();
  showRewarded("hinta");
  host.frame();
  EXPECT_TRUE(log::contains("rewarded video started for 'hinta' dropped: no listener"));
}

TEST_F(AdsTest, ADestroyedPlainListenerIsNeverCalled) {
  initialise();
  // Held by pointer so that the test can destroy it while the video plays. Nothing here tells the
  // service to forget the listener, so it has to notice the destruction by itself.
  auto r = std::make_unique<RewardedRecorder>();
  ads.setRewardedVideoListener(r.get());
  showRewarded("hinta");
  host.frame();
  r.reset();  // gone in the middle of the video
  host.frames(framesFor(AdsService::kRewardedPlaySeconds));
  ads.pressClose();
  host.frame();
  EXPECT_EQ(received(), (Calls{"r:started:hinta"}));
  EXPECT_TRUE(log::contains("rewarded video completed for 'hinta' dropped: no listener"));
  EXPECT_TRUE(log::contains("rewarded video closed for 'hinta' dropped: no listener"));
}

TEST_F(AdsTest, AVideoOfAReloadedScenePaysTheNewListenerOnce) {
  Build b;
  b.mode = "test";
  // The function runs on every load of the scene, so the reload below builds a second listener
  // with the next number.
  b.scenes.push_back({"Game", [](Engine& e) { e.createObject("RewardListener").add<SceneRewardListener>(); }});
  engine.setBuild(b);
  SceneRewardListener::made = 0;
  initialise();
  engine.loadSceneNow(0);
  host.frame();  // first activation registers "scene1"
  showRewarded("skip");
  host.frame();
  ASSERT_EQ(received(), (Calls{"scene1:started:skip"}));

  // The scene reloads in the middle of the video: "scene1" is destroyed, "scene2" registers.
  engine.loadScene(0);
  // These frames let the requested load happen and the new listener register while the video is
  // still playing. The full play time that follows is then more than what is left of it.
  host.frames(2);
  host.frames(framesFor(AdsService::kRewardedPlaySeconds));
  ads.pressClose();
  host.frame();
  EXPECT_EQ(received(), (Calls{"scene1:started:skip", "scene2:completed:skip", "scene2:closed:skip"}))
      << "what the viewer watched is paid to the listener registered when it arrives, once";
  EXPECT_FALSE(log::contains("dropped: no listener"));

  // The new listener gets its own requests.
  showRewarded("hinta");
  host.frame();
  EXPECT_EQ(received().back(), "scene2:started:hinta");
}

// The counterpart of the reload test. Registering another listener does not move a running request
// as long as the old listener is alive; its remaining callbacks pass to the new one only when the
// old one has been destroyed.
TEST_F(AdsTest, ARequestReportsToTheListenerItWasShownWith) {
  initialise();
  RewardedRecorder first("first"), second("second");
  ads.setRewardedVideoListener(&first);
  showRewarded("hinta");
  host.frame();
  ads.setRewardedVideoListener(&second);  // replaced mid-video, the old one stays alive
  host.frames(framesFor(AdsService::kRewardedPlaySeconds));
  ads.pressClose();
  host.frame();
  showRewarded("hintb");
  host.frame();
  EXPECT_EQ(received(), (Calls{"first:started:hinta", "first:completed:hinta", "first:closed:hinta",
                               "second:started:hintb"}));
}

TEST_F(AdsTest, ComponentListenerDestroyedMidVideoGetsNothingMore) {
  initialise();
  SceneRewardListener::made = 0;
  GameObject& o = engine.createObject("RewardListener");
  o.add<SceneRewardListener>();
  // This frame activates the component and registers it. The show has to come after it, or there
  // would be no listener to report to.
  host.frame();
  showRewarded("plusone");
  engine.destroy(&o);  // at the end of the next frame, after that frame's callbacks
  host.frames(framesFor(AdsService::kRewardedPlaySeconds) + 1);
  ads.pressClose();
  host.frame();
  // With no other listener registered, the completion and the closing have nobody to pass to and
  // are dropped, unlike after a scene reload.
  EXPECT_EQ(received(), (Calls{"scene1:started:plusone"}));
}

// ---------------------------------------------------------------- interstitial and native

TEST_F(AdsTest, InterstitialShowsWithACloseButtonAndReportsShownClickedDismissed) {
  initialise();
  // Ownership moves to the service and the test keeps no pointer. It does not need one, as the
  // recorder writes to the shared list. setInterstitialListener(), used further down, takes a
  // plain pointer to an object the test owns.
  ads.adoptInterstitialListener(std::make_unique<InterRecorder>());
  ASSERT_TRUE(ads.isInterstitialReady("inter"));
  ads.showInterstitial("inter");
  ASSERT_TRUE(ads.coversScreen());
  EXPECT_TRUE(ads.fullScreen()->closable);
  EXPECT_EQ(ads.fullScreen()->kind, AdKind::Interstitial);
  EXPECT_FALSE(ads.isInterstitialReady("inter"));
  host.frame();
  ads.pressCard();
  host.frame();
  ads.pressClose();
  EXPECT_FALSE(ads.coversScreen());
  host.frame();
  EXPECT_EQ(received(), (Calls{"i:shown:inter", "i:clicked:inter", "i:dismissed:inter"}));
}

TEST_F(AdsTest, NoInterstitialFillShowsNothing) {
  initialise();
  ads.adoptInterstitialListener(std::make_unique<InterRecorder>());
  ads.setFill(AdFill::RewardedOnly);
  // Unlike a rewarded video without fill, which reports an error, an interstitial without fill is
  // silent: neither a screen nor a callback follows.
  ads.showInterstitial("inter");
  host.frame();
  EXPECT_FALSE(ads.coversScreen());
  EXPECT_TRUE(received().empty());
}

TEST_F(AdsTest, NativeAdShowsAtTheTopAndClosesByPlacement) {
  initialise();
  NativeRecorder n;
  ads.setNativeAdListener(&n);
  ads.showNativeAd("default", NativeAdPosition::TopCenter, 0);
  ASSERT_TRUE(ads.nativeCard().has_value());
  EXPECT_FALSE(ads.coversScreen()) << "the native card does not cover the game";
  EXPECT_FALSE(ads.isNativeAdReady("default"));
  host.frame();
  ads.pressCard(true);
  // Closing goes by placement, so another name must leave the card up. The list at the end holds a
  // single dismissal, which shows that neither this call nor the repeated close reported one.
  ads.closeNativeAd("other");  // harmless
  host.frame();
  EXPECT_TRUE(ads.nativeCard().has_value());
  ads.closeNativeAd("default");
  ads.closeNativeAd("default");  // harmless when nothing is shown
  host.frame();
  EXPECT_FALSE(ads.nativeCard().has_value());
  EXPECT_EQ(received(), (Calls{"n:shown:default", "n:clicked:default", "n:dismissed:default"}));
}

TEST_F(AdsTest, NativeAdAndInterstitialCanBeUpTogether) {
  initialise();
  ads.showInterstitial("inter");
  ads.showNativeAd("default", NativeAdPosition::TopCenter, 0);
  EXPECT_TRUE(ads.coversScreen());
  EXPECT_TRUE(ads.nativeCard().has_value());
}

TEST_F(AdsTest, HouseAdsRotateThroughTheGamesModes) {
  initialise();
  std::vector<std::size_t> seen;
  // As many ads are shown as there are creatives. No frame is needed between rounds, since
  // pressClose() frees the screen at once.
  for (std::size_t i = 0; i < houseAds().size(); ++i) {
    ads.showInterstitial("inter");
    seen.push_back(ads.fullScreen()->creative);
    ads.pressClose();
  }
  std::sort(seen.begin(), seen.end());
  // Sorting puts equal indices side by side, and std::unique returns the end only if it finds no
  // such pair. For example 0, 1, 1 would return an iterator one before the end.
  EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end()) << "each mode once per round";
}

// ---------------------------------------------------------------- analytics

class AnalyticsTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    // The process id and the test name keep tests that run at the same time out of each other's
    // files. The directory is cleared, not created, because creating it is the analytics log's own
    // job on the first event.
    dir = std::filesystem::temp_directory_path() /
          ("outwit-ads-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::vector<nlohmann::json> readLines() {
    std::vector<nlohmann::json> out;
    std::ifstream in(dir / "analytics.jsonl");
    std::string line;
    while (std::getline(in, line)) {
      // parse() throws on malformed text, so accept() is asked first: a bad line is reported and
      // skipped, and the lines after it are still read. If the file does not exist, the loop ends
      // at once and the result is empty.
      EXPECT_TRUE(nlohmann::json::accept(line)) << line;
      if (nlohmann::json::accept(line)) out.push_back(nlohmann::json::parse(line));
    }
    return out;
  }

  std::filesystem::path dir;
};

TEST_F(AnalyticsTest, EventsAreAppendedAsJsonLinesWithTheirFields) {
  ads.setDataDirectory(dir);  // created on the first event
  host.frames(90);
  ads.logEvent("levelup", {{"oldLevel", "100"}, {"newLevel", "101"}});
  ads.logEvent("levelup", {{"oldLevel", "1"}, {"newLevel", "2"}});
  // The line break in the name has to be written as an escape. Written raw it would split this
  // event over two lines, which fails both the validity check and the count of three.
  ads.logEvent("quote \" and \\ and \n", {});
  auto lines = readLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["name"], "levelup");
  EXPECT_EQ(lines[0]["fields"], (nlohmann::json{{"oldLevel", "100"}, {"newLevel", "101"}}));
  EXPECT_EQ(lines[1]["fields"]["newLevel"], "2");
  EXPECT_EQ(lines[2]["name"], "quote \" and \\ and \n");
  EXPECT_TRUE(lines[2]["fields"].is_object());
  // The 90 frames run before the first event are 1.5 s at 60 frames a second.
  EXPECT_NEAR(lines[0]["gameTime"].get<double>(), 1.5, 1e-6);
  EXPECT_TRUE(looksLikeIsoUtc(lines[0]["time"].get<std::string>())) << lines[0]["time"];
}

TEST_F(AnalyticsTest, TimeIsUtcWithMilliseconds) {
  using namespace std::chrono;
  // 2025-01-31 18:04:05.250 UTC
  auto t = system_clock::time_point(milliseconds(1738346645250LL));
  // 1738346645250 ms is 1738346645 s and 250 ms. Midnight of that day is 1738281600 s, which
  // leaves 65045 s, or 18 h 4 min 5 s.
  EXPECT_EQ(AnalyticsLog::isoUtc(t), "2025-01-31T18:04:05.250Z");
  EXPECT_EQ(AnalyticsLog::isoUtc(system_clock::time_point{}), "1970-01-01T00:00:00.000Z");
  ads.setDataDirectory(dir);
  // With the clock fixed, the time written to the file can be compared exactly and not just by its
  // form.
  ads.analytics().setClock([t] { return t; });
  ads.logEvent("e", {});
  auto lines = readLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["time"], "2025-01-31T18:04:05.250Z");
}

TEST_F(AnalyticsTest, BrokenUtf8InAFieldStillGivesAValidLine) {
  ads.setDataDirectory(dir);
  // The bytes 0xff and 0xfe cannot occur in UTF-8, so copying them as they are would give a line
  // that is not valid JSON. Only the leading "7" is checked, which leaves open what stands in for
  // them.
  ads.logEvent("levelup", {{"oldLevel", std::string("7\xff\xfe")}});
  auto lines = readLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["fields"]["oldLevel"].get<std::string>().substr(0, 1), "7");
}

TEST_F(AnalyticsTest, AFailingPathIsLoggedOnceAndNeverThrows) {
  // The "directory" is a regular file: nothing can be written below it.
  std::filesystem::create_directories(dir);
  // The temporary stream is closed at the end of this statement, so the file is on disk before the
  // log is pointed at it.
  std::ofstream(dir / "blocker") << "x";
  ads.setDataDirectory(dir / "blocker");
  EXPECT_NO_THROW(ads.logEvent("levelup", {{"oldLevel", "1"}, {"newLevel", "2"}}));
  EXPECT_NO_THROW(ads.logEvent("levelup", {{"oldLevel", "2"}, {"newLevel", "3"}}));
  EXPECT_EQ(ads.analytics().failedWrites(), 2u);
  int failures = 0;
  // Each comparison adds 0 or 1. Both writes are attempted and counted as failed, but only the
  // first is reported, so a lasting failure does not fill the log.
  for (const auto& l : log::lines()) failures += l.find("Analytics: cannot write") != std::string::npos;
  EXPECT_EQ(failures, 1);
  // The game goes on, and the events are not lost from memory.
  EXPECT_EQ(ads.analytics().lines().size(), 2u);
  host.frame();
  // Once the path works again, events reach the file.
  ads.setDataDirectory(dir / "ok");
  ads.logEvent("levelup", {{"oldLevel", "3"}, {"newLevel", "4"}});
  std::ifstream in(dir / "ok" / "analytics.jsonl");
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  // The first line of the new file is the third event. The two that failed stay in memory and are
  // not written later.
  EXPECT_EQ(nlohmann::json::parse(line)["fields"]["newLevel"], "4");
}

TEST_F(AnalyticsTest, EventsWithoutADirectoryStayInMemory) {
  ads.logEvent("levelup", {{"oldLevel", "1"}});
  ads.logEvent("", {});
  ASSERT_EQ(ads.analytics().lines().size(), 1u) << "an event without a name is dropped";
  EXPECT_EQ(nlohmann::json::parse(ads.analytics().lines()[0])["fields"]["oldLevel"], "1");
  EXPECT_TRUE(log::contains("Analytics: an event without a name was dropped"));
}

// ---------------------------------------------------------------- on screen

// The game under the ads: a plain canvas in one colour with a button over the whole screen.
class AdScreenTest : public AdsTest {
 protected:
  static constexpr SDL_Color kBackdrop{90, 170, 120, 255};

  // The button covers the whole screen, so any tap that an ad does not take raises gamePresses.
  // The counter therefore shows who got the pointer.
  void SetUp() override {
    AdsTest::SetUp();
    GameObject& canvas = engine.createObject("GameCanvas");
    canvas.add<Canvas>();
    GameObject& bg = engine.createObject("GameButton", &canvas);
    bg.add<RectTransform>().stretch();
    bg.add<UIImage>(Color::rgb(kBackdrop.r, kBackdrop.g, kBackdrop.b));
    bg.add<Button>().onClick = [this] { ++gamePresses; };
    initialise();
  }

  // Press and release each get their own frame, so the interface sees the finger held in one and
  // lifted in the next.
  void tap(Vec2 at) {
    engine.input().fingerDown(0, at);
    host.frame();
    engine.input().fingerUp(0);
    host.frame();
  }

  // Renders the frame; pixel() then reads it with y counted down from the top, like the PNG.
  void render() { ASSERT_TRUE(off.ok() && off.render(engine)); }
  // Logical y counts up from the bottom and picture rows count down from the top, so y = 60 is
  // read 60 rows above the bottom edge. It reads the last picture made, so call render() after
  // every change.
  SDL_Color at(Vec2 logical) const {
    return off.pixel(static_cast<int>(logical.x), static_cast<int>(kScreenHeight - logical.y));
  }
  // Each channel may differ by up to `tol`, which absorbs rounding in the drawing: against the
  // backdrop a red of 93 still matches and 94 does not. Alpha is not compared.
  static bool same(SDL_Color a, SDL_Color b, int tol = 3) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
  }

  int gamePresses = 0;
  // at() converts without scaling, so the picture has to have one pixel for each logical unit.
  OffscreenRenderer off{1080, 1920};
};

std::string str(SDL_Color c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

TEST_F(AdScreenTest, AFullScreenAdSwallowsThePointerUntilItsCloseButtonIsPressed) {
  InterRecorder inter;
  ads.setInterstitialListener(&inter);
  const Vec2 middle{540, 960};
  tap(middle);
  ASSERT_EQ(gamePresses, 1) << "the game's button works before the ad";

  ads.showInterstitial("inter");
  // This tap lands on the ad but outside its button. The single click in the list below comes from
  // the tap on the call to action.
  tap(middle);
  EXPECT_EQ(gamePresses, 1) << "a tap on an open full-screen ad reached the game";
  tap(ad_layout::callToAction(false).center());
  tap(ad_layout::closeButton().center());
  EXPECT_FALSE(ads.coversScreen());
  EXPECT_EQ(received(), (Calls{"i:shown:inter", "i:clicked:inter", "i:dismissed:inter"}));
  tap(middle);
  EXPECT_EQ(gamePresses, 2) << "the game gets the pointer back once the ad is closed";
}

TEST_F(AdScreenTest, TheBannerStripTakesTapsOnlyInsideItsHeight) {
  ads.showBanner();
  // The two taps sit 20 units to either side of the strip's upper edge, so a strip of the wrong
  // height would change one of the results.
  tap({540, AdsService::kBannerHeight - 20});
  EXPECT_EQ(gamePresses, 0);
  EXPECT_TRUE(log::contains("Ads: banner clicked"));
  tap({540, AdsService::kBannerHeight + 20});
  EXPECT_EQ(gamePresses, 1);
}

TEST_F(AdScreenTest, CloseButtonObjectIsActiveOnlyWhileItShowsAndPressesLikeThePlayer) {
  RewardedRecorder r;
  ads.setRewardedVideoListener(&r);
  showRewarded("hinta");
  host.frame();
  EXPECT_EQ(engine.find(AdsService::kCloseButtonName), nullptr) << "no close button while the video plays";
  // find() skips inactive objects and findAnyByName() does not. Together the two checks show that
  // the button exists during the video but is switched off.
  ASSERT_NE(engine.findAnyByName(AdsService::kCloseButtonName), nullptr);

  // A scene load in between does not take the ad's widgets away.
  Build b;
  b.mode = "test";
  // The new scene is empty, so the close button found after the load can only be the one that
  // belongs to the ad.
  b.scenes.push_back({"Game", [](Engine&) {}});
  engine.setBuild(b);
  engine.loadScene(0);
  host.frames(framesFor(AdsService::kRewardedPlaySeconds));
  GameObject* close = engine.find(AdsService::kCloseButtonName);
  ASSERT_NE(close, nullptr);
  ASSERT_NE(close->get<Button>(), nullptr);
  close->get<Button>()->press();  // what a replay's `press AdCloseButton` does
  host.frame();
  EXPECT_EQ(received(), (Calls{"r:started:hinta", "r:completed:hinta", "r:closed:hinta"}));
  EXPECT_EQ(engine.find(AdsService::kCloseButtonName), nullptr);
}

TEST_F(AdScreenTest, BannerCoversExactlyTheBottomStrip) {
  render();
  // Both points are read before the banner exists. The one just above the strip serves as the
  // reference afterwards, to show that the banner left it unchanged.
  SDL_Color below = at({540, 60}), above = at({540, AdsService::kBannerHeight + 4});
  ASSERT_TRUE(same(below, kBackdrop)) << str(below);
  ads.showBanner();
  render();
  EXPECT_FALSE(same(at({540, 60}), kBackdrop)) << "the banner is not drawn";
  EXPECT_FALSE(same(at({540, AdsService::kBannerHeight - 2}), kBackdrop)) << "the banner is lower than its height";
  EXPECT_TRUE(same(at({540, AdsService::kBannerHeight + 4}), above)) << "the banner is taller than its height";
}

TEST_F(AdScreenTest, CardsAreDrawnWhereTheirWidgetsAre) {
  ads.showNativeAd("default", NativeAdPosition::TopCenter, 0);
  ads.showInterstitial("inter");
  render();
  // The interstitial's light page, and its white close button (off the cross).
  Rect close = ad_layout::closeButton();
  EXPECT_TRUE(same(at({60, 300}), {246, 247, 251, 255})) << str(at({60, 300}));
  // The point lies 30 to the right of the centre because the cross is drawn over the middle of the
  // button.
  EXPECT_TRUE(same(at({close.center().x + 30, close.center().y}), {255, 255, 255, 255}));
  ads.pressClose();
  render();
  Rect card = ad_layout::native(0);
  EXPECT_TRUE(same(at({card.x + card.w - 40, card.y + card.h - 20}), {255, 255, 255, 255})) << "native card";
  // card.y is the lower edge of the card, as y counts upwards, so this point lies 30 below it.
  EXPECT_TRUE(same(at({540, card.y - 30}), kBackdrop)) << "the native card reaches too far down";
}

TEST_F(AdScreenTest, TheCountdownTurnsIntoACloseButtonWhenTheVideoEnds) {
  showRewarded("skip");
  // One second into the video, while the countdown is still in the close button's place.
  host.frames(60);
  render();
  Rect close = ad_layout::closeButton();
  SDL_Color ring = at({close.center().x - 35, close.center().y});
  // The channel sum separates the faces clearly: the backdrop adds up to 380 and a white button to
  // 765, while a dark face stays under 180.
  EXPECT_LT(ring.r + ring.g + ring.b, 180) << "the countdown's dark face " << str(ring);
  host.frames(framesFor(AdsService::kRewardedPlaySeconds));
  render();
  EXPECT_TRUE(same(at({close.center().x + 30, close.center().y}), {255, 255, 255, 255}));
}

// Renders each ad over the render showcase and writes build/screens/ads-*.png (the pictures in
// docs/screens come from here).
TEST_F(AdsTest, ScreenshotsOfEveryAd) {
  buildRenderShowcase(engine);
  initialise();
  host.frames(30);
  const std::filesystem::path dir = std::filesystem::path(OUTWIT_BINARY_DIR) / "screens";
  std::filesystem::create_directories(dir);
  auto shoot = [&](const std::string& name) {
    const auto file = dir / ("ads-" + name + ".png");
    // A picture left from an earlier run is removed first, or the check that the file exists would
    // pass without anything having been written.
    std::filesystem::remove(file);
    EXPECT_TRUE(saveScreenshot(engine, file.string())) << name;
    EXPECT_TRUE(std::filesystem::exists(file)) << name;
  };
  ads.showBanner();
  shoot("banner");
  ads.showNativeAd("default", NativeAdPosition::TopCenter, 0);
  shoot("native");
  ads.closeNativeAd("default");
  ads.showInterstitial("inter");
  shoot("interstitial");
  ads.pressClose();
  showRewarded("hinta");
  // 2.2 s is 132 frames, which catches the video while it plays.
  host.frames(framesFor(2.2));
  shoot("rewarded");
  // A full play time on top of those frames is sure to pass the end. No automatic closing is set,
  // so the end card is still up for the last picture.
  host.frames(framesFor(AdsService::kRewardedPlaySeconds));
  shoot("rewarded-done");
}

}  // namespace
