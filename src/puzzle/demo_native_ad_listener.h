#pragma once
// The native-ad listener of the game scene: shows the native advertisement at the top of the
// level-complete screen and closes it when the player moves on. Its callbacks only write log
// lines. It registers itself on its first activation and unregisters when destroyed.
#include <string>

#include "platform/ads/ads.h"
#include "platform/core/object.h"
#include "puzzle/balloon_endscreen.h"

namespace outwit {

class DemoNativeAdListener : public Component, public NativeAdListener, public NativeAdSlot {
 public:
  static constexpr const char* kPlacement = "default";

  ~DemoNativeAdListener() override;

  void onFirstActive() override;
  void onDestroy() override;

  void ShowAd() override;
  void CloseAd() override;

  void onNativeAdShown(const std::string& placement) override;
  void onNativeAdDismissed(const std::string& placement) override;
  void onNativeAdClicked(const std::string& placement) override;

 private:
  void unregister();
};

}  // namespace outwit
