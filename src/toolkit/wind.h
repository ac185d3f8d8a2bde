#pragma once
// The wind zone: a trigger that pushes every 3D rigid body inside it, every physics step, along
// the forward direction of `thisTrans` with `Strength` newtons. Kinematic bodies are not moved
// (forces do not act on them) and 2D bodies are not pushed. The zone that makes a finger a
// gust in the wind-clearing levels is a DragScript carrier whose wind object carries a trigger
// tagged "windArea"; this component is the push such a zone may add.
#include "platform/core/object.h"

namespace outwit {

class WindArea2 : public Component {
 public:
  float Strength = 0;
  Ref<GameObject> thisTrans;     // its forward axis is the wind direction (own object if empty)
  Vec3 WindDirection{0, 0, 0};  // not used

  void onTriggerStay(Collider& other) override;
};

}  // namespace outwit
