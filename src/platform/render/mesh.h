#pragma once
// Triangle meshes and the primitive shapes (sizes as a common editor's defaults): a quad of 1 x 1
// in the x-y plane facing -z, a box of 1 x 1 x 1, a sphere of diameter 1, a cylinder and a capsule
// of diameter 1 and height 2. All are centred on the origin.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace outwit {

enum class Primitive { Quad, Box, Sphere, Cylinder, Capsule };

const char* primitiveName(Primitive p);
// Parses "quad", "box" (or "cube"), "sphere", "cylinder", "capsule".
bool parsePrimitive(std::string_view s, Primitive& out);

struct Mesh {
  std::vector<Vec3> positions;
  std::vector<Vec2> uvs;  // one per position
  std::vector<uint32_t> indices;  // three per triangle; each triangle's normal cross(b-a, c-a) points outwards
  // Closed shapes are drawn front faces only; open ones (a quad) from both sides.
  bool closed = true;
  std::size_t triangleCount() const { return indices.size() / 3; }
};

// The shared mesh of a primitive shape.
std::shared_ptr<const Mesh> primitiveMesh(Primitive p);

}  // namespace outwit
