#pragma once
// Named animatable values. Components that have values an animation clip or a colour fade may
// drive (a widget's alpha, an image's or material's colour, a dissolve cutoff) implement this,
// so the animation layer can drive them without knowing their type.
//
// Standard channel names: "alpha" (group alpha of a UI canvas group), "color" (main colour of an
// image, text, material or camera background), "fill" (fill amount of an image). A component may
// add its own names (a material's named floats use their own names, e.g. "cutoff").
#include <optional>
#include <string_view>

#include "platform/core/math.h"

namespace outwit {

class ChannelTarget {
 public:
  virtual ~ChannelTarget() = default;
  // Returns false when this target has no float channel of that name.
  virtual bool setFloatChannel(std::string_view /*name*/, float /*v*/) { return false; }
  virtual std::optional<float> floatChannel(std::string_view /*name*/) const { return std::nullopt; }
  virtual bool setColorChannel(std::string_view /*name*/, Color /*c*/) { return false; }
  virtual std::optional<Color> colorChannel(std::string_view /*name*/) const { return std::nullopt; }
};

}  // namespace outwit
