#pragma once
// A material: main colour, an optional picture (an emoji or an image file) and named floats.
// Materials are shared: renderers hold them by shared pointer, so tinting one material recolours
// every renderer that uses it, as level scripts expect.
//
// Named floats the renderer reads: "cutoff" (dissolve: 1 or absent = whole, 0 = gone; the
// surface fades out as it falls, clamped to 0..1). Others are free for game code.
#include <map>
#include <memory>
#include <string>

#include "platform/core/channels.h"
#include "platform/core/math.h"

namespace outwit {

class Material : public ChannelTarget {
 public:
  static constexpr const char* kCutoff = "cutoff";

  Material() = default;
  explicit Material(Color c) : color(c) {}
  static std::shared_ptr<Material> make(Color c, bool unlit = false);

  Color color{1, 1, 1, 1};
  // Unlit materials show their colour as it is; lit ones are shaded by the scene's light.
  bool unlit = false;
  // A picture on the surface: an emoji or a path to an image file (emoji wins when both set).
  std::string textureEmoji;
  std::string texturePath;
  bool hasTexture() const { return !textureEmoji.empty() || !texturePath.empty(); }

  float getFloat(const std::string& name, float fallback = 0) const;
  void setFloat(const std::string& name, float v) { floats_[name] = v; }
  bool hasFloat(const std::string& name) const { return floats_.count(name) != 0; }
  // Opacity after the colour's alpha and the dissolve cutoff.
  float visibleAlpha() const;

  // Channels: "color", "alpha" (the colour's alpha), and every named float.
  bool setFloatChannel(std::string_view name, float v) override;
  std::optional<float> floatChannel(std::string_view name) const override;
  bool setColorChannel(std::string_view name, Color c) override;
  std::optional<Color> colorChannel(std::string_view name) const override;

 private:
  std::map<std::string, float, std::less<>> floats_;
};

}  // namespace outwit
