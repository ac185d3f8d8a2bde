#pragma once
// The car run's start-up: the frame rate, the ad service and the banner, a first level for a
// fresh save, then the car-run scene one second in.
#include "platform/core/object.h"
#include "platform/core/sequence.h"

namespace outwit {

class CarRunInit : public Component {
 public:
  void onCreate() override;
  void onEnable() override;
  void onFirstActive() override;

 private:
  Sequence StartUp();
  bool begun_ = false;
};

}  // namespace outwit
