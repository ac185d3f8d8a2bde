/*
 * Builds the car run's road, hazards, coins and finish gate out of primitives, sprites and trigger
 * boxes. Each section is plain data, road spans plus a build function in section-local z, and
 * sectionTemplate wraps it in a closure that shifts it to its slot and creates the objects only
 * when called. buildTrackBase lays the stretches of road between the sections, and buildCoinLines
 * makes one hidden coin line for each section of the first slot. The car travels towards larger z,
 * so the decorated faces are on the smaller z side. Only road surfaces get solid colliders here;
 * hazards, coins and the finish line are triggers.
 */
#include "carrun/track.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "carrun/car_drive.h"
#include "platform/anim/clip.h"
#include "platform/anim/player.h"
#include "platform/audio/clip.h"
#include "platform/physics/colliders.h"
#include "platform/render/renderers.h"
#include "shared/emoji.h"

namespace outwit::content {

using namespace track;

namespace {

constexpr float kPi = 3.14159265f;

const Color kAsphaltA = Color::rgb(74, 78, 92);
const Color kAsphaltB = Color::rgb(66, 70, 83);
const Color kPit = Color::rgb(24, 26, 36);
const Color kSteel = Color::rgb(196, 202, 214);
const Color kSteelDark = Color::rgb(120, 126, 140);
const Color kHazardRed = Color::rgb(214, 48, 49);
const Color kHazardYellow = Color::rgb(255, 196, 36);
const Color kInk = Color::rgb(36, 41, 56);

// --- Building blocks ---

GameObject& box(Engine& e, GameObject& parent, const std::string& name, Vec3 pos, Vec3 size, const std::shared_ptr<Material>& m,
                bool floor = false) {
  GameObject& o = e.createObject(name, &parent);
  o.setLocalPosition(pos);
  // The size becomes the object's scale, so anything parented to a box is scaled along with it.
  // Moving or composite things therefore hang their boxes under an unscaled object.
  o.setLocalScale(size);
  auto& r = o.add<MeshRenderer>(Primitive::Box, m);
  // Floor pieces receive shadows and cast none; for other boxes it is the reverse.
  r.receiveShadows = floor;
  r.castShadows = floor ? ShadowMode::Off : ShadowMode::On;
  return o;
}

// Asks for a material on each call. Pieces laid in large numbers use the overload above with one
// shared material instead.
GameObject& box(Engine& e, GameObject& parent, const std::string& name, Vec3 pos, Vec3 size, Color c, bool floor = false) {
  return box(e, parent, name, pos, size, Material::make(c), floor);
}

// A trigger box on `o` that wrecks the car, with what the crash banner says.
void hazardZone(GameObject& o, Vec3 size, const char* message = CarDrive::kHitMessage,
                const char* hint = CarDrive::kRetryHint) {
  // The size goes to the collider rather than the scale, so callers pass an unscaled object and
  // give the size in track units.
  o.add<BoxCollider>(size).setTrigger(true);
  o.setTag("Saw");
  auto& h = o.add<HazardScript>();
  h.message = message;
  h.hint = hint;
}

// In a Section the z values count from the section's start; road() takes them in the coordinates
// of its parent. Leaving out x0 and x1 gives the full width, which is also the test for having
// fields alongside and no pit below.
struct Span {
  float z0, z1;               // along the track
  float x0 = -kRoadHalfWidth;  // across it
  float x1 = kRoadHalfWidth;
};

// Road tiles (alternating shades, so the speed shows), the side rails, the fields beside the road
// and the solid surface the car rolls on, for each span.
void road(Engine& e, GameObject& parent, const std::vector<Span>& spans, const TrackWiring& w, bool fields = true) {
  static const auto tileA = Material::make(kAsphaltA);
  static const auto tileB = Material::make(kAsphaltB);
  for (const Span& s : spans) {
    const float width = s.x1 - s.x0;
    const float cx = (s.x0 + s.x1) / 2;
    // One collider covers the whole span, so the car meets no seams between tiles; the tiles are
    // visual only. Centred at -0.3 and 0.6 high, its top lies at y = 0, the height everything else
    // is placed from.
    GameObject& surface = e.createObject("Road", &parent);
    surface.setLocalPosition({cx, -0.3f, (s.z0 + s.z1) / 2});
    surface.add<BoxCollider>(Vec3(width, 0.6f, s.z1 - s.z0));
    // The shade comes from the position on the track, not from the span: z0 = 20 gives tile 5, the
    // odd shade. floor together with the non-zero test of tile % 2 keeps the alternation right for
    // negative z too.
    int tile = static_cast<int>(std::floor(s.z0 / 4));
    // The last tile is cut to fit, so a span of 15 gives 4, 4, 4 and 3. The 0.01 slack keeps float
    // rounding from adding a sliver at the end.
    for (float z = s.z0; z < s.z1 - 0.01f; z += 4, ++tile) {
      const float z1 = std::min(s.z1, z + 4);
      box(e, parent, "RoadTile", {cx, -0.3f, (z + z1) / 2}, {width, 0.6f, z1 - z}, tile % 2 ? tileA : tileB, true);
    }
    // Each rail is 0.2 wide and centred 0.1 outside the edge, so its inner face is flush with the
    // road. Narrowed spans get rails along their own edges. The rails have no collider and do not
    // hold the car.
    for (float x : {s.x0 - 0.1f, s.x1 + 0.1f}) {
      box(e, parent, "Rail", {x, 0.12f, (s.z0 + s.z1) / 2}, {0.2f, 0.24f, s.z1 - s.z0}, w.railPaint);
    }
    // Narrowed spans get no fields, because the pit has to show beside them.
    if (fields && s.x0 <= -kRoadHalfWidth && s.x1 >= kRoadHalfWidth) {
      // In pieces of at most 10 along the track: smaller faces sort and clip more cleanly.
      for (float z = s.z0; z < s.z1 - 0.01f; z += 10) {
        const float z1 = std::min(s.z1, z + 10);
        for (float side : {-1.0f, 1.0f}) {
          // The inner edge starts where the rail ends, 0.2 outside the road, and the top lies at
          // -0.02, just under the road surface.
          box(e, parent, "Field", {side * (kRoadHalfWidth + 0.2f + 14), -0.32f, (z + z1) / 2}, {28, 0.6f, z1 - z},
              w.fieldPaint, true);
        }
      }
    }
  }
}

// A pit under a gap of the road, dark, far below.
void pit(Engine& e, GameObject& parent, float z0, float z1) {
  // Visual only: with no collider it does not catch a falling car. Its top lies at y = -6.
  box(e, parent, "Pit", {0, -6.3f, (z0 + z1) / 2}, {60, 0.6f, z1 - z0}, kPit, true);
}

// The coin rises 1.6 while it swells to 1.3 and then shrinks to nothing at 0.35. Switching off at
// 0.36 comes after both curves have ended, so the movement is not cut short.
AnimationClip coinTakenClip() {
  AnimationClip c("CoinAnim001");
  c.localPositionOffset(Axis::Y, Curve::smooth({{0, 0}, {0.35f, 1.6f}}));
  c.uniformScale(Curve::smooth({{0, 1}, {0.1f, 1.3f}, {0.35f, 0}}));
  c.active(Curve::step({{0, 1}, {0.36f, 0}}));
  return c;
}

// Starts and ends at offset 0, so the loop wraps without a jump.
AnimationClip coinBobClip() {
  AnimationClip c("CoinBob", WrapMode::Loop);
  c.localPositionOffset(Axis::Y, Curve::smooth({{0, 0}, {0.6f, 0.18f}, {1.2f, 0}}));
  return c;
}

void coin(Engine& e, GameObject& parent, float x, float z, const TrackWiring& w, float y = 0.6f) {
  GameObject& c = e.createObject("Coin", &parent);
  c.setLocalPosition({x, y, z});
  c.add<SphereCollider>(0.55f).setTrigger(true);
  auto& anim = c.add<AnimationPlayer>();
  anim.addClip(coinTakenClip());
  auto& collect = c.add<CoinCollectScript>();
  collect.coinScript = w.coinCount;
  collect.audioSource = w.coinSource;
  collect.clip = {AudioClips::get("coin")};
  collect.coinAnim = &anim;
  GameObject& pic = e.createObject("CoinPicture", &c);
  auto& sprite = pic.add<SpriteRenderer>(emoji::kCoin, 0.8f);
  sprite.castShadows = ShadowMode::On;
  auto& bob = pic.add<AnimationPlayer>();
  bob.addClip(coinBobClip());
  // Starting on enable also serves the coin lines, which are built inactive and switched on later.
  bob.setPlayOnEnable(true);
}

// A slicer: a spinning blade standing on the road, sliding across it in its slot.
void slicer(Engine& e, GameObject& parent, float x, float z, float amplitude, float period, float phase, const TrackWiring& w) {
  // Attached to the parent, not to the slicer, so the slot stays put while the blade slides. An
  // amplitude of 1.9 makes it 5.3 long: the travel both ways plus 1.5 for the blade.
  box(e, parent, "SlicerSlot", {x, 0.005f, z}, {2 * amplitude + 1.5f, 0.02f, 0.3f}, kPit);
  GameObject& s = e.createObject("Slicer", &parent);
  s.setLocalPosition({x, 0.72f, z});
  // The box is 1.15 wide against a blade of 1.3, so a near miss at the side is forgiven. Centred
  // at 0.72, it reaches from 0.07 to 1.37 above the road.
  hazardZone(s, {1.15f, 1.3f, 0.4f}, CarDrive::kSlicedMessage);
  auto& motion = s.add<SlicerMotion>();
  motion.amplitude = amplitude;
  motion.period = period;
  motion.phase = phase;
  motion.pace = w.pace;
  // The tilt that stands the disc upright has an object of its own, so turning the blade below it
  // leaves the tilt alone.
  GameObject& axis = e.createObject("SlicerAxis", &s);
  axis.setLocalEuler({90, 0, 0});
  GameObject& blade = e.createObject("SlicerBlade", &axis);
  motion.spinner = &blade;
  auto& disc = blade.add<MeshRenderer>(Primitive::Cylinder, Material::make(kSteel));
  disc.castShadows = ShadowMode::On;
  blade.setLocalScale({1.3f, 0.05f, 1.3f});
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * kPi / 4;
    GameObject& tooth = e.createObject("SlicerTooth", &axis);
    tooth.setParent(&blade, false);
    // These values are in the blade's scaled space: 0.5 becomes a radius of 0.65, and the height
    // factor 1.4 becomes 0.07. The blade's x and z scales must stay equal, or the turned teeth
    // would be skewed.
    tooth.setLocalPosition({std::cos(a) * 0.5f, 0, std::sin(a) * 0.5f});
    tooth.setLocalScale({0.14f, 1.4f, 0.14f});
    // Turning by -a lines the tooth up with its radius, and the extra 45 degrees points a corner
    // outwards. At a = 90 degrees the result is -45.
    tooth.setLocalEuler({0, -a * 180 / kPi + 45, 0});
    tooth.add<MeshRenderer>(Primitive::Box, Material::make(kSteelDark));
  }
  GameObject& hub = e.createObject("SlicerHub", &blade);
  hub.setLocalScale({0.34f, 1.6f, 0.34f});
  hub.add<MeshRenderer>(Primitive::Cylinder, Material::make(kSteelDark));
  // The slicer's red warning housing under the blade.
  box(e, s, "SlicerHousing", {0, -0.62f, 0}, {0.5f, 0.2f, 0.5f}, kHazardRed);
}

// A row of road barriers across the track with one opening.
void barrierRow(Engine& e, GameObject& parent, float z, float gapCentre, float gapWidth) {
  // Barriers stand 0.9 apart, the first 0.45 in from the left edge. The limit is 0.44 instead of
  // 0.45 so that rounding in the running sum does not drop the last one.
  for (float x = -kRoadHalfWidth + 0.45f; x <= kRoadHalfWidth - 0.44f; x += 0.9f) {
    // The opening is made by leaving out whole barriers, so its real width moves in steps. Two
    // left out in mid-row give 3 * 0.9 - 0.8 = 1.9 between the hazard boxes. A gapWidth under 0.9
    // can fall between two centres and open nothing.
    if (std::abs(x - gapCentre) < gapWidth / 2) continue;
    GameObject& b = e.createObject("Barrier", &parent);
    b.setLocalPosition({x, 0.45f, z});
    hazardZone(b, {0.8f, 0.9f, 0.4f});
    auto& sprite = b.add<SpriteRenderer>(emoji::kConstruction, 0.9f);
    sprite.castShadows = ShadowMode::On;
  }
}

// A low wall across the whole road: it has to be jumped.
void jumpWall(Engine& e, GameObject& parent, float z) {
  static const auto yellow = Material::make(kHazardYellow);
  static const auto ink = Material::make(kInk);
  GameObject& wall = box(e, parent, "JumpWall", {0, 0.22f, z}, {2 * kRoadHalfWidth, 0.44f, 0.4f}, yellow);
  (void)wall;
  // The trigger needs its own unscaled object, because the visible wall carries its size as scale.
  GameObject& zone = e.createObject("JumpWallZone", &parent);
  zone.setLocalPosition({0, 0.22f, z});
  hazardZone(zone, {2 * kRoadHalfWidth, 0.44f, 0.4f}, "Hit the wall!", CarDrive::kJumpHint);
  for (float x = -kRoadHalfWidth + 0.5f; x < kRoadHalfWidth; x += 1.0f) {
    // At z - 0.21 the stripes lie directly on the face the car approaches, whose surface is at z -
    // 0.2.
    box(e, parent, "JumpWallStripe", {x, 0.22f, z - 0.21f}, {0.4f, 0.44f, 0.02f}, ink);
  }
  for (float x : {-1.6f, 1.6f}) {
    GameObject& sign = e.createObject("JumpSign", &parent);
    sign.setLocalPosition({x, 0.8f, z});
    sign.add<SpriteRenderer>(emoji::kWarning, 0.6f);
  }
}

// A block sliding from side to side.
void slidingBlock(Engine& e, GameObject& parent, float x, float z, float amplitude, float period, float phase, const TrackWiring& w) {
  // The root carries both motion and trigger, and the body and bands are its children, so what is
  // seen and what hits move together.
  GameObject& b = e.createObject("SlidingBlock", &parent);
  b.setLocalPosition({x, 0.6f, z});
  // Smaller than the visible body by 0.05 on each side and at front and back, so a slight graze
  // does not count.
  hazardZone(b, {1.5f, 1.2f, 0.9f});
  auto& motion = b.add<SlicerMotion>();
  motion.amplitude = amplitude;
  motion.period = period;
  motion.phase = phase;
  motion.pace = w.pace;
  box(e, b, "SlidingBlockBody", {0, 0, 0}, {1.6f, 1.2f, 1.0f}, kHazardRed);
  box(e, b, "SlidingBlockBand", {0, 0.2f, -0.51f}, {1.6f, 0.2f, 0.02f}, Color::rgb(255, 255, 255));
  box(e, b, "SlidingBlockBand", {0, -0.2f, -0.51f}, {1.6f, 0.2f, 0.02f}, Color::rgb(255, 255, 255));
}

// --- Sections ---

// A section: its own road (gaps are spans left out), hazards and coins, all placed from the
// slot's start `z0`.
struct Section {
  // The spans may come in any order, since the pit search sorts its own copy.
  std::vector<Span> road{{0, kSectionLength}};
  std::function<void(Engine&, GameObject&, float z0, const TrackWiring&)> build;
};

// The closure holds copies of the section and the wiring, so it outlives the lists it was made
// from. Each call creates a new, independent root.
ObstacleTemplate sectionTemplate(const std::string& name, float z0, Section s, const TrackWiring& w) {
  return [name, z0, s, w](Engine& e) -> GameObject* {
    GameObject& root = e.createObject(name);
    std::vector<Span> spans;
    float covered = 0;
    for (const Span& sp : s.road) {
      spans.push_back({z0 + sp.z0, z0 + sp.z1, sp.x0, sp.x1});
      covered = std::max(covered, sp.z1);
    }
    road(e, root, spans, w);
    // Every stretch of the section with no full-width road has a pit under it.
    float z = 0;
    // A pit is needed wherever the road is not full width, so half roads and bridges count as open
    // here just like gaps.
    std::vector<Span> full;
    for (const Span& sp : s.road) {
      if (sp.x0 <= -kRoadHalfWidth && sp.x1 >= kRoadHalfWidth) full.push_back(sp);
    }
    std::sort(full.begin(), full.end(), [](const Span& a, const Span& b) { return a.z0 < b.z0; });
    for (const Span& sp : full) {
      // z is how far full-width road has reached. Spans 0 to 20, 24.5 to 50 and 54.5 to the end
      // give pits at 20 to 24.5 and 50 to 54.5. The scan relies on the ascending order from the
      // sort.
      if (sp.z0 > z + 0.01f) pit(e, root, z0 + z, z0 + sp.z0);
      // Taking the maximum keeps a short span inside a longer one from moving the mark back.
      z = std::max(z, sp.z1);
    }
    if (z < kSectionLength - 0.01f) pit(e, root, z0 + z, z0 + kSectionLength);
    if (s.build) s.build(e, root, z0, w);
    return &root;
  };
}

// The position in this list is the stored choice for the first slot and also the index of its coin
// line. Adding, removing or reordering sections means doing the same in buildCoinLines.
std::vector<Section> slicerSections() {
  return {
      // 0: three slicers sweeping the whole road
      {{{0, kSectionLength}},
       [](Engine& e, GameObject& r, float z0, const TrackWiring& w) {
         slicer(e, r, 0, z0 + 15, 1.9f, 2.6f, 0, w);
         slicer(e, r, 0, z0 + 40, 1.9f, 2.6f, kPi, w);
         slicer(e, r, 0, z0 + 65, 1.9f, 2.2f, kPi / 2, w);
         coin(e, r, -1.8f, z0 + 52, w);
       }},
      // 1: slicer pairs, then one down the middle
      {{{0, kSectionLength}},
       [](Engine& e, GameObject& r, float z0, const TrackWiring& w) {
         slicer(e, r, -1.35f, z0 + 18, 0.9f, 2.0f, 0, w);
         slicer(e, r, 1.35f, z0 + 18, 0.9f, 2.0f, kPi, w);
         // The phases are swapped against the first pair, so the timing that passed that one does
         // not simply repeat.
         slicer(e, r, -1.35f, z0 + 45, 0.9f, 2.0f, kPi, w);
         slicer(e, r, 1.35f, z0 + 45, 0.9f, 2.0f, 0, w);
         slicer(e, r, 0, z0 + 70, 2.0f, 2.8f, 0, w);
         coin(e, r, 0, z0 + 58, w);
       }},
      // 2: a slalom through barrier rows
      {{{0, kSectionLength}},
       [](Engine& e, GameObject& r, float z0, const TrackWiring& w) {
         // The openings switch sides from row to row, which leaves 16 units to cross over.
         barrierRow(e, r, z0 + 12, -1.6f, 2.0f);
         barrierRow(e, r, z0 + 28, 1.6f, 2.0f);
         barrierRow(e, r, z0 + 44, -1.6f, 2.0f);
         barrierRow(e, r, z0 + 60, 1.6f, 2.0f);
         coin(e, r, 1.6f, z0 + 74, w);
       }},
      // 3: a gate with a slicer behind it, then slicers in the lanes
      {{{0, kSectionLength}},
       [](Engine& e, GameObject& r, float z0, const TrackWiring& w) {
         barrierRow(e, r, z0 + 18, 0, 2.3f);
         slicer(e, r, 0, z0 + 24, 1.6f, 2.4f, 0, w);
         barrierRow(e, r, z0 + 50, -1.7f, 1.9f);
         slicer(e, r, 0.9f, z0 + 54, 0.9f, 1.8f, kPi / 2, w);
         // In line with the opening of the second row, so the coin rewards staying in that lane
         // past the slicer.
         coin(e, r, -1.7f, z0 + 64, w);
       }},
      // 4: sliding blocks
      {{{0, kSectionLength}},
       [](Engine& e, GameObject& r, float z0, const TrackWiring& w) {
         slidingBlock(e, r, 0, z0 + 15, 1.8f, 3.0f, 0, w);
         slidingBlock(e, r, 0, z0 + 35, 1.8f, 3.0f, kPi, w);
         slidingBlock(e, r, 0, z0 + 55, 1.8f, 2.6f, kPi / 2, w);
         slidingBlock(e, r, 0, z0 + 72, 1.8f, 2.6f, -kPi / 2, w);
         coin(e, r, 0, z0 + 45, w);
       }},
  };
}

std::vector<Section> jumpSections() {
  return {
      // 0: three walls to jump
      {{{0, kSectionLength}},
       [](Engine& e, GameObject& r, float z0, const TrackWiring& w) {
         jumpWall(e, r, z0 + 15);
         jumpWall(e, r, z0 + 45);
         jumpWall(e, r, z0 + 70);
         // Hangs just behind the second wall, where a car that jumped it is passing.
         coin(e, r, 0, z0 + 46, w, 1.6f);
         coin(e, r, 1.5f, z0 + 58, w);
       }},
      // 1: two gaps
      {{{0, 20}, {24.5f, 50}, {54.5f, kSectionLength}},
       [](Engine& e, GameObject& r, float z0, const TrackWiring& w) {
         // Near the middle of the gap from 20 to 24.5. The gaps in all these lists are 4.5 long,
         // so a change to the car's jump or speed has to be checked against that one length.
         coin(e, r, 0, z0 + 22.3f, w, 1.4f);
         coin(e, r, -1.5f, z0 + 66, w);
       }},
      // 2: a wall, a gap, a wall
      {{{0, 42}, {46.5f, kSectionLength}},
       [](Engine& e, GameObject& r, float z0, const TrackWiring& w) {
         jumpWall(e, r, z0 + 18);
         jumpWall(e, r, z0 + 70);
         coin(e, r, 0, z0 + 44.3f, w, 1.4f);
         coin(e, r, 1.6f, z0 + 58, w);
       }},
      // 3: half the road gone, one side and then the other
      {{{0, 15}, {15, 38, -kRoadHalfWidth, 0.2f}, {38, 44}, {44, 66, -0.2f, kRoadHalfWidth}, {66, kSectionLength}},
       [](Engine& e, GameObject& r, float z0, const TrackWiring& w) {
         // Each coin lies on the half that remains. The halves overlap only between x = -0.2 and
         // 0.2, and the full road from 38 to 44 is the place to change sides.
         coin(e, r, -1.5f, z0 + 30, w);
         coin(e, r, 1.5f, z0 + 58, w);
       }},
      // 4: a gap with a coin over it, then a wall with one
      {{{0, 28}, {32.5f, kSectionLength}},
       [](Engine& e, GameObject& r, float z0, const TrackWiring& w) {
         coin(e, r, 0, z0 + 30.3f, w, 1.5f);
         jumpWall(e, r, z0 + 60);
         coin(e, r, 0, z0 + 61, w, 1.6f);
       }},
  };
}

std::vector<Section> mixedSections() {
  return {
      // 0: a wall, a slicer, a gap, a slicer
      {{{0, 52}, {56.5f, kSectionLength}},
       [](Engine& e, GameObject& r, float z0, const TrackWiring& w) {
         jumpWall(e, r, z0 + 14);
         slicer(e, r, 0, z0 + 34, 1.9f, 2.4f, 0, w);
         slicer(e, r, 0, z0 + 72, 1.9f, 2.0f, kPi, w);
         coin(e, r, 0, z0 + 54.3f, w, 1.4f);
       }},
      // 1: a narrow bridge, then sliding blocks
      {{{0, 10}, {10, 40, -0.9f, 0.9f}, {40, kSectionLength}},
       [](Engine& e, GameObject& r, float z0, const TrackWiring& w) {
         // The bridge is 1.8 wide, and because it is not full width the pit runs under it from 10
         // to 40.
         coin(e, r, 0, z0 + 25, w);
         slidingBlock(e, r, 0, z0 + 56, 1.8f, 2.6f, 0, w);
         slidingBlock(e, r, 0, z0 + 72, 1.8f, 2.6f, kPi, w);
       }},
      // 2: a tight slalom and a wall
      {{{0, kSectionLength}},
       [](Engine& e, GameObject& r, float z0, const TrackWiring& w) {
         // Tighter than the slalom in slicerSections: rows 12 apart instead of 16, openings 1.8
         // instead of 2.0.
         barrierRow(e, r, z0 + 12, 1.7f, 1.8f);
         barrierRow(e, r, z0 + 24, -1.7f, 1.8f);
         barrierRow(e, r, z0 + 36, 1.7f, 1.8f);
         jumpWall(e, r, z0 + 55);
         // Between the row open at -1.7 and the next one open at 1.7, so taking it leaves only 6
         // units to cross the road.
         coin(e, r, -1.7f, z0 + 30, w);
         coin(e, r, 0, z0 + 56, w, 1.6f);
       }},
  };
}

std::vector<Section> finaleSections() {
  return {
      // 0: slicer pair, sliding block, gap, slicer
      {{{0, 50}, {54.5f, kSectionLength}},
       [](Engine& e, GameObject& r, float z0, const TrackWiring& w) {
         slicer(e, r, -1.35f, z0 + 14, 0.9f, 1.8f, 0, w);
         slicer(e, r, 1.35f, z0 + 14, 0.9f, 1.8f, kPi, w);
         slidingBlock(e, r, 0, z0 + 34, 1.8f, 2.4f, 0, w);
         coin(e, r, 0, z0 + 52.3f, w, 1.4f);
         slicer(e, r, 0, z0 + 72, 2.0f, 2.2f, kPi / 2, w);
       }},
      // 1: two walls close together, a gate, a slicer
      {{{0, kSectionLength}},
       [](Engine& e, GameObject& r, float z0, const TrackWiring& w) {
         // At 14 apart these are the closest walls in the lists, so the car must be down and ready
         // to jump again within that distance.
         jumpWall(e, r, z0 + 14);
         jumpWall(e, r, z0 + 28);
         barrierRow(e, r, z0 + 48, 0, 2.2f);
         slicer(e, r, 0, z0 + 68, 2.0f, 2.0f, 0, w);
         coin(e, r, 0, z0 + 49, w);
         coin(e, r, -1.6f, z0 + 76, w);
       }},
      // 2: one lane on the left, a gap, one lane on the right
      {{{0, 8}, {8, 30, -kRoadHalfWidth, -0.5f}, {34.5f, 56, 0.5f, kRoadHalfWidth}, {56, kSectionLength}},
       [](Engine& e, GameObject& r, float z0, const TrackWiring& w) {
         // The left lane ends at x = -0.5 and the right one begins at 0.5, so the jump over the
         // gap at 30 to 34.5 must also carry the car sideways. One pit spans the whole stretch
         // from 8 to 56.
         coin(e, r, -1.6f, z0 + 20, w);
         coin(e, r, 1.6f, z0 + 46, w);
         slicer(e, r, 0, z0 + 70, 1.9f, 2.2f, 0, w);
       }},
      // 3: fast blocks and a gap
      {{{0, 46}, {50.5f, kSectionLength}},
       [](Engine& e, GameObject& r, float z0, const TrackWiring& w) {
         slidingBlock(e, r, 0, z0 + 14, 1.8f, 2.0f, 0, w);
         slidingBlock(e, r, 0, z0 + 30, 1.8f, 2.0f, kPi, w);
         coin(e, r, 0, z0 + 48.3f, w, 1.4f);
         slidingBlock(e, r, 0, z0 + 66, 1.8f, 1.8f, kPi / 2, w);
       }},
  };
}

std::vector<ObstacleTemplate> templatesOf(const std::vector<Section>& sections, int slot, const TrackWiring& w) {
  std::vector<ObstacleTemplate> out;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    // Slot numbers in names count from 1 and section numbers from 0: slot 0, section 2 is
    // "Obstacle1_2".
    const std::string name = "Obstacle" + std::to_string(slot + 1) + "_" + std::to_string(i);
    out.push_back(sectionTemplate(name, kSlotZ[static_cast<std::size_t>(slot)], sections[i], w));
  }
  return out;
}

}  // namespace

// Creates no objects yet, only the closures. The number passed with each list picks the slot's
// start in kSlotZ.
TrackTemplates trackTemplates(const TrackWiring& w) {
  return {templatesOf(slicerSections(), 0, w), templatesOf(jumpSections(), 1, w), templatesOf(mixedSections(), 2, w),
          templatesOf(finaleSections(), 3, w)};
}

std::vector<GameObject*> buildCoinLines(Engine& e, GameObject& parent, const TrackWiring& w) {
  // Where each line's coins lie (x, z): down the start straight and through the gaps of its
  // section's slicers.
  const float z0 = kSlotZ[0];
  const std::vector<std::vector<Vec2>> lines = {
      {{0, 14}, {0, 20}, {0, 26}, {1.8f, z0 + 27}},
      {{-1.2f, 14}, {-1.2f, 20}, {-1.2f, 26}, {0, z0 + 32}},
      {{1.2f, 14}, {0, 20}, {-1.2f, 26}, {-1.6f, z0 + 20}},
      {{0, 14}, {0, 20}, {0, 26}, {0, z0 + 36}},
      {{1.4f, 14}, {1.4f, 20}, {1.4f, 26}, {-1.6f, z0 + 25}},
  };
  std::vector<GameObject*> out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    GameObject& line = e.createObject("CoinLine" + std::to_string(i), &parent);
    // All lines occupy the same straight, so they stay hidden until the one matching the chosen
    // section is switched on.
    line.setActive(false);
    for (Vec2 p : lines[i]) coin(e, line, p.x, p.y, w);
    out.push_back(&line);
  }
  return out;
}

GameObject& buildTrackBase(Engine& e, GameObject& parent, const TrackWiring& w) {
  std::vector<Span> spans = {{-14, kSlotZ[0]}};
  // Joins the end of each section to the start of the next. This needs kSlotZ in ascending order
  // with starts at least kSectionLength apart.
  for (std::size_t i = 0; i + 1 < kSlotZ.size(); ++i) spans.push_back({kSlotZ[i] + kSectionLength, kSlotZ[i + 1]});
  spans.push_back({kSlotZ.back() + kSectionLength, kRoadEndZ});
  road(e, parent, spans, w);
  // The road's end: a wall of barriers past the run-out.
  GameObject& end = e.createObject("RoadEnd", &parent);
  end.setLocalPosition({0, 0, kRoadEndZ});
  for (float x = -kRoadHalfWidth + 0.45f; x < kRoadHalfWidth; x += 0.9f) {
    GameObject& b = e.createObject("RoadEndBarrier", &end);
    b.setLocalPosition({x, 0.45f, 0});
    // Picture only, unlike barrierRow: no trigger and no collider.
    b.add<SpriteRenderer>(emoji::kConstruction, 0.9f);
  }
  // Trees along the fields.
  for (float z = -10; z < kRoadEndZ; z += 13) {
    for (float side : {-1.0f, 1.0f}) {
      // The spread is computed from z, so the trees stand in the same places on each build. fmod
      // keeps the sign: z = -10 gives -0.7, z = 3 gives 1.11.
      const float x = side * (kRoadHalfWidth + 2.6f + std::fmod(z * 0.37f, 3.0f));
      GameObject& t = e.createObject("Tree", &parent);
      // Shifting by side * 3 puts the two trees of a pair 6 apart along the track, so they do not
      // face each other.
      t.setLocalPosition({x, 1.3f, z + side * 3});
      // The division truncates, so -10 and 3 both give 0 and are evergreens, as is 42 with 3; 16
      // and 29 give 1 and 2 and are not.
      auto& s = t.add<SpriteRenderer>(static_cast<int>(z / 13) % 3 == 0 ? emoji::kEvergreenTree : emoji::kDeciduousTree, 2.6f);
      s.castShadows = ShadowMode::On;
    }
  }
  // The finish gate: a chequered banner over the road on two posts, and its line.
  GameObject& gate = e.createObject("FinishGate", &parent);
  gate.setLocalPosition({0, 0, kFinishZ});
  for (float x : {-kRoadHalfWidth - 0.2f, kRoadHalfWidth + 0.2f}) {
    box(e, gate, "FinishPost", {x, 1.4f, 0}, {0.25f, 2.8f, 0.25f}, Color::rgb(240, 240, 245));
  }
  box(e, gate, "FinishBanner", {0, 2.6f, 0}, {2 * kRoadHalfWidth + 0.6f, 0.6f, 0.1f}, Color::rgb(30, 32, 40));
  for (int i = 0; i < 12; ++i) {
    const float x = -kRoadHalfWidth + 0.225f + static_cast<float>(i) * 0.45f;
    // Tiles 0.3 high alternate between the lower and upper half of the 0.6 banner, and -0.06 puts
    // them on the face towards the arriving car. Twelve of 0.45 cover 5.4 units, so a different
    // road width needs a different count.
    box(e, gate, "FinishCheck", {x, 2.6f + (i % 2 ? 0.15f : -0.15f), -0.06f}, {0.45f, 0.3f, 0.02f}, Color::rgb(255, 255, 255));
    box(e, gate, "FinishLineCheck", {x, 0.005f, (i % 2 ? 0.25f : -0.25f)}, {0.45f, 0.02f, 0.5f}, Color::rgb(255, 255, 255));
  }
  GameObject& flag = e.createObject("FinishFlag", &gate);
  flag.setLocalPosition({0, 3.4f, 0});
  flag.add<SpriteRenderer>(emoji::kChequeredFlag, 1.0f);
  GameObject& line = e.createObject("FinishLine", &gate);
  line.setLocalPosition({0, 1, 0});
  // Reaches 1 beyond the road on both sides and from y = -1 to 3, so a car at the edge or in
  // mid-jump still crosses it. No script is attached here; the object is returned for the caller
  // to use.
  line.add<BoxCollider>(Vec3(2 * kRoadHalfWidth + 2, 4, 0.6f)).setTrigger(true);
  return line;
}

// Grows by 0.25 a level from 10 and stops at 13: level 5 gives 11, level 13 and up give 13. Levels
// below 1 count as level 1.
float carSpeedFor(int level) { return 10.0f + 0.25f * static_cast<float>(std::clamp(level - 1, 0, 12)); }
// Level 1 gives 1.0, level 6 gives 1.2, and from level 16 it stays at 1.6. The hazards therefore
// go on quickening for three levels after the car has reached its top speed.
float hazardPaceFor(int level) { return 1.0f + 0.04f * static_cast<float>(std::clamp(level - 1, 0, 15)); }

}  // namespace outwit::content
