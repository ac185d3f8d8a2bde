/*
 * Serves a material's colour and named floats through string channels. "alpha" is part of the
 * colour, while other float names go to one map, from which visibleAlpha() reads the cutoff.
 */
#include "platform/render/material.h"

#include <algorithm>

namespace outwit {

std::shared_ptr<Material> Material::make(Color c, bool unlit) {
  auto m = std::make_shared<Material>(c);
  m->unlit = unlit;
  return m;
}

float Material::getFloat(const std::string& name, float fallback) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? fallback : it->second;
}

// Clamps copies only, leaving stored values as set. Alpha 0.8 with cutoff 0.5 gives 0.4.
float Material::visibleAlpha() const {
  float a = std::clamp(color.a, 0.0f, 1.0f);
  auto it = floats_.find(kCutoff);
  if (it != floats_.end()) a *= std::clamp(it->second, 0.0f, 1.0f);
  return a;
}

bool Material::setFloatChannel(std::string_view name, float v) {
  if (name == "alpha") {
    color.a = v;
    return true;
  }
  // An unknown name creates a new float, so setting succeeds; reading a name not yet set gives
  // nullopt.
  floats_[std::string(name)] = v;
  return true;
}

std::optional<float> Material::floatChannel(std::string_view name) const {
  if (name == "alpha") return color.a;
  auto it = floats_.find(name);
  if (it == floats_.end()) return std::nullopt;
  return it->second;
}

bool Material::setColorChannel(std::string_view name, Color c) {
  if (name != "color") return false;
  color = c;
  return true;
}

std::optional<Color> Material::colorChannel(std::string_view name) const {
  if (name != "color") return std::nullopt;
  return color;
}

}  // namespace outwit
