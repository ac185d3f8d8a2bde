#pragma once
// An outline effect that can be switched on and off: while the component is enabled its
// object's panel gets a border (or its text an outline); disabled, none.
#include "platform/core/object.h"

namespace outwit {

class UIOutline : public Component {
 public:
  float width = 6;
  Color color{0, 0, 0, 1};

  void onEnable() override { apply(true); }
  void onDisable() override { apply(false); }

 private:
  void apply(bool on);
};

}  // namespace outwit
