/*
 * Passes show and close requests for one placement to the ad service and logs what the service
 * reports back. The file-wide pointer tracks the latest registered instance, so teardown of an
 * older one leaves its successor's registration alone.
 */
#include "puzzle/demo_native_ad_listener.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace outwit {

namespace {
// Which DemoNativeAdListener this process last registered (and has not unregistered since).
DemoNativeAdListener* gRegistered = nullptr;
}  // namespace

DemoNativeAdListener::~DemoNativeAdListener() {
  if (gRegistered == this) gRegistered = nullptr;
}

void DemoNativeAdListener::onFirstActive() {
  engine().facility<AdsService>().setNativeAdListener(this);
  gRegistered = this;
}

void DemoNativeAdListener::onDestroy() { unregister(); }

void DemoNativeAdListener::unregister() {
  // If a newer instance has registered since, the service already points at it, and clearing the
  // listener here would cut that one off. This also makes a second call harmless.
  if (gRegistered != this) return;
  gRegistered = nullptr;
  if (auto* ads = engine().findFacility<AdsService>()) ads->setNativeAdListener(nullptr);
}

void DemoNativeAdListener::ShowAd() {
  log::line("SHOW NATIVE AD");
  AdsService& ads = engine().facility<AdsService>();
  // With no ad ready the request is dropped after a log line, not queued.
  if (!ads.isNativeAdReady(kPlacement)) {
    log::line("don't have native ad");
    return;
  }
  log::line("call showNativeAd ");
  ads.showNativeAd(kPlacement, NativeAdPosition::TopCenter, 0);
}

void DemoNativeAdListener::CloseAd() { engine().facility<AdsService>().closeNativeAd(kPlacement); }

void DemoNativeAdListener::onNativeAdShown(const std::string& placement) {
  log::line("NativeAd Did Shown: " + placement);
}

void DemoNativeAdListener::onNativeAdDismissed(const std::string& placement) {
  log::line("NativeAd Did Dismissed: " + placement);
}

void DemoNativeAdListener::onNativeAdClicked(const std::string& placement) {
  log::line("NativeAd Did Clicked: " + placement);
}

}  // namespace outwit
