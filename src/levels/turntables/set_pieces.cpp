/*
 * Builds solids by two routes. prismMesh and openCanMesh assemble triangles through tri and quad,
 * and drawMesh hands a finished mesh to a renderer; faceBox and onFace instead place child
 * rectangles through shadedRect, which gives each one a ShadedFace. That component works out the
 * sprite's colour every frame from its unshaded base, so the shading never accumulates.
 */
#include "levels/turntables/set_pieces.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/render/camera.h"
#include "platform/render/render_facility.h"
#include "platform/render/renderers.h"

namespace outwit::content::turntables {

namespace {

// Adds a triangle (a, b, c), anticlockwise seen from outside.
void tri(Mesh& m, Vec3 a, Vec3 b, Vec3 c) {
  // Read before the pushes, so it is the index of this triangle's first vertex. Triangles share no
  // vertices: a quad stores six.
  const auto base = static_cast<uint32_t>(m.positions.size());
  for (Vec3 p : {a, b, c}) {
    m.positions.push_back(p);
    m.uvs.push_back({0, 0});
  }
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// Adds a quad (a, b, c, d), anticlockwise seen from outside.
void quad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  tri(m, a, b, c);
  tri(m, a, c, d);
}

}  // namespace

std::shared_ptr<const Mesh> prismMesh(float w, float h, float d) {
  auto m = std::make_shared<Mesh>();
  const float x = w * 0.5f, z = d * 0.5f;
  const Vec3 fl{-x, 0, -z}, fr{x, 0, -z}, ft{0, h, -z};  // the front gable (towards the camera)
  const Vec3 bl{-x, 0, z}, br{x, 0, z}, bt{0, h, z};
  tri(m.operator*(), fl, ft, fr);  // front, normal -z
  tri(*m, bl, br, bt);             // back, normal +z
  quad(*m, fl, bl, bt, ft);        // left slope
  quad(*m, fr, ft, bt, br);        // right slope
  quad(*m, fl, fr, br, bl);        // floor, normal -y
  m->closed = true;
  return m;
}

std::shared_ptr<const Mesh> openCanMesh(float radius, float height, int segments) {
  auto m = std::make_shared<Mesh>();
  constexpr float kTau = 6.28318531f;
  for (int i = 0; i < segments; ++i) {
    // With 24 segments each step spans 15 degrees and adds three triangles, two for the side and
    // one for the bottom.
    const float a0 = kTau * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = kTau * static_cast<float>(i + 1) / static_cast<float>(segments);
    const Vec3 p0{radius * std::cos(a0), 0, radius * std::sin(a0)};
    const Vec3 p1{radius * std::cos(a1), 0, radius * std::sin(a1)};
    const Vec3 up{0, height, 0};
    quad(*m, p0, p0 + up, p1 + up, p1);  // the side
    tri(*m, {0, 0, 0}, p0, p1);          // the bottom
  }
  m->closed = false;
  return m;
}

void ShadedFace::onFrame() { shadeNow(); }

void ShadedFace::shadeNow() {
  auto* sprite = object().get<SpriteRenderer>();
  if (!sprite) return;
  const RenderFacility& rf = engine().facility<RenderFacility>();
  // An unrotated face looks along -z; the angles in faceBox and onFace rely on this.
  Vec3 n = object().rotation() * Vec3(0, 0, -1);
  // The side the camera sees (a rectangle shows from both sides).
  if (Camera* cam = Camera::main(engine()); cam && glm::dot(n, object().position() - cam->object().position()) > 0) n = -n;
  const Vec3 light = glm::normalize(rf.lightDirection);
  // -light points back towards the light, and the clamp keeps a face turned away from it at the
  // ambient level. With ambient 0.4 and d 0.5, k is 0.4 + 0.6 * 0.5 = 0.7.
  const float d = std::max(0.0f, glm::dot(n, -light));
  const float k = rf.ambient + (1.0f - rf.ambient) * d;
  sprite->color = {base.r * k, base.g * k, base.b * k, base.a};
}

namespace {
Obj shadedRect(Obj& parent, const std::string& name, Vec3 at, Vec3 euler, float w, float h, Color c) {
  Obj f = parent.child(name).at(at).euler(euler).rect(w, h, c);
  f.with<ShadedFace>([&](ShadedFace& s) { s.base = c; });
  return f;
}
}  // namespace

Obj faceBox(Obj& parent, const std::string& name, Vec3 at, Vec3 size, Color c, bool top, bool bottom) {
  Obj b = parent.child(name).at(at);
  const Vec3 h = size * 0.5f;
  // Each rotation carries a face's -z outward: -90 about y brings it to +x for Right. After that
  // quarter turn the rectangle's width runs along z, hence size.z.
  shadedRect(b, "Front", {0, 0, -h.z}, {0, 0, 0}, size.x, size.y, c);
  shadedRect(b, "Right", {h.x, 0, 0}, {0, -90, 0}, size.z, size.y, c);
  shadedRect(b, "Back", {0, 0, h.z}, {0, 180, 0}, size.x, size.y, c);
  shadedRect(b, "Left", {-h.x, 0, 0}, {0, 90, 0}, size.z, size.y, c);
  if (top) shadedRect(b, "Top", {0, h.y, 0}, {90, 0, 0}, size.x, size.z, c);
  if (bottom) shadedRect(b, "Bottom", {0, -h.y, 0}, {-90, 0, 0}, size.x, size.z, c);
  return b;
}

// `size` has to match the one given to faceBox, since the position comes from it: with size.x 2,
// side 1 sits at x 1.02. The sign of `along` follows the rectangle's own x axis, which is +z on
// the right face and -x on the back. Any side other than 1, 2 or 3 lands on the front.
Obj onFace(Obj& box, const std::string& name, Vec3 size, int side, float along, float y, float w, float h, Color c) {
  constexpr float kOut = 0.02f;
  const float outZ = size.z * 0.5f + kOut, outX = size.x * 0.5f + kOut;
  switch (side) {
    case 1: return shadedRect(box, name, {outX, y, along}, {0, -90, 0}, w, h, c);
    case 2: return shadedRect(box, name, {-along, y, outZ}, {0, 180, 0}, w, h, c);
    case 3: return shadedRect(box, name, {-outX, y, -along}, {0, 90, 0}, w, h, c);
    default: return shadedRect(box, name, {along, y, -outZ}, {0, 0, 0}, w, h, c);
  }
}

Obj& drawMesh(Obj& o, std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> m) {
  o->add<MeshRenderer>(Primitive::Box, std::move(m)).setMesh(std::move(mesh));
  return o;
}

}  // namespace outwit::content::turntables
