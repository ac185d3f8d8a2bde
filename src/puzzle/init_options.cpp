#include "puzzle/init_options.h"

#include <memory>

#include "platform/ads/ads.h"
#include "platform/core/engine.h"
#include "platform/store/store.h"
#include "puzzle/demo_inter_listener.h"
#include "shared/store_keys.h"

namespace outwit {

void InitOptions::onCreate() {
  engine().setTargetFrameRate(60);
  engine().setVSync(false);
  // The start-up sequence begins as soon as the component is live (its on-enable, right after
  // this); its first step waits, so the migrations below come before anything it does.

  Store& store = engine().store();
  // One-time wipe (also removes the hint-grant marker, so the grant below follows it).
  if (store.getInt(keys::kUpdate005) == 0) {
    store.deleteAll();
    store.setInt(keys::kLevel, 1);
    store.setInt(keys::levelReached(1), 1);
    store.setInt(keys::kUpdate005, 1);
  }
  // One-time grant of the starting hint tokens.
  if (store.getInt(keys::kUpdate004) == 0) {
    store.setInt(keys::kHintInt, 2);
    store.setInt(keys::kUpdate004, 1);
  }
}

void InitOptions::onEnable() {
  if (startUpBegun_) return;
  startUpBegun_ = true;
  startSequence(StartUp(), "StartUp");
}

void InitOptions::onFirstActive() {
  // Whether the SDK starts or not changes nothing: later calls ask whether an ad is ready.
  engine().facility<AdsService>().initialise([] {}, [](const std::string&) {});
}

Sequence InitOptions::StartUp() {
  co_await seconds(0.9f);
  AdsService& ads = engine().facility<AdsService>();
  ads.showBanner(BannerPosition::BottomCenter);
  ads.adoptInterstitialListener(std::make_unique<DemoInterListener>());
  co_await seconds(0.1f);
  engine().loadScene(1);
}

}  // namespace outwit
