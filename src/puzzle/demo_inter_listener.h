#pragma once
// The interstitial listener registered at start-up. The game does not react to interstitials:
// shown, clicked and dismissed all pass without effect.
#include <string>

#include "platform/ads/ads.h"

namespace outwit {

class DemoInterListener final : public InterstitialListener {
 public:
  void onInterstitialShown(const std::string&) override {}
  void onInterstitialClicked(const std::string&) override {}
  void onInterstitialDismissed(const std::string&) override {}
};

}  // namespace outwit
