/*
 * Builds the primitive shapes as indexed triangles and shares one copy of each. The quad and box
 * are put together from flat faces, while the round shapes are lists of rings that makeLathe()
 * joins into a surface. Every triangle goes through addTriangle(), which settles its winding from
 * a point given as the inner side, so the builders don't have to track corner order for that.
 */
#include "platform/render/mesh.h"

#include <cmath>

namespace outwit {

const char* primitiveName(Primitive p) {
  switch (p) {
    case Primitive::Quad: return "quad";
    case Primitive::Box: return "box";
    case Primitive::Sphere: return "sphere";
    case Primitive::Cylinder: return "cylinder";
    case Primitive::Capsule: return "capsule";
  }
  return "quad";
}

// On an unknown name out is left unchanged. "cube" is accepted as well, but primitiveName() gives
// back "box".
bool parsePrimitive(std::string_view s, Primitive& out) {
  if (s == "quad") out = Primitive::Quad;
  else if (s == "box" || s == "cube") out = Primitive::Box;
  else if (s == "sphere") out = Primitive::Sphere;
  else if (s == "cylinder") out = Primitive::Cylinder;
  else if (s == "capsule") out = Primitive::Capsule;
  else return false;
  return true;
}

namespace {

uint32_t addVertex(Mesh& m, Vec3 p, Vec2 uv) {
  m.positions.push_back(p);
  m.uvs.push_back(uv);
  return static_cast<uint32_t>(m.positions.size() - 1);
}

// Adds a triangle, turned so that its normal points away from `inside`.
void addTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c, Vec3 inside) {
  Vec3 pa = m.positions[a], pb = m.positions[b], pc = m.positions[c];
  Vec3 n = glm::cross(pb - pa, pc - pa);
  if (glm::length(n) < 1e-9f) return;  // degenerate (a pole)
  Vec3 centroid = (pa + pb + pc) / 3.0f;
  // Swapping two corners reverses the normal.
  if (glm::dot(n, centroid - inside) < 0) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

// The corners must follow one another round the outline, because the quad is split along the
// diagonal from a to c.
void addQuad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d, Vec3 inside) {
  addTriangle(m, a, b, c, inside);
  addTriangle(m, a, c, d, inside);
}

Mesh makeQuad() {
  Mesh m;
  m.closed = false;
  // The texture's v runs downwards: 1 at the bottom edge, 0 at the top.
  uint32_t a = addVertex(m, {-0.5f, -0.5f, 0}, {0, 1});
  uint32_t b = addVertex(m, {0.5f, -0.5f, 0}, {1, 1});
  uint32_t c = addVertex(m, {0.5f, 0.5f, 0}, {1, 0});
  uint32_t d = addVertex(m, {-0.5f, 0.5f, 0}, {0, 0});
  // Facing -z: towards a camera standing at negative z.
  addQuad(m, a, b, c, d, {0, 0, 1});
  return m;
}

Mesh makeBox() {
  Mesh m;
  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  // Each face gets four vertices of its own, since a corner shared by three faces needs different
  // texture coordinates on each.
  for (const Vec3& n : normals) {
    // Two axes spanning the face.
    Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    Vec3 v = glm::cross(n, u);
    Vec3 c = n * 0.5f;
    uint32_t i0 = addVertex(m, c - u * 0.5f - v * 0.5f, {0, 1});
    uint32_t i1 = addVertex(m, c + u * 0.5f - v * 0.5f, {1, 1});
    uint32_t i2 = addVertex(m, c + u * 0.5f + v * 0.5f, {1, 0});
    uint32_t i3 = addVertex(m, c - u * 0.5f + v * 0.5f, {0, 0});
    addQuad(m, i0, i1, i2, i3, {0, 0, 0});
  }
  return m;
}

// A surface of revolution about y: rings from bottom to top, each (radius, y, v).
struct Ring {
  float radius, y, v;
};
Mesh makeLathe(const std::vector<Ring>& rings, int segments, bool capEnds) {
  Mesh m;
  std::vector<std::vector<uint32_t>> ids;
  for (const Ring& r : rings) {
    std::vector<uint32_t> row;
    // Each ring gets one vertex more than it has segments. The last lies where the first does but
    // has u = 1, so the texture ends there instead of running backwards across the final segment.
    for (int s = 0; s <= segments; ++s) {
      float a = 2.0f * kPi * static_cast<float>(s) / segments;
      row.push_back(addVertex(m, {std::cos(a) * r.radius, r.y, std::sin(a) * r.radius},
                              {static_cast<float>(s) / segments, r.v}));
    }
    ids.push_back(row);
  }
  for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
    // A point on the axis, halfway between the two rings, makes the side faces point outwards.
    Vec3 inside{0, (rings[i].y + rings[i + 1].y) * 0.5f, 0};
    for (int s = 0; s < segments; ++s) {
      auto us = static_cast<std::size_t>(s);
      addQuad(m, ids[i][us], ids[i][us + 1], ids[i + 1][us + 1], ids[i + 1][us], inside);
    }
  }
  if (capEnds) {
    for (std::size_t end : {std::size_t{0}, rings.size() - 1}) {
      const Ring& r = rings[end];
      uint32_t centre = addVertex(m, {0, r.y, 0}, {0.5f, 0.5f});
      // The inner point lies one unit above the bottom cap and one below the top cap, so the caps
      // face down and up. This relies on the rings being listed from bottom to top.
      Vec3 inside{0, end == 0 ? r.y + 1.0f : r.y - 1.0f, 0};
      for (int s = 0; s < segments; ++s) {
        auto us = static_cast<std::size_t>(s);
        addTriangle(m, centre, ids[end][us], ids[end][us + 1], inside);
      }
    }
  }
  return m;
}

Mesh makeSphere() {
  std::vector<Ring> rings;
  const int stacks = 10;
  // The angle runs from -90 to 90 degrees. Ring 0 is the bottom pole at y = -0.5, and ring 5 is
  // the equator with radius 0.5 and v = 0.5.
  for (int i = 0; i <= stacks; ++i) {
    float phi = -kPi / 2 + kPi * static_cast<float>(i) / stacks;
    rings.push_back({0.5f * std::cos(phi), 0.5f * std::sin(phi), 1.0f - static_cast<float>(i) / stacks});
  }
  return makeLathe(rings, 16, false);
}

// The end rings have full radius, so this shape needs caps; the sphere and capsule narrow to a
// point and do without.
Mesh makeCylinder() { return makeLathe({{0.5f, -1.0f, 1.0f}, {0.5f, 1.0f, 0.0f}}, 20, true); }

Mesh makeCapsule() {
  std::vector<Ring> rings;
  const int half = 5;
  for (int i = 0; i <= half; ++i) {  // bottom cap, pole to equator
    float phi = -kPi / 2 + (kPi / 2) * static_cast<float>(i) / half;
    float y = -0.5f + 0.5f * std::sin(phi);
    // Here v follows height, not angle, so the texture is spread evenly from y = -1 to 1. The
    // lower equator at y = -0.5 gets v = 0.75.
    rings.push_back({0.5f * std::cos(phi), y, 1.0f - (y + 1.0f) / 2.0f});
  }
  // The equator appears twice, at y = -0.5 and at 0.5. Joining those two rings forms the straight
  // middle part.
  for (int i = 0; i <= half; ++i) {  // top cap, equator to pole
    float phi = (kPi / 2) * static_cast<float>(i) / half;
    float y = 0.5f + 0.5f * std::sin(phi);
    rings.push_back({0.5f * std::cos(phi), y, 1.0f - (y + 1.0f) / 2.0f});
  }
  return makeLathe(rings, 16, false);
}

}  // namespace

// The meshes are built together on the first call and shared by all callers. The enum value is the
// index, so the array must keep the order of the enumerators.
std::shared_ptr<const Mesh> primitiveMesh(Primitive p) {
  static const std::shared_ptr<const Mesh> meshes[] = {
      std::make_shared<const Mesh>(makeQuad()),     std::make_shared<const Mesh>(makeBox()),
      std::make_shared<const Mesh>(makeSphere()),   std::make_shared<const Mesh>(makeCylinder()),
      std::make_shared<const Mesh>(makeCapsule()),
  };
  return meshes[static_cast<int>(p)];
}

}  // namespace outwit
