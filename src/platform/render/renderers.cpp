/*
 * Turns scene objects into world-space polygons for one camera's ScenePass. A mesh renderer hands
 * over its whole mesh and transform, while sprites and texts build their own quads from the
 * object's position and scale, turned with the camera or the object. Textures are chosen by the
 * pixel height the picture would have at its depth, yet quads are sized in world units. Nothing is
 * painted here: collect() only queues polygons, and the pass sorts and draws them when it is
 * flushed.
 */
#include "platform/render/renderers.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/render_facility.h"

namespace outwit {

namespace {

bool setTint(Color& target, std::string_view name, Color c) {
  if (name != "color") return false;
  target = c;
  return true;
}

// Pixel size for text drawn `px` pixels tall: steps of 4 so slowly scaling text reuses textures.
int textBucket(float px) { return std::clamp((static_cast<int>(std::ceil(px)) + 3) / 4 * 4, 8, 256); }

}  // namespace

// ---------------------------------------------------------------- Renderer

void Renderer::onEnable() { engine().facility<RenderFacility>(); }

int Renderer::group() const { return receiveShadows ? ScenePass::kGround : ScenePass::kMain; }

// ---------------------------------------------------------------- MeshRenderer

MeshRenderer::MeshRenderer(Primitive p, std::shared_ptr<Material> m) {
  setMesh(p);
  if (m) material_ = std::move(m);
}

void MeshRenderer::setMesh(Primitive p) {
  primitive_ = p;
  mesh_ = primitiveMesh(p);
}

// A null mesh is ignored and the current one stays.
void MeshRenderer::setMesh(std::shared_ptr<const Mesh> m) {
  if (m) mesh_ = std::move(m);
}

// Null is ignored because collect() and the channel methods dereference material_ without a check.
void MeshRenderer::setMaterial(std::shared_ptr<Material> m) {
  if (m) material_ = std::move(m);
}

void MeshRenderer::collect(ScenePass& pass) const {
  if (!mesh_) return;
  // The two flags follow castShadows: Off gives false and false (body alone), On gives true and
  // false (body and shadow), ShadowsOnly gives false and true (shadow alone).
  pass.mesh(*mesh_, object().localToWorld(), *material_, group(), sortingOrder, drawsShadow() && drawsBody(),
            !drawsBody());
}

// ---------------------------------------------------------------- SpriteRenderer

void SpriteRenderer::collect(ScenePass& pass) const {
  Vec3 pos = object().position();
  Vec3 scale = object().lossyScale();
  RenderResources& res = pass.painter().resources();
  // An aspect above 0 wins over the picture's own; without an emoji the fallback is a square.
  float a = aspect > 0 ? aspect : (emoji_.empty() ? 1.0f : res.emojiAspect(emoji_));
  // The absolute value keeps a mirrored (negative) scale from giving a negative size, so only
  // flipX and flipY turn the picture round.
  float h = size * std::abs(scale.y);
  float w = size * a * std::abs(scale.x);
  if (h <= 0 || w <= 0) return;
  Quat basis = faceCamera ? pass.cameraRotation() : object().rotation();
  Vec3 right = basis * Vec3(1, 0, 0), up = basis * Vec3(0, 1, 0);
  float u0 = flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
  float v0 = flipY ? 0.0f : 1.0f, v1 = 1.0f - v0;  // v0 at the bottom edge
  Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  // Corners run bottom left, bottom right, top right, top left, the same order as uv; changing one
  // without the other would twist the picture.
  auto corners = [&](Vec3 r, Vec3 u, Vec3* out) {
    out[0] = pos - r * (w * 0.5f) - u * (h * 0.5f);
    out[1] = pos + r * (w * 0.5f) - u * (h * 0.5f);
    out[2] = pos + r * (w * 0.5f) + u * (h * 0.5f);
    out[3] = pos - r * (w * 0.5f) + u * (h * 0.5f);
  };
  float depth = pass.camera().worldToView(pos).z;
  SDL_Texture* tex = nullptr;
  if (!emoji_.empty()) {
    // Rounded up so that the picture is requested at no fewer pixels than it covers on screen.
    int px = static_cast<int>(std::ceil(pass.pixelHeight(h, depth)));
    tex = res.emoji(emoji_, px).tex;
    // A null texture means a flat rectangle to polygon(), so going on would paint a coloured block
    // in place of the picture.
    if (!tex) return;
  }
  if (drawsShadow()) {
    // The shadow of a picture that faces the camera is cast by it standing upright.
    Vec3 sr = right, su = up;
    if (faceCamera) {
      // The camera's right axis is laid level so that its pitch or roll doesn't tilt the shadow.
      // If that axis is almost vertical nothing usable is left to normalise, and world X stands
      // in.
      Vec3 flat{right.x, 0, right.z};
      sr = glm::length(flat) > 1e-4f ? glm::normalize(flat) : Vec3(1, 0, 0);
      su = Vec3(0, 1, 0);
    }
    Vec3 c[4];
    corners(sr, su, c);
    for (auto& p : c) p = pass.projectToGround(p);
    Color sc = pass.shadowColor();
    // The shadow fades with the sprite: a shadow alpha of 0.35 and a sprite alpha of 0.5 give
    // 0.175.
    sc.a *= std::clamp(color.a, 0.0f, 1.0f);
    pass.polygon(c, uv, 4, sc, tex, ScenePass::kShadow, 0);
  }
  // This test comes after the shadow is queued, so ShadowsOnly still casts one.
  if (!drawsBody()) return;
  Vec3 c[4];
  corners(right, up, c);
  pass.polygon(c, uv, 4, color, tex, group(), sortingOrder);
}

bool SpriteRenderer::setFloatChannel(std::string_view name, float v) {
  if (name != "alpha") return false;
  color.a = v;
  return true;
}
std::optional<float> SpriteRenderer::floatChannel(std::string_view name) const {
  if (name != "alpha") return std::nullopt;
  return color.a;
}
// Setting "color" replaces the alpha as well, so it overrides an earlier "alpha".
bool SpriteRenderer::setColorChannel(std::string_view name, Color c) { return setTint(color, name, c); }
std::optional<Color> SpriteRenderer::colorChannel(std::string_view name) const {
  if (name != "color") return std::nullopt;
  return color;
}

// ---------------------------------------------------------------- TextRenderer

void TextRenderer::collect(ScenePass& pass) const {
  // Text queues no shadow, so with ShadowsOnly it adds nothing at all.
  if (text.empty() || !drawsBody()) return;
  Vec3 pos = object().position();
  Vec3 scale = object().lossyScale();
  float lineH = size * std::abs(scale.y);
  if (lineH <= 0) return;
  float depth = pass.camera().worldToView(pos).z;
  // The height is rounded up to a step of 4 and kept within 8 to 256: 41.2 pixels becomes 42, then
  // 45 / 4 * 4 = 44.
  int px = textBucket(pass.pixelHeight(lineH, depth));
  TTF_Font* font = fonts::text(px, bold);
  if (!font) return;
  const float fontH = static_cast<float>(TTF_FontHeight(font));
  const float worldPerPx = lineH / fontH;
  const float advance = static_cast<float>(TTF_FontLineSkip(font)) * worldPerPx;
  // Height is already in lineH, so widths need only the ratio of the scales: a scale of (2, 1)
  // doubles the width alone.
  const float xStretch = std::abs(scale.y) > 0 ? std::abs(scale.x) / std::abs(scale.y) : 1.0f;
  // A positive width gives at least one pixel, so a thin outline doesn't vanish on small text:
  // 0.07 at 44 pixels is 3.08, rounded to 3.
  const int outlinePx = outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth * px))) : 0;

  std::vector<std::string> lines;
  std::size_t start = 0;
  // Empty pieces are kept, so a blank line or a trailing newline still adds to the block's height.
  while (true) {
    std::size_t nl = text.find('\n', start);
    lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  RenderResources& res = pass.painter().resources();
  std::vector<float> widths;
  float blockW = 0;
  for (auto& l : lines) {
    float w = static_cast<float>(fonts::measure(l, px, bold).x) * worldPerPx * xStretch;
    widths.push_back(w);
    blockW = std::max(blockW, w);
  }
  float blockH = advance * static_cast<float>(lines.size());
  float kx = halign == HAlign::Left ? 0.0f : (halign == HAlign::Center ? 0.5f : 1.0f);
  float ky = valign == VAlign::Top ? 0.0f : (valign == VAlign::Middle ? 0.5f : 1.0f);
  Quat basis = faceCamera ? pass.cameraRotation() : object().rotation();
  Vec3 right = basis * Vec3(1, 0, 0), up = basis * Vec3(0, 1, 0);
  const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    // Line box in the text's plane: x from the block's left, y down from the block's top.
    float left = -blockW * kx + (blockW - widths[i]) * kx;
    // With two lines, an advance of 1 and Middle alignment, the tops are 1 and 0 and the middles
    // 0.5 and -0.5, which centres the block on the object.
    float top = blockH * ky - advance * static_cast<float>(i);
    float midY = top - advance * 0.5f;
    // The outline sits a hair behind its letters so it always draws first.
    auto quad = [&](int o, Color c) {
      RenderResources::Tex t = res.text(lines[i], px, bold, o);
      if (!t) return;
      float w = static_cast<float>(t.w) * worldPerPx * xStretch;
      float h = static_cast<float>(t.h) * worldPerPx;
      // The outlined picture starts its border's width further left to line up with the plain
      // letters. No vertical shift is needed, as both quads are centred on midY.
      float x0 = left - static_cast<float>(o) * worldPerPx * xStretch;
      Vec3 base = pos + up * midY;
      Vec3 q[4] = {base + right * x0 - up * (h * 0.5f), base + right * (x0 + w) - up * (h * 0.5f),
                   base + right * (x0 + w) + up * (h * 0.5f), base + right * x0 + up * (h * 0.5f)};
      pass.polygon(q, uv, 4, c, t.tex, group(), sortingOrder, o > 0 ? -1e-4f : 0.0f);
    };
    if (outlinePx > 0) quad(outlinePx, outlineColor);
    quad(0, color);
  }
}

bool TextRenderer::setFloatChannel(std::string_view name, float v) {
  if (name != "alpha") return false;
  color.a = v;
  return true;
}
std::optional<float> TextRenderer::floatChannel(std::string_view name) const {
  if (name != "alpha") return std::nullopt;
  return color.a;
}
bool TextRenderer::setColorChannel(std::string_view name, Color c) { return setTint(color, name, c); }
std::optional<Color> TextRenderer::colorChannel(std::string_view name) const {
  if (name != "color") return std::nullopt;
  return color;
}

}  // namespace outwit
