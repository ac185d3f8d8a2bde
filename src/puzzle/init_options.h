#pragma once
// The start-up component: frame rate, the one-time store migrations, the advertising SDK, the
// banner and the interstitial listener, then the game scene one second after start-up.
#include "platform/core/object.h"

namespace outwit {

class InitOptions : public Component {
 public:
  void onCreate() override;
  void onEnable() override;
  void onFirstActive() override;

 private:
  Sequence StartUp();
  bool startUpBegun_ = false;
};

}  // namespace outwit
