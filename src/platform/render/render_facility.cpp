#include "platform/render/render_facility.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/hash.h"
#include "platform/render/effects.h"
#include "platform/render/renderers.h"
#include "platform/ui/event_system.h"

namespace outwit {

// ---------------------------------------------------------------- Sky

bool Sky::setFloatChannel(std::string_view name, float v) {
  if (name != "rotation") return false;
  rotation = v;
  return true;
}

std::optional<float> Sky::floatChannel(std::string_view name) const {
  if (name != "rotation") return std::nullopt;
  return rotation;
}

bool Sky::setColorChannel(std::string_view name, Color c) {
  if (name == "color") top = c;
  else if (name == "horizon") horizon = c;
  else if (name == "bottom") bottom = c;
  else return false;
  return true;
}

std::optional<Color> Sky::colorChannel(std::string_view name) const {
  if (name == "color") return top;
  if (name == "horizon") return horizon;
  if (name == "bottom") return bottom;
  return std::nullopt;
}

// ---------------------------------------------------------------- ScenePass

namespace {
constexpr int kMaxPolygon = 8;
// Clipped polygons can gain one point per plane.
constexpr int kMaxClipped = kMaxPolygon + 2;

struct ClipVertex {
  Vec3 view;
  Vec2 uv;
};

// Keeps the part of a polygon with view z >= zNear.
int clipNear(const ClipVertex* in, int n, float zNear, ClipVertex* out) {
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const ClipVertex& a = in[i];
    const ClipVertex& b = in[(i + 1) % n];
    bool ina = a.view.z >= zNear, inb = b.view.z >= zNear;
    if (ina) out[m++] = a;
    if (ina != inb && m < kMaxClipped) {
      float t = (zNear - a.view.z) / (b.view.z - a.view.z);
      out[m++] = {a.view + (b.view - a.view) * t, a.uv + (b.uv - a.uv) * t};
    }
    if (m >= kMaxClipped) break;
  }
  return m;
}
}  // namespace

// A frame's signature: a running hash of what it draws.
using Signature = Hash64;

ScenePass::ScenePass(const Camera& cam, Painter& painter, const RenderFacility& rf)
    : cam_(cam), painter_(painter), rf_(rf) {
  camPos_ = cam.object().position();
  camRot_ = cam.object().rotation();
  camInv_ = glm::inverse(camRot_);
  camFwd_ = camRot_ * Vec3(0, 0, 1);
  Vec3 l = rf.lightDirection;
  light_ = glm::length(l) > 1e-6f ? glm::normalize(l) : Vec3(0, -1, 0);
  ambient_ = std::clamp(rf.ambient, 0.0f, 1.0f);
  clipPx_ = painter.toPixels(cam.screenRect());
}

Color ScenePass::shadowColor() const { return rf_.shadowColor; }

Color ScenePass::shade(Color c, Vec3 n) const {
  float d = std::max(0.0f, glm::dot(n, -light_));
  float k = ambient_ + (1.0f - ambient_) * d;
  return {c.r * k, c.g * k, c.b * k, c.a};
}

Vec3 ScenePass::projectToGround(Vec3 p) const {
  float g = rf_.groundY;
  if (p.y <= g) return {p.x, g, p.z};
  if (light_.y > -1e-3f) return {p.x, g, p.z};  // light level with the ground: no usable shadow
  float t = (p.y - g) / -light_.y;
  Vec3 q = p + light_ * t;
  q.y = g;
  return q;
}

bool ScenePass::facesCamera(Vec3 centre, Vec3 n) const {
  if (cam_.orthographic()) return glm::dot(n, camFwd_) < 0;
  return glm::dot(n, centre - camPos_) < 0;
}

float ScenePass::pixelHeight(float worldHeight, float depth) const {
  return worldHeight * cam_.pixelsPerUnit(std::max(depth, 1e-3f)) * painter_.scaleY();
}

void ScenePass::polygon(const Vec3* world, const Vec2* uv, int n, Color color, SDL_Texture* tex, int group,
                        int sortingOrder, float depthBias) {
  if (n < 3 || n > kMaxPolygon || color.a <= 0.002f) return;
  ClipVertex in[kMaxPolygon];
  bool allFar = true, anyBehind = false;
  for (int i = 0; i < n; ++i) {
    in[i].view = camInv_ * (world[i] - camPos_);
    in[i].uv = uv ? uv[i] : Vec2{0, 0};
    if (in[i].view.z <= cam_.farClip) allFar = false;
    if (in[i].view.z < cam_.nearClip) anyBehind = true;
  }
  if (allFar) return;
  ClipVertex clipped[kMaxClipped];
  const ClipVertex* poly = in;
  int m = n;
  if (anyBehind) {
    m = clipNear(in, n, cam_.nearClip, clipped);
    poly = clipped;
    if (m < 3) return;
  }
  // Project; drop polygons wholly off one side of the camera's area.
  SDL_FPoint px[kMaxClipped];
  float depth = 0;
  bool left = true, right = true, above = true, below = true;
  const float x0 = static_cast<float>(clipPx_.x), x1 = static_cast<float>(clipPx_.x + clipPx_.w);
  const float y0 = static_cast<float>(clipPx_.y), y1 = static_cast<float>(clipPx_.y + clipPx_.h);
  for (int i = 0; i < m; ++i) {
    px[i] = painter_.toPixels(cam_.viewToScreen(poly[i].view));
    depth += poly[i].view.z;
    left = left && px[i].x < x0;
    right = right && px[i].x > x1;
    above = above && px[i].y < y0;
    below = below && px[i].y > y1;
  }
  if (left || right || above || below) return;
  depth = depth / static_cast<float>(m) - depthBias;
  SDL_Color c = toSdlColor(color);
  if (tex && m == 4 && !anyBehind) {
    // An upright on-screen rectangle (a sprite or text facing the camera) is copied.
    float minX = std::min({px[0].x, px[1].x, px[2].x, px[3].x}), maxX = std::max({px[0].x, px[1].x, px[2].x, px[3].x});
    float minY = std::min({px[0].y, px[1].y, px[2].y, px[3].y}), maxY = std::max({px[0].y, px[1].y, px[2].y, px[3].y});
    const float eps = 0.25f;
    bool upright = maxX - minX > 1 && maxY - minY > 1;
    int topLeft = -1;
    for (int i = 0; i < 4 && upright; ++i) {
      bool onX = std::abs(px[i].x - minX) < eps || std::abs(px[i].x - maxX) < eps;
      bool onY = std::abs(px[i].y - minY) < eps || std::abs(px[i].y - maxY) < eps;
      bool fullUv = (poly[i].uv.x == 0 || poly[i].uv.x == 1) && (poly[i].uv.y == 0 || poly[i].uv.y == 1);
      upright = onX && onY && fullUv;
      if (std::abs(px[i].x - minX) < eps && std::abs(px[i].y - minY) < eps) topLeft = i;
    }
    upright = upright && topLeft >= 0 && std::abs(px[0].x - px[2].x) > 1 && std::abs(px[0].y - px[2].y) > 1;
    if (upright) {
      Vec2 tuv = poly[topLeft].uv;
      int flip = (tuv.x == 1 ? SDL_FLIP_HORIZONTAL : 0) | (tuv.y == 1 ? SDL_FLIP_VERTICAL : 0);
      blits_.push_back({{minX, minY, maxX - minX, maxY - minY}, static_cast<SDL_RendererFlip>(flip), c});
      items_.push_back({group, sortingOrder, depth, static_cast<uint32_t>(items_.size()), tex, 0, 0,
                        static_cast<int>(blits_.size()) - 1});
      return;
    }
  }
  auto first = static_cast<uint32_t>(verts_.size());
  for (int i = 1; i + 1 < m; ++i) {
    for (int k : {0, i, i + 1}) {
      SDL_Vertex v;
      v.position = px[k];
      v.color = c;
      v.tex_coord = {poly[k].uv.x, poly[k].uv.y};
      verts_.push_back(v);
    }
  }
  items_.push_back({group, sortingOrder, depth, static_cast<uint32_t>(items_.size()), tex, first,
                    static_cast<uint32_t>(verts_.size()) - first, -1});
}

void ScenePass::mesh(const Mesh& m, const Mat4& toWorld, const Material& mat, int group, int sortingOrder,
                     bool withShadow, bool shadowOnly) {
  float alpha = mat.visibleAlpha();
  SDL_Texture* tex = nullptr;
  if (!shadowOnly && mat.hasTexture()) {
    RenderResources::Tex t = !mat.textureEmoji.empty() ? painter_.resources().emoji(mat.textureEmoji, 96)
                                                       : painter_.resources().image(mat.texturePath);
    tex = t.tex;
  }
  glm::mat3 lin(toWorld);
  bool mirrored = glm::determinant(lin) < 0;
  std::vector<Vec3> world(m.positions.size());
  for (std::size_t i = 0; i < m.positions.size(); ++i) world[i] = Vec3(toWorld * Vec4(m.positions[i], 1.0f));
  Color base = mat.color;
  base.a = alpha;
  Color shadow = shadowColor();
  shadow.a *= alpha;
  for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    uint32_t ia = m.indices[t], ib = m.indices[t + 1], ic = m.indices[t + 2];
    Vec3 p[3] = {world[ia], world[ib], world[ic]};
    Vec3 n = glm::cross(p[1] - p[0], p[2] - p[0]);
    float len = glm::length(n);
    if (len < 1e-12f) continue;
    n /= len;
    if (mirrored) n = -n;
    if (withShadow || shadowOnly) {
      // Faces turned to the light outline the shadow of a convex shape exactly once.
      if (!m.closed || glm::dot(n, light_) < 0) {
        Vec3 s[3] = {projectToGround(p[0]), projectToGround(p[1]), projectToGround(p[2])};
        polygon(s, nullptr, 3, shadow, nullptr, kShadow, 0);
      }
    }
    if (shadowOnly) continue;
    Vec3 centre = (p[0] + p[1] + p[2]) / 3.0f;
    bool front = facesCamera(centre, n);
    if (!front) {
      if (m.closed) continue;
      n = -n;
    }
    Color c = mat.unlit ? base : shade(base, n);
    Vec2 uv[3] = {m.uvs[ia], m.uvs[ib], m.uvs[ic]};
    polygon(p, uv, 3, c, tex, group, sortingOrder);
  }
}

bool ScenePass::uprightPair(const Item& a, const Item& b, SDL_FRect& rect) const {
  if (a.blit >= 0 || b.blit >= 0 || a.tex || b.tex || a.count != 3 || b.count != 3) return false;
  const SDL_Vertex* va = &verts_[a.first];
  const SDL_Vertex* vb = &verts_[b.first];
  const SDL_Color c = va[0].color;
  auto same = [&](const SDL_Color& o) { return o.r == c.r && o.g == c.g && o.b == c.b && o.a == c.a; };
  for (int k = 0; k < 3; ++k) {
    if (!same(va[k].color) || !same(vb[k].color)) return false;
  }
  // The two share an edge (the same two points) and each has one point of its own.
  int sharedA[2], sharedB[2], n = 0;
  for (int i = 0; i < 3 && n <= 2; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (va[i].position.x == vb[j].position.x && va[i].position.y == vb[j].position.y) {
        if (n < 2) {
          sharedA[n] = i;
          sharedB[n] = j;
        }
        ++n;
        break;
      }
    }
  }
  if (n != 2) return false;
  const SDL_FPoint p = va[3 - sharedA[0] - sharedA[1]].position;  // the points of their own
  const SDL_FPoint q = vb[3 - sharedB[0] - sharedB[1]].position;
  const SDL_FPoint s0 = va[sharedA[0]].position, s1 = va[sharedA[1]].position;
  // An upright rectangle: the shared edge is a diagonal, and the own points are the other two
  // corners, each level with one end of it and plumb with the other.
  constexpr float eps = 0.01f;
  auto eq = [](float x, float y) { return std::abs(x - y) <= eps; };
  bool corners = (eq(p.x, s0.x) && eq(p.y, s1.y) && eq(q.x, s1.x) && eq(q.y, s0.y)) ||
                 (eq(p.x, s1.x) && eq(p.y, s0.y) && eq(q.x, s0.x) && eq(q.y, s1.y));
  if (!corners || eq(s0.x, s1.x) || eq(s0.y, s1.y)) return false;
  const float minX = std::min(s0.x, s1.x), maxX = std::max(s0.x, s1.x);
  const float minY = std::min(s0.y, s1.y), maxY = std::max(s0.y, s1.y);
  // The pixels the two triangles cover. Filled by the painter itself, exactly those whose centres
  // lie inside; filled by SDL, from the integer part of the top-left corner, as many columns and
  // rows as the whole size holds (exact for most, else one row or column apart).
  int x, y, w, h;
  if (painter_.fillsFlatTriangles()) {
    x = static_cast<int>(std::ceil(minX - 0.5f));
    y = static_cast<int>(std::ceil(minY - 0.5f));
    w = static_cast<int>(std::ceil(maxX - 0.5f)) - x;
    h = static_cast<int>(std::ceil(maxY - 0.5f)) - y;
  } else {
    x = static_cast<int>(minX);
    y = static_cast<int>(minY);
    w = static_cast<int>(maxX - minX);
    h = static_cast<int>(maxY - minY);
  }
  if (w <= 0 || h <= 0) return false;
  rect = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
  return true;
}

uint64_t ScenePass::signature(uint64_t seed) const {
  Signature sig;
  sig.word(seed);
  for (const Item& it : items_) {
    sig.word(static_cast<uint64_t>(static_cast<uint32_t>(it.group)) << 32 | static_cast<uint32_t>(it.order));
    sig.real(it.depth);
    sig.word(static_cast<uint64_t>(it.index) << 32 | it.first);
    sig.word(reinterpret_cast<uintptr_t>(it.tex));
    sig.word(static_cast<uint64_t>(it.count) << 32 | static_cast<uint32_t>(it.blit));
  }
  sig.bytes(verts_.data(), verts_.size() * sizeof(SDL_Vertex));
  for (const Blit& b : blits_) {
    sig.bytes(&b.dst, sizeof b.dst);
    sig.word(static_cast<uint64_t>(b.flip));
    sig.bytes(&b.color, sizeof b.color);
  }
  sig.bytes(&clipPx_, sizeof clipPx_);
  return sig.h;
}

void ScenePass::flush() {
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.group != b.group) return a.group < b.group;
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.index < b.index;
  });
  rects_ = 0;
  std::vector<SDL_Vertex> batch;
  batch.reserve(verts_.size());
  SDL_Texture* current = nullptr;
  bool currentOpaque = true;
  auto emit = [&] {
    if (!batch.empty()) painter_.trianglesPx(batch.data(), static_cast<int>(batch.size()), current);
    batch.clear();
  };
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const Item& it = items_[i];
    // Two flat triangles drawn one after the other that make an upright rectangle on screen (a
    // face seen square on) are filled as a rectangle: the software renderer fills rectangles
    // many times faster than triangles.
    if (SDL_FRect rect; i + 1 < items_.size() && uprightPair(it, items_[i + 1], rect)) {
      emit();
      current = nullptr;
      painter_.fillPixels(&rect, 1, verts_[it.first].color);
      ++rects_;
      ++i;
      continue;
    }
    if (it.blit >= 0) {
      emit();
      current = nullptr;
      const Blit& b = blits_[static_cast<std::size_t>(it.blit)];
      painter_.copy(it.tex, b.dst, b.flip, 0.0, b.color);
      continue;
    }
    // Opaque and see-through shapes go in separate batches (opaque ones draw without blending).
    bool opaque = it.tex == nullptr && verts_[it.first].color.a == 255;
    if (it.tex != current || opaque != currentOpaque) {
      emit();
      current = it.tex;
      currentOpaque = opaque;
    }
    batch.insert(batch.end(), verts_.begin() + it.first, verts_.begin() + it.first + it.count);
  }
  emit();
}

// ---------------------------------------------------------------- RenderFacility

RenderFacility::RenderFacility(Engine& e) : engine_(e) {}

int RenderFacility::addOverlay(int order, std::function<void(Painter&)> paint) {
  int id = nextOverlay_++;
  overlays_.push_back({order, id, std::move(paint)});
  std::stable_sort(overlays_.begin(), overlays_.end(), [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
  return id;
}

void RenderFacility::removeOverlay(int id) {
  overlays_.erase(std::remove_if(overlays_.begin(), overlays_.end(), [id](const Overlay& o) { return o.id == id; }),
                  overlays_.end());
}

void RenderFacility::advance(float dt) {
  for (ParticleSystem* p : engine_.liveComponents<ParticleSystem>()) {
    if (p->isLive()) p->simulate(dt);
  }
  for (TrailRenderer* t : engine_.liveComponents<TrailRenderer>()) {
    if (t->isLive()) t->simulate(dt);
  }
}

void RenderFacility::sceneUnloading() {
  RenderFacility defaults(engine_);
  lightDirection = defaults.lightDirection;
  ambient = defaults.ambient;
  groundY = defaults.groundY;
  shadowColor = defaults.shadowColor;
  sky_ = std::make_shared<Sky>();
}

void RenderFacility::drawSky(const Camera& cam, Painter& p) const {
  Rect r = cam.screenRect();
  const Sky& s = *sky_;
  // Where the horizon crosses the screen: the vanishing point of level directions ahead.
  Quat rot = cam.object().rotation();
  Vec3 fwd = rot * Vec3(0, 0, 1);
  float horizonY = r.y + r.h * 0.5f;
  Vec3 level{fwd.x, 0, fwd.z};
  if (!cam.orthographic() && glm::length(level) > 1e-4f) {
    Vec3 v = glm::inverse(rot) * glm::normalize(level);
    if (v.z > 1e-3f) horizonY = cam.viewToScreen(v).y;
    else horizonY = fwd.y > 0 ? r.y - r.h : r.y + 2 * r.h;
  } else if (!cam.orthographic()) {
    horizonY = fwd.y > 0 ? r.y - r.h : r.y + 2 * r.h;
  }
  float top = r.y + r.h, bottom = r.y;
  float hy = std::clamp(horizonY, bottom, top);
  // Upper gradient: top colour fading to the horizon; lower: horizon to the bottom colour.
  auto at = [&](float y) {
    if (y >= horizonY) {
      float span = std::max(top - horizonY, 1.0f);
      return lerp(s.horizon, s.top, (y - horizonY) / span);
    }
    float span = std::max(horizonY - bottom, 1.0f);
    return lerp(s.horizon, s.bottom, (horizonY - y) / span);
  };
  if (hy < top) p.gradientRect({r.x, hy, r.w, top - hy}, at(top), at(hy));
  if (hy > bottom) p.gradientRect({r.x, bottom, r.w, hy - bottom}, at(hy), at(bottom));
  if (!s.clouds) return;
  // Cloud puffs spread round the full turn: one turn moves them across three screen widths.
  const float lap = r.w * 3.0f;
  const struct {
    float az, height, scale;
  } puffs[] = {{10, 0.86f, 1.0f}, {95, 0.74f, 0.7f}, {170, 0.9f, 0.85f}, {250, 0.79f, 1.15f}, {320, 0.94f, 0.6f}};
  for (const auto& c : puffs) {
    float x = std::fmod((c.az + s.rotation) / 360.0f * lap, lap);
    if (x < 0) x += lap;
    x = r.x + x - r.w;  // [-w, 2w)
    float y = r.y + r.h * c.height;
    float k = c.scale * r.w / 1080.0f;
    Color white{1, 1, 1, 0.85f};
    p.circle({x, y}, 70 * k, white);
    p.circle({x + 80 * k, y + 25 * k}, 90 * k, white);
    p.circle({x + 170 * k, y}, 65 * k, white);
    p.roundedRect({x - 20 * k, y - 60 * k, 230 * k, 70 * k}, 35 * k, white);
  }
}

void RenderFacility::drawCamera(Camera& cam, ScenePass& pass, Painter& p) {
  p.clip(cam.screenRect());
  if (cam.clear == Camera::Clear::Color) {
    Color bg = cam.background;
    bg.a = 1;
    p.fillRect(cam.screenRect(), bg);
  } else if (cam.clear == Camera::Clear::Sky) {
    drawSky(cam, p);
  }
  pass.flush();
  p.clearClip();
}

uint64_t RenderFacility::worldSignature(const std::vector<Camera*>& cams,
                                        const std::vector<std::unique_ptr<ScenePass>>& passes,
                                        const Painter& p) const {
  Signature sig;
  const SDL_Rect& vp = p.viewport();
  sig.bytes(&vp, sizeof vp);
  sig.word(p.resources().textureGeneration());
  const Sky& s = *sky_;
  for (const Color& c : {s.top, s.horizon, s.bottom}) sig.color(c);
  sig.real(s.rotation);
  sig.word(s.clouds ? 1 : 0);
  for (std::size_t i = 0; i < cams.size(); ++i) {
    const Camera& c = *cams[i];
    sig.word(static_cast<uint64_t>(c.clear));
    sig.color(c.background);
    const Rect r = c.screenRect();
    for (float v : {r.x, r.y, r.w, r.h}) sig.real(v);
    sig.word(passes[i]->signature(0));
  }
  return sig.h;
}

void RenderFacility::drawBase(Painter& p, uint64_t panelsSignature, const std::function<void(bool)>& drawPanels,
                              bool world, const Interior& interior) {
  // What every camera draws this frame, collected before anything of it is drawn.
  const std::vector<Camera*> cams = world ? camerasInOrder() : std::vector<Camera*>{};
  std::vector<std::unique_ptr<ScenePass>> passes;
  passes.reserve(cams.size());
  for (Camera* cam : cams) {
    passes.push_back(std::make_unique<ScenePass>(*cam, p, *this));
    for (Renderer* r : engine_.liveComponents<Renderer>()) {
      if (!r->isLive()) continue;
      if (r->layer < 0 || r->layer > 31 || (cam->cullingMask & (1u << r->layer)) == 0) continue;
      r->collect(*passes.back());
    }
  }
  if (!passes.empty()) lastItems_ = passes.back()->itemCount();
  auto paint = [&](bool skipInterior) {
    if (world && cams.empty()) p.fillRect({0, 0, kScreenWidth, kScreenHeight}, {0, 0, 0, 1});
    for (std::size_t i = 0; i < cams.size(); ++i) drawCamera(*cams[i], *passes[i], p);
    if (drawPanels) drawPanels(skipInterior);
  };

  SDL_Surface* target = p.resources().softwareTarget();
  SDL_Rect area{};
  const SDL_Rect bounds = target ? SDL_Rect{0, 0, target->w, target->h} : SDL_Rect{};
  if (!reusesWorld_ || !target || !SDL_IntersectRect(&p.viewport(), &bounds, &area)) {
    paint(false);
    return;
  }
  // A still base (a level at rest, the level under a panel) draws what it drew the frame before:
  // its picture is kept after the second such frame and copied back from then on. The base
  // paints its whole viewport whatever was there (the first camera's fill, or the frame's clear
  // under it), so its pixels are all it adds.
  RenderResources::WorldPicture& pic = p.resources().worldPicture();
  Signature sig;
  sig.word(world ? 1 : 0);
  sig.word(worldSignature(cams, passes, p));
  sig.word(panelsSignature);
  const SDL_Rect& vp = p.viewport();
  sig.bytes(&vp, sizeof vp);
  const std::size_t rowBytes = static_cast<std::size_t>(area.w) * target->format->BytesPerPixel;
  auto rows = [&](bool toTarget) {
    SDL_RenderFlush(p.renderer());  // what is queued lands on the target first
    auto* row = static_cast<uint8_t*>(target->pixels) + static_cast<std::ptrdiff_t>(area.y) * target->pitch +
                static_cast<std::ptrdiff_t>(area.x) * target->format->BytesPerPixel;
    uint8_t* kept = pic.pixels.data();
    for (int y = 0; y < area.h; ++y, row += target->pitch, kept += rowBytes) {
      if (toTarget) std::memcpy(row, kept, rowBytes);
      else std::memcpy(kept, row, rowBytes);
    }
  };
  if (pic.stored && pic.signature == sig.h && SDL_RectEquals(&pic.viewport, &area) == SDL_TRUE) {
    rows(true);
    pic.lastSignature = sig.h;
    ++worldReuses_;
    return;
  }
  // A base that changes (the world moving under a card) may still copy the card's inside back.
  const SDL_Rect& in = interior.px;
  const bool inside = interior.valid && in.x >= area.x && in.y >= area.y && in.x + in.w <= area.x + area.w &&
                      in.y + in.h <= area.y + area.h;
  const std::size_t inRow = inside ? static_cast<std::size_t>(in.w) * target->format->BytesPerPixel : 0;
  auto interiorRows = [&](bool toTarget) {
    SDL_RenderFlush(p.renderer());
    auto* row = static_cast<uint8_t*>(target->pixels) + static_cast<std::ptrdiff_t>(in.y) * target->pitch +
                static_cast<std::ptrdiff_t>(in.x) * target->format->BytesPerPixel;
    uint8_t* kept = pic.interiorPixels.data();
    for (int y = 0; y < in.h; ++y, row += target->pitch, kept += inRow) {
      if (toTarget) std::memcpy(row, kept, inRow);
      else std::memcpy(kept, row, inRow);
    }
  };
  const bool copyInterior = inside && pic.interiorStored && pic.interiorSignature == interior.signature &&
                            SDL_RectEquals(&pic.interior, &in) == SDL_TRUE;
  paint(copyInterior);
  if (copyInterior) {
    interiorRows(true);
    ++interiorReuses_;
  } else if (inside && pic.lastInteriorSignature == interior.signature) {
    pic.interiorPixels.resize(inRow * static_cast<std::size_t>(in.h));
    interiorRows(false);
    pic.interiorSignature = interior.signature;
    pic.interior = in;
    pic.interiorStored = true;
  }
  pic.lastInteriorSignature = inside ? interior.signature : 0;
  if (pic.lastSignature == sig.h) {
    pic.pixels.resize(rowBytes * static_cast<std::size_t>(area.h));
    rows(false);
    pic.signature = sig.h;
    pic.viewport = area;
    pic.stored = true;
  }
  pic.lastSignature = sig.h;
}

std::vector<Camera*> RenderFacility::camerasInOrder() const {
  std::vector<Camera*> cams;
  for (Camera* c : engine_.liveComponents<Camera>()) {
    if (c->isLive()) cams.push_back(c);
  }
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return cams;
}

bool RenderFacility::coversViewport(SDL_Renderer* r, SDL_Rect viewport) const {
  if (!r || viewport.w <= 0 || viewport.h <= 0) return false;
  std::vector<Camera*> cams = camerasInOrder();
  if (cams.empty() || cams.front()->clear != Camera::Clear::Color) return false;
  // The fill drawCamera makes, as the software renderer takes it (the integer parts of its
  // position and size), inside the camera's clip. A renderer on the GPU covers at least that.
  Painter p(r, viewport);
  Rect area = cams.front()->screenRect();
  SDL_FPoint tl = p.toPixels(Vec2{area.x, area.y + area.h});
  SDL_Rect fill{static_cast<int>(tl.x), static_cast<int>(tl.y), std::max(static_cast<int>(area.w * p.scaleX()), 1),
                std::max(static_cast<int>(area.h * p.scaleY()), 1)};
  SDL_Rect clip = p.toPixels(area), painted;
  if (!SDL_IntersectRect(&fill, &clip, &painted)) return false;
  SDL_Rect covered;
  return SDL_IntersectRect(&painted, &viewport, &covered) && covered.x == viewport.x && covered.y == viewport.y &&
         covered.w == viewport.w && covered.h == viewport.h;
}

void RenderFacility::drawFrame(SDL_Renderer* r, SDL_Rect viewport) {
  if (!r) return;
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  if (!coversViewport(r, viewport)) {
    SDL_RenderClear(r);
  } else {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    const int right = viewport.x + viewport.w, bottom = viewport.y + viewport.h;
    SDL_Rect bars[4] = {{0, 0, w, viewport.y},
                        {0, bottom, w, h - bottom},
                        {0, viewport.y, viewport.x, viewport.h},
                        {right, viewport.y, w - right, viewport.h}};
    for (const SDL_Rect& b : bars) {
      if (b.w > 0 && b.h > 0) SDL_RenderFillRect(r, &b);
    }
  }
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  draw(r, viewport);
}

RenderFacility::Interior RenderFacility::interiorOf(const Painter& p, const EventSystem::Look& look, std::size_t still,
                                                   const std::vector<std::size_t>& base,
                                                   const std::vector<uint64_t>& entrySignatures) const {
  Interior in;
  // A card worth keeping covers an eighth of the screen or more.
  const auto card = EventSystem::largestOpaque(look, look.first, still, kScreenWidth * kScreenHeight / 8);
  if (!card) return in;
  // The card's pixels a pixel inside its opaque part, so no rounding of its edge reaches them.
  SDL_Rect px = p.toPixels(card->second);
  px = {px.x + 1, px.y + 1, px.w - 2, px.h - 2};
  if (!SDL_IntersectRect(&px, &p.viewport(), &in.px)) return in;
  Signature sig;
  sig.bytes(&in.px, sizeof in.px);
  sig.bytes(&p.viewport(), sizeof(SDL_Rect));
  sig.word(p.resources().textureGeneration());
  in.skipped.assign(look.entries.size(), false);
  for (std::size_t i : base) {
    if (i < card->first) continue;
    sig.word(static_cast<uint64_t>(i));
    sig.word(entrySignatures[i]);
    if (i == card->first) continue;
    // A widget that paints only inside the card's kept pixels need not be drawn when they are
    // copied back.
    const std::optional<Rect> b = EventSystem::paintedBounds(look, i, p);
    if (!b) continue;
    const SDL_FPoint tl = p.toPixels(Vec2{b->x, b->y + b->h}), br = p.toPixels(Vec2{b->x + b->w, b->y});
    in.skipped[i] = std::floor(tl.x) >= static_cast<float>(in.px.x) && std::floor(tl.y) >= static_cast<float>(in.px.y) &&
                    std::ceil(br.x) <= static_cast<float>(in.px.x + in.px.w) &&
                    std::ceil(br.y) <= static_cast<float>(in.px.y + in.px.h);
  }
  in.signature = sig.h;
  in.valid = true;
  return in;
}

void RenderFacility::draw(SDL_Renderer* r, SDL_Rect viewport) {
  if (!r) return;
  Painter p(r, viewport);
  p.resources().beginFrame(&engine_, engine_.time().frameCount);
  p.clearClip();
  // The canvases decide whether the world shows: a panel covering the whole screen opaque (level
  // select) hides it, and then it is not drawn. The base of the frame is the world and the flat
  // panels drawn first over it (a dim, a card, a backdrop), kept as one picture while they stay
  // the same; the rest of the canvases draws over it.
  if (EventSystem* ui = engine_.findFacility<EventSystem>()) {
    const EventSystem::Look look = ui->look();
    const std::size_t n = look.entries.size();
    std::size_t still = look.first;
    Signature panels;
    std::vector<uint64_t> entrySignatures(n, 0);
    for (; still < n; ++still) {
      const std::optional<uint64_t> s = EventSystem::stillSignature(look, still);
      if (!s) break;
      panels.word(*s);
      entrySignatures[still] = *s;
    }
    // The base is those still widgets and any still widget after them that shares no pixel with
    // the widgets that change before it (the words under a card's turning stars): drawn with the
    // base, earlier than its turn, it gives the same pixels.
    std::vector<std::size_t> base;
    for (std::size_t i = look.first; i < still; ++i) base.push_back(i);
    std::vector<bool> inBase(n, false);
    std::vector<Rect> changing;  // what the widgets drawn after the base may paint
    for (std::size_t j = still; j < n; ++j) {
      const std::optional<Rect> bounds = EventSystem::paintedBounds(look, j, p);
      if (!bounds) break;  // a graphic of the game's own may paint anywhere
      const std::optional<uint64_t> s = EventSystem::stillSignature(look, j);
      const bool apart = std::none_of(changing.begin(), changing.end(), [&](const Rect& c) {
        return c.x < bounds->x + bounds->w && bounds->x < c.x + c.w && c.y < bounds->y + bounds->h &&
               bounds->y < c.y + c.h;
      });
      if (s && apart) {
        base.push_back(j);
        inBase[j] = true;
        panels.word(static_cast<uint64_t>(j));
        panels.word(*s);
        entrySignatures[j] = *s;
      } else {
        changing.push_back(*bounds);
      }
    }
    Interior interior;
    auto drawPanels = [&](bool skipInterior) {
      for (std::size_t i : base) {
        if (!skipInterior || !interior.skipped[i]) ui->drawEntries(p, look, i, i + 1);
      }
    };
    auto drawRest = [&] {
      for (std::size_t i = still; i < n; ++i) {
        if (!inBase[i]) ui->drawEntries(p, look, i, i + 1);
      }
    };
    if (look.worldShows) {
      interior = interiorOf(p, look, still, base, entrySignatures);
      drawBase(p, panels.h, drawPanels, true, interior);
      drawRest();
    } else if (base.size() > 1) {
      // A panel covering the whole screen (level select's backdrop) hides the world: the base is
      // that panel and the still widgets over it, a page of buttons and numbers kept as one picture.
      drawBase(p, panels.h, drawPanels, false, interior);
      drawRest();
    } else {
      // The covering panel alone is one opaque fill, cheaper than copying a picture.
      ui->drawEntries(p, look, look.first, n);
    }
  } else {
    drawBase(p, 0, nullptr, true, Interior{});
  }
  // Overlays may add or remove overlays while painting: walk a copy.
  std::vector<Overlay> overlays = overlays_;
  for (auto& o : overlays) {
    if (o.paint) o.paint(p);
    p.clearClip();
  }
  SDL_RenderSetClipRect(r, nullptr);
  p.resources().endFrame();
  ++framesDrawn_;
}

}  // namespace outwit
