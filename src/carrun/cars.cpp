/*
 * Builds the car models in code from side outlines and simple primitives. Each outline is pushed
 * out into a closed mesh for the body or the cabin, and wheels, lights and details are placed
 * round it from the same shape table. Bodies are cached by car number, while each wheel set is
 * built anew under the parent it is given. Shapes and looks are separate tables matched by index,
 * so a car must hold the same position in both.
 */
#include "carrun/cars.h"

#include <vector>

#include "platform/render/renderers.h"
#include "shared/emoji.h"

namespace outwit::content {

namespace {

// A side outline (z forward, y up; convex, in order round it) pushed out across the car's width.
std::shared_ptr<const Mesh> extrude(const std::vector<Vec2>& outline, float halfWidth) {
  // Points 0 to n-1 are the outline on the -x side and n to 2n-1 the same outline on the +x side,
  // so point i faces point n + i. An outline needs at least three points.
  auto m = std::make_shared<Mesh>();
  const auto n = static_cast<uint32_t>(outline.size());
  Vec3 centre{0, 0, 0};
  // An outline's x is the car's z. The average of the points lies inside a convex outline, which
  // is what lets it serve as the reference for telling outward from inward.
  for (const Vec2& p : outline) centre += Vec3(0, p.y, p.x);
  centre /= static_cast<float>(n);
  for (float side : {-halfWidth, halfWidth}) {
    for (const Vec2& p : outline) {
      m->positions.push_back({side, p.y, p.x});
      m->uvs.push_back({0, 0});
    }
  }
  // Adds one triangle facing outwards whatever order its corners come in. If the normal points
  // back towards the centre, two corners are swapped to turn it round. This is reliable only for
  // convex shapes; with a dent in the outline some faces could be turned the wrong way.
  auto tri = [&](uint32_t a, uint32_t b, uint32_t c) {
    const Vec3 pa = m->positions[a], pb = m->positions[b], pc = m->positions[c];
    const Vec3 normal = glm::cross(pb - pa, pc - pa);
    const Vec3 out = (pa + pb + pc) / 3.0f - centre;
    if (glm::dot(normal, out) < 0) std::swap(b, c);
    m->indices.insert(m->indices.end(), {a, b, c});
  };
  // Closes both sides with a fan from their first point. For n = 5 the -x side gets (0,1,2),
  // (0,2,3) and (0,3,4), and the other side the same with 5 added. Writing the test as i + 1 < n
  // avoids subtracting from an unsigned n.
  for (uint32_t i = 1; i + 1 < n; ++i) {
    tri(0, i, i + 1);
    tri(n, n + i, n + i + 1);
  }
  // Joins the two sides with two triangles per edge, and the modulo closes the ring: for n = 5 the
  // last edge runs from 4 to 0 and uses points 4, 0, 5 and 9. A five-point outline gives 6 side
  // triangles and 10 edge triangles, 16 in all.
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t j = (i + 1) % n;
    tri(i, j, n + j);
    tri(i, n + j, n + i);
  }
  return m;
}

// Measures are relative to the car's middle. Both outlines must be convex and in order, as extrude
// needs, and the body's second point must be its front end, because buildWheelSet reads it to
// place the headlights.
struct CarShape {
  std::vector<Vec2> body;   // outline of the body
  float bodyHalfWidth;
  std::vector<Vec2> cabin;  // outline of the cabin (empty: none)
  float cabinHalfWidth;
  Color cabinColor;
  float wheelRadius;
  float wheelZ;  // front and back axle at +-wheelZ
  Color wheelColor;
};

const Color kGlass = Color::rgb(60, 80, 110);
const Color kTyre = Color::rgb(38, 40, 46);

// Built on the first call and kept until the program ends, so references into it stay valid. There
// are nine entries, for cars 0 to 8 only; callers bring the number into that range first.
const std::array<CarShape, carrun::kCarsForSale>& shapes() {
  static const std::array<CarShape, carrun::kCarsForSale> s = {{
      // 0 hatchback
      {{{-1.0f, -0.12f}, {1.0f, -0.12f}, {1.0f, 0.08f}, {0.7f, 0.2f}, {-1.0f, 0.22f}}, 0.55f,
       {{-0.9f, 0.2f}, {0.45f, 0.2f}, {0.1f, 0.52f}, {-0.85f, 0.52f}}, 0.48f, kGlass, 0.22f, 0.62f, kTyre},
      // 1 sport utility
      {{{-1.0f, -0.1f}, {1.0f, -0.1f}, {1.0f, 0.15f}, {0.75f, 0.28f}, {-1.0f, 0.28f}}, 0.57f,
       {{-0.95f, 0.26f}, {0.5f, 0.26f}, {0.25f, 0.66f}, {-0.95f, 0.66f}}, 0.52f, kGlass, 0.26f, 0.62f, kTyre},
      // 2 taxi
      {{{-1.0f, -0.12f}, {1.0f, -0.12f}, {1.0f, 0.1f}, {0.6f, 0.2f}, {-0.9f, 0.2f}, {-1.0f, 0.1f}}, 0.55f,
       {{-0.6f, 0.18f}, {0.45f, 0.18f}, {0.2f, 0.5f}, {-0.4f, 0.5f}}, 0.48f, kGlass, 0.22f, 0.62f, kTyre},
      // 3 police
      {{{-1.0f, -0.12f}, {1.0f, -0.12f}, {1.0f, 0.1f}, {0.6f, 0.2f}, {-0.9f, 0.2f}, {-1.0f, 0.1f}}, 0.55f,
       {{-0.6f, 0.18f}, {0.45f, 0.18f}, {0.2f, 0.5f}, {-0.4f, 0.5f}}, 0.48f, kGlass, 0.22f, 0.62f, kTyre},
      // 4 pickup
      {{{-1.05f, -0.1f}, {1.05f, -0.1f}, {1.05f, 0.14f}, {0.8f, 0.24f}, {-1.05f, 0.24f}}, 0.57f,
       {{0.0f, 0.22f}, {0.7f, 0.22f}, {0.5f, 0.6f}, {0.0f, 0.6f}}, 0.52f, kGlass, 0.26f, 0.66f, kTyre},
      // 5 minibus
      {{{-1.0f, -0.12f}, {1.0f, -0.12f}, {1.0f, 0.3f}, {0.7f, 0.72f}, {-1.0f, 0.72f}}, 0.56f,
       {{-0.8f, 0.35f}, {0.72f, 0.35f}, {0.58f, 0.62f}, {-0.8f, 0.62f}}, 0.575f, kGlass, 0.22f, 0.64f, kTyre},
      // 6 racing car
      {{{-1.05f, -0.1f}, {1.1f, -0.1f}, {1.1f, -0.02f}, {0.2f, 0.2f}, {-0.8f, 0.2f}, {-1.05f, 0.1f}}, 0.5f,
       {{-0.45f, 0.18f}, {0.05f, 0.18f}, {-0.1f, 0.36f}, {-0.4f, 0.36f}}, 0.25f, kTyre, 0.25f, 0.7f, kTyre},
      // 7 delivery truck
      {{{-1.05f, -0.1f}, {1.05f, -0.1f}, {1.05f, 0.25f}, {0.8f, 0.5f}, {0.45f, 0.5f}, {0.45f, 0.9f}, {-1.05f, 0.9f}},
       0.57f, {{0.5f, 0.3f}, {0.95f, 0.3f}, {0.78f, 0.46f}, {0.5f, 0.46f}}, 0.58f, kGlass, 0.24f, 0.66f, kTyre},
      // 8 fire engine
      {{{-1.1f, -0.1f}, {1.1f, -0.1f}, {1.1f, 0.35f}, {0.85f, 0.62f}, {-1.1f, 0.62f}}, 0.58f,
       {{0.45f, 0.3f}, {1.0f, 0.3f}, {0.8f, 0.56f}, {0.45f, 0.56f}}, 0.59f, kGlass, 0.26f, 0.7f, kTyre},
  }};
  return s;
}

// Position, scale and rotation are relative to the parent, so a part follows its wheel set when
// that is moved or hidden.
GameObject& part(Engine& e, GameObject& parent, const std::string& name, Primitive p, Vec3 pos, Vec3 scale, Color c,
                 Vec3 euler = {0, 0, 0}) {
  GameObject& o = e.createObject(name, &parent);
  o.setLocalPosition(pos);
  o.setLocalScale(scale);
  o.setLocalEuler(euler);
  auto& r = o.add<MeshRenderer>(p, Material::make(c));
  r.castShadows = ShadowMode::On;
  return o;
}

}  // namespace

// The index is the car number. Entry 9 has a look but no shape, so it must not be used to index
// shapes().
const std::array<CarLook, carrun::kCarSlots>& carLooks() {
  static const std::array<CarLook, carrun::kCarSlots> looks = {{
      {"Hatchback", emoji::kCar, Color::rgb(229, 57, 53)},
      {"Explorer", emoji::kSportUtilityVehicle, Color::rgb(30, 110, 220)},
      {"Taxi", emoji::kTaxi, Color::rgb(255, 193, 7)},
      {"Patrol", emoji::kPoliceCar, Color::rgb(245, 245, 245)},
      {"Pickup", emoji::kPickupTruck, Color::rgb(230, 90, 40)},
      {"Minibus", emoji::kMinibus, Color::rgb(200, 210, 220)},
      {"Racer", emoji::kRacingCar, Color::rgb(211, 47, 47)},
      {"Truck", emoji::kDeliveryTruck, Color::rgb(250, 250, 250)},
      {"Fire engine", emoji::kFireEngine, Color::rgb(198, 40, 40)},
      {"Tractor", emoji::kTractor, Color::rgb(76, 175, 80)},
  }};
  return looks;
}

// Extrudes a body the first time it is asked for and hands out the same mesh afterwards. A number
// outside 0 to 8 falls back to car 0, so 9 gives the hatchback.
std::shared_ptr<const Mesh> carBodyMesh(int n) {
  static std::array<std::shared_ptr<const Mesh>, carrun::kCarsForSale> meshes{};
  const auto i = static_cast<std::size_t>(n >= 0 && n < carrun::kCarsForSale ? n : 0);
  if (!meshes[i]) meshes[i] = extrude(shapes()[i].body, shapes()[i].bodyHalfWidth);
  return meshes[i];
}

// Uses the same fallback as carBodyMesh, so body and paint agree on the car even for a number out
// of range.
std::shared_ptr<Material> carPaint(int n) {
  const auto i = static_cast<std::size_t>(n >= 0 && n < carrun::kCarsForSale ? n : 0);
  return Material::make(carLooks()[i].body);
}

// Only the shape lookup falls back to car 0; the name and the extra details use n as given. Asking
// for 9 makes "Wheels9" with the hatchback's wheels and cabin and no extras.
GameObject& buildWheelSet(Engine& e, GameObject& parent, int n) {
  const auto i = static_cast<std::size_t>(n >= 0 && n < carrun::kCarsForSale ? n : 0);
  const CarShape& s = shapes()[i];
  GameObject& set = e.createObject("Wheels" + std::to_string(n), &parent);
  set.setActive(false);
  // Lifts the axle by the wheel's radius so that wheels of any size touch the same level. With
  // radius 0.22 the axle is at -0.3 + 0.22 = -0.08 and the tyre's bottom is at -0.3, the height
  // the car's collider is made for.
  const float wheelY = -kCarHalfHeight + s.wheelRadius;
  const float d = s.wheelRadius * 2;
  for (float z : {-s.wheelZ, s.wheelZ}) {
    for (float x : {-s.bodyHalfWidth, s.bodyHalfWidth}) {
      // A cylinder is 2 tall along its axis: a y scale of 0.11 makes a tyre 0.22 wide.
      part(e, set, "Wheel", Primitive::Cylinder, {x, wheelY, z}, {d, 0.11f, d}, s.wheelColor, {0, 0, 90});
      // The hub must stand out from the tyre to be seen. At x = 0.55 its middle is at 0.582 and it
      // is 0.2 wide, so its face is at 0.682, while the tyre's is at 0.66. The sign test pushes it
      // outwards on both sides of the car.
      part(e, set, "Hub", Primitive::Cylinder, {x * 1.04f + (x > 0 ? 0.01f : -0.01f), wheelY, z}, {d * 0.45f, 0.1f, d * 0.45f},
           Color::rgb(200, 204, 212), {0, 0, 90});
    }
  }
  if (!s.cabin.empty()) {
    GameObject& cabin = e.createObject("Cabin", &set);
    auto& r = cabin.add<MeshRenderer>();
    r.setMesh(extrude(s.cabin, s.cabinHalfWidth));
    r.setMaterial(Material::make(s.cabinColor));
    r.castShadows = ShadowMode::On;
  }
  // Head and tail lights.
  const float front = s.body[1].x;
  for (float x : {-s.bodyHalfWidth * 0.6f, s.bodyHalfWidth * 0.6f}) {
    // The lamp is 0.04 thick and centred 0.01 past the nose. With the front at 1.0 it runs from
    // 0.99 to 1.03, sunk in slightly so that no gap shows.
    part(e, set, "HeadLight", Primitive::Box, {x, 0.0f, front + 0.01f}, {0.22f, 0.1f, 0.04f}, Color::rgb(255, 244, 200));
    part(e, set, "TailLight", Primitive::Box, {x, 0.02f, -1.0f - 0.06f}, {0.22f, 0.1f, 0.04f}, Color::rgb(200, 30, 30));
  }
  switch (n) {
    case 2:  // the taxi's roof sign
      // The sign is 0.12 high round 0.56, so its underside is at 0.5, exactly the top of the
      // taxi's cabin.
      part(e, set, "RoofSign", Primitive::Box, {0, 0.56f, -0.1f}, {0.4f, 0.12f, 0.2f}, Color::rgb(255, 240, 120));
      break;
    case 3:  // the patrol car's light bar and dark hood
      // Red covers x from -0.26 to -0.02 and blue from 0.02 to 0.26, which leaves a narrow gap
      // between the lights.
      part(e, set, "LightRed", Primitive::Box, {-0.14f, 0.56f, -0.1f}, {0.24f, 0.1f, 0.2f}, Color::rgb(230, 30, 40));
      part(e, set, "LightBlue", Primitive::Box, {0.14f, 0.56f, -0.1f}, {0.24f, 0.1f, 0.2f}, Color::rgb(30, 90, 240));
      part(e, set, "Hood", Primitive::Box, {0, 0.15f, 0.78f}, {1.12f, 0.06f, 0.42f}, Color::rgb(30, 32, 40));
      break;
    case 4:  // the pickup's open bed
      // The floor stops at z = -0.025, just behind the cabin's back wall at 0.
      part(e, set, "Bed", Primitive::Box, {0, 0.25f, -0.5f}, {1.0f, 0.03f, 0.95f}, Color::rgb(90, 60, 40));
      break;
    case 6:  // the racer's spoiler and stripe
      part(e, set, "Spoiler", Primitive::Box, {0, 0.38f, -0.95f}, {1.1f, 0.05f, 0.25f}, Color::rgb(30, 30, 36));
      part(e, set, "SpoilerPost", Primitive::Box, {0, 0.27f, -0.95f}, {0.08f, 0.2f, 0.08f}, Color::rgb(30, 30, 36));
      part(e, set, "Stripe", Primitive::Box, {0, 0.2f, 0.35f}, {0.3f, 0.02f, 1.2f}, Color::rgb(255, 255, 255), {-13, 0, 0});
      break;
    case 7:  // the truck's blue stripe
      // The stripe is 1.16 wide on a body of 1.14, so it shows by 0.01 on each side. It runs from
      // z = -1.05 to 0.45, the length of the tall cargo box.
      part(e, set, "Stripe", Primitive::Box, {0, 0.55f, -0.3f}, {1.16f, 0.1f, 1.5f}, Color::rgb(30, 110, 220));
      break;
    case 8:  // the fire engine's ladder
      part(e, set, "Ladder", Primitive::Box, {0, 0.7f, -0.25f}, {0.5f, 0.06f, 1.6f}, Color::rgb(220, 220, 225));
      part(e, set, "Siren", Primitive::Box, {0, 0.66f, 0.6f}, {0.5f, 0.08f, 0.14f}, Color::rgb(30, 90, 240));
      break;
    default: break;
  }
  return set;
}

}  // namespace outwit::content
