/*
 * Makes the arcade's gem meshes, skies and screen animations in code. World 2's crystal and its
 * six pieces come from one lathe routine fed with the same profile, so the pieces together cover
 * the surface of the whole; other worlds fall through to the toolkit's gem. The crystal meshes and
 * the clips are built on first request and then shared as const objects, while a sky is made
 * afresh on each call. Clips are looked up by name, and an unknown name yields null.
 */
#include "arcade/look.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include "toolkit/gems.h"

namespace outwit::arcade {

namespace {

// A crystal turned on a lathe: `rings` of (radius, height) from the top down, with a point at
// each end, `sides` sides; `from`..`to` picks the sides a piece is made of.
std::shared_ptr<Mesh> lathe(const std::vector<std::pair<float, float>>& rings, float top, float bottom, int sides,
                            int from, int to) {
  auto m = std::make_shared<Mesh>();
  auto at = [&](std::size_t ring, int k) {
    // Side 0 starts at -z and the angle grows towards +x. With 6 sides, k = 1 is 60 degrees, so
    // radius 0.34 gives x 0.294 and z -0.17.
    const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(sides);
    return Vec3{rings[ring].first * std::sin(a), rings[ring].second, -rings[ring].first * std::cos(a)};
  };
  auto tri = [&](Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 n = glm::cross(b - a, c - a);
    // Swapping two corners turns round a triangle whose normal points at the origin, so the calls
    // below may pass corners in either order. This relies on the shape surrounding the origin.
    if (glm::dot(n, (a + b + c) / 3.0f) < 0) std::swap(b, c);
    for (Vec3 p : {a, b, c}) {
      m->indices.push_back(static_cast<uint32_t>(m->positions.size()));
      m->positions.push_back(p);
      m->uvs.push_back({p.x + 0.5f, p.y + 0.5f});
    }
  };
  // A side takes one top triangle, two for each band between rings and one bottom triangle:
  // kCrystal's two rings give 4 a side, 24 for the whole stone.
  for (int k = from; k < to; ++k) {
    tri({0, top, 0}, at(0, k), at(0, k + 1));
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
      tri(at(r, k), at(r + 1, k), at(r + 1, k + 1));
      tri(at(r, k), at(r + 1, k + 1), at(r, k + 1));
    }
    tri({0, bottom, 0}, at(rings.size() - 1, k + 1), at(rings.size() - 1, k));
  }
  return m;
}

const std::vector<std::pair<float, float>> kCrystal = {{0.34f, 0.22f}, {0.36f, -0.18f}};
constexpr float kCrystalTop = 0.55f, kCrystalBottom = -0.55f;

}  // namespace

std::shared_ptr<const Mesh> gemShape(int world) {
  if (world != 2) return gemMesh();
  static const std::shared_ptr<const Mesh> crystal = lathe(kCrystal, kCrystalTop, kCrystalBottom, 6, 0, 6);
  return crystal;
}

std::shared_ptr<const Mesh> gemShapePiece(int world, int piece) {
  if (world != 2) return gemPieceMesh(piece);
  static const std::array<std::shared_ptr<const Mesh>, 6> pieces = [] {
    std::array<std::shared_ptr<const Mesh>, 6> out;
    for (int i = 0; i < 6; ++i) {
      auto m = lathe(kCrystal, kCrystalTop, kCrystalBottom, 6, i, i + 1);
      // A one-side piece is just its outer skin, with no faces along the cuts, so it is marked as
      // not closed.
      m->closed = false;
      out[static_cast<std::size_t>(i)] = m;
    }
    return out;
  }();
  // For world 2 a piece outside 0..5 falls back to piece 0 instead of indexing past the array.
  return pieces[static_cast<std::size_t>(piece < 0 || piece > 5 ? 0 : piece)];
}

std::shared_ptr<Sky> seaSky() {
  auto s = std::make_shared<Sky>();
  s->top = Color::rgb(58, 150, 230);
  s->horizon = Color::rgb(150, 214, 246);
  s->bottom = Color::rgb(40, 170, 200);
  s->clouds = true;
  return s;
}

std::shared_ptr<Sky> spaceSky() {
  auto s = std::make_shared<Sky>();
  s->top = Color::rgb(14, 10, 40);
  s->horizon = Color::rgb(70, 34, 120);
  s->bottom = Color::rgb(24, 14, 60);
  s->clouds = false;
  return s;
}

std::shared_ptr<const AnimationClip> screenClip(const std::string& name) {
  static std::map<std::string, std::shared_ptr<const AnimationClip>> made;
  if (auto it = made.find(name); it != made.end()) return it->second;
  auto c = std::make_shared<AnimationClip>(name, WrapMode::Once);
  int n = 0;
  if (name == "FeedbackAnim001") {
    c->uniformScale(Curve::smooth({{0, 0.2f}, {0.18f, 1.25f}, {0.3f, 1.0f}, {1.0f, 1.0f}, {1.3f, 0.0f}}));
    c->floatChannel("alpha", Curve::linear({{0, 0}, {0.1f, 1}, {1.0f, 1}, {1.3f, 0}}));
  } else if (name == "FeedbackAnim002") {
    c->uniformScale(Curve::smooth({{0, 0.2f}, {0.2f, 1.2f}, {0.32f, 1.0f}, {1.0f, 1.05f}, {1.3f, 0.0f}}));
    c->localEulerOffset(Axis::Z, Curve::smooth({{0, -20.0f}, {0.2f, 6.0f}, {0.32f, 0.0f}}));
    c->floatChannel("alpha", Curve::linear({{0, 0}, {0.1f, 1}, {1.0f, 1}, {1.3f, 0}}));
  } else if (std::sscanf(name.c_str(), "WorldTextAnim%d", &n) == 1 && n >= 1 && n <= 20) {
    // Each level's title pops a little differently: later levels bounce higher and tip further.
    const float k = static_cast<float>((n - 1) % 10);
    // Levels 1 to 10 tip one way and 11 to 20 the other: level 1 starts at 4 degrees, level 10 at
    // 17.5, level 11 at -4.
    const float tip = (n <= 10 ? 1.0f : -1.0f) * (4.0f + 1.5f * k);
    c->uniformScale(Curve::smooth({{0, 0.4f}, {0.22f, 1.15f + 0.02f * k}, {0.36f, 0.96f}, {0.46f, 1.0f}}));
    c->localEulerOffset(Axis::Z, Curve::smooth({{0, tip}, {0.22f, -tip * 0.5f}, {0.46f, 0.0f}}));
  } else if (name == "MarkerPop") {
    c->uniformScale(Curve::smooth({{0, 0.6f}, {0.15f, 1.2f}, {0.28f, 1.0f}}));
  } else if (name == "BossIntro") {
    c->uniformScale(Curve::smooth({{0, 3.0f}, {0.25f, 0.9f}, {0.4f, 1.05f}, {0.5f, 1.0f}, {1.6f, 1.0f}, {1.9f, 0.0f}}));
    c->floatChannel("alpha", Curve::linear({{0, 0}, {0.15f, 1}, {1.6f, 1}, {1.9f, 0}}));
  } else if (name == "LevelClear") {
    c->uniformScale(Curve::smooth({{0, 0.0f}, {0.2f, 1.2f}, {0.35f, 1.0f}}));
    c->floatChannel("alpha", Curve::linear({{0, 0}, {0.12f, 1}}));
  } else if (name == "ArrowPress") {
    c->uniformScale(Curve::smooth({{0, 1.0f}, {0.08f, 0.8f}, {0.22f, 1.0f}}));
  } else if (name == "StartGemSpin") {
    // The turn ends at 360 degrees, the same pose as 0, so the loop has no visible jump; linear
    // keys keep its speed even.
    c->setWrap(WrapMode::Loop);
    c->localEulerOffset(Axis::Y, Curve::linear({{0, 0.0f}, {4.0f, 360.0f}}));
  } else {
    // Returning before the map is written keeps null out of the cache.
    return nullptr;
  }
  made[name] = c;
  return c;
}

}  // namespace outwit::arcade
