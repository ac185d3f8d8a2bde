#pragma once
// Renderer components: what a scene object looks like. Each adds its polygons to a camera's
// scene pass while it is live (enabled, on an active object). Disabling a renderer hides the
// object and nothing else (its collider keeps colliding).
#include <memory>
#include <string>

#include "platform/core/channels.h"
#include "platform/core/object.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/painter.h"

namespace outwit {

class ScenePass;

enum class ShadowMode { Off, On, ShadowsOnly };

class Renderer : public Component, public ChannelTarget {
 public:
  // Casts a planar shadow onto the ground plane; ShadowsOnly hides the object but keeps its shadow.
  ShadowMode castShadows = ShadowMode::Off;
  // A floor: drawn before every shadow and every other object, so shadows lie on it.
  bool receiveShadows = false;
  // Higher orders draw over lower ones whatever their depth (like sprite sorting layers).
  int sortingOrder = 0;
  // Cameras draw this renderer when bit (1 << layer) of their culling mask is set.
  int layer = 0;

  virtual void collect(ScenePass& pass) const = 0;

  void onEnable() override;

 protected:
  int group() const;
  bool drawsBody() const { return castShadows != ShadowMode::ShadowsOnly; }
  bool drawsShadow() const { return castShadows != ShadowMode::Off; }
};

// A primitive (or custom) mesh with a material, scaled, turned and placed by its object.
class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(Primitive p, std::shared_ptr<Material> m = nullptr);

  void setMesh(Primitive p);
  void setMesh(std::shared_ptr<const Mesh> m);
  const Mesh* mesh() const { return mesh_.get(); }
  Primitive primitive() const { return primitive_; }

  // The shared material (never null: a white lit one by default).
  const std::shared_ptr<Material>& material() const { return material_; }
  void setMaterial(std::shared_ptr<Material> m);

  void collect(ScenePass& pass) const override;

  // Channels go to the material: "color", "alpha" and its named floats.
  bool setFloatChannel(std::string_view name, float v) override { return material_->setFloatChannel(name, v); }
  std::optional<float> floatChannel(std::string_view name) const override { return material_->floatChannel(name); }
  bool setColorChannel(std::string_view name, Color c) override { return material_->setColorChannel(name, c); }
  std::optional<Color> colorChannel(std::string_view name) const override { return material_->colorChannel(name); }

 private:
  Primitive primitive_ = Primitive::Quad;
  std::shared_ptr<const Mesh> mesh_ = primitiveMesh(Primitive::Quad);
  std::shared_ptr<Material> material_ = Material::make({1, 1, 1, 1});
};

// An emoji picture on a world-space quad `size` units tall (times the object's scale), facing the
// camera or lying along the object's rotation. Without an emoji it is a flat coloured rectangle.
class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(std::string emoji, float size = 1.0f) : size(size), emoji_(std::move(emoji)) {}

  const std::string& emoji() const { return emoji_; }
  void setEmoji(std::string e) { emoji_ = std::move(e); }

  float size = 1.0f;
  Color color{1, 1, 1, 1};  // tint; for a flat rectangle its colour
  bool flipX = false;
  bool flipY = false;
  bool faceCamera = true;  // false: the quad follows the object's rotation
  float aspect = 0;        // width / height; 0 takes the picture's own (1 for a flat rectangle)

  void collect(ScenePass& pass) const override;

  // Channels: "color", "alpha".
  bool setFloatChannel(std::string_view name, float v) override;
  std::optional<float> floatChannel(std::string_view name) const override;
  bool setColorChannel(std::string_view name, Color c) override;
  std::optional<Color> colorChannel(std::string_view name) const override;

 private:
  std::string emoji_;
};

// Text in the world: lines `size` units tall (times the object's scale), aligned about the
// object's position, along the object's rotation or facing the camera.
class TextRenderer : public Renderer {
 public:
  TextRenderer() = default;
  explicit TextRenderer(std::string text, float size = 0.5f) : text(std::move(text)), size(size) {}

  std::string text;
  float size = 0.5f;
  Color color{1, 1, 1, 1};
  bool bold = false;
  HAlign halign = HAlign::Center;
  VAlign valign = VAlign::Middle;
  float outlineWidth = 0;  // as a share of the size (0.06 is a clear outline)
  Color outlineColor{0, 0, 0, 1};
  bool faceCamera = false;

  void collect(ScenePass& pass) const override;

  // Channels: "color", "alpha".
  bool setFloatChannel(std::string_view name, float v) override;
  std::optional<float> floatChannel(std::string_view name) const override;
  bool setColorChannel(std::string_view name, Color c) override;
  std::optional<Color> colorChannel(std::string_view name) const override;
};

}  // namespace outwit
