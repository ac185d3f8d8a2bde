// Level 50: an unhappy cube on a stand, and under it the words "So sad...". A sideways swipe turns
// the cube (Level8Script): its other faces are glum too, but the face on its left side smiles.
// Swiped right, that face comes round to the front (TriggerLv8): the caption reads "of course!!"
// and the level is solved.
#include <string>

#include "levels/registry.h"
#include "levels/turntables/set_pieces.h"
#include "levels/turntables/turntables.h"
#include "platform/render/render_facility.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/not_this.h"
#include "toolkit/triggers.h"

namespace outwit::content::levels {

namespace {

using turntables::lit;

const Color kWall = Color::rgb(226, 236, 250);
const Color kFloor = Color::rgb(176, 190, 214);
const Color kCube = Color::rgb(255, 206, 84);
const Color kStand = Color::rgb(120, 132, 160);

constexpr float kSide = 2.0f;
constexpr float kCubeY = -1.5f;
constexpr float kCubeZ = 2.0f;

}  // namespace

GameObject* level050(Engine& e) {
  Obj root = levelRoot(e, 50);
  prompt(root, "Cheer up the cube!");
  Obj mark = checkmark(root, 2.2f, 2.5f);
  const float standTop = kCubeY - kSide * 0.5f;
  e.facility<RenderFacility>().groundY = standTop;

  Obj floor = root.child("Floor").at(0, standTop - 1.1f, 5).euler({90, 0, 0}).shape(Primitive::Quad, {24, 20, 1}, kFloor);
  floor.meshRenderer()->receiveShadows = true;
  floor.meshRenderer()->sortingOrder = -8;
  root.child("Wall").at(0, 4.0f, 12).rect(24, 16, kWall).order(-10);
  Obj stand = root.child("Stand").at(0, standTop - 0.55f, kCubeZ).shape(Primitive::Cylinder, {1.6f, 0.55f, 1.6f}, lit(kStand));
  stand.meshRenderer()->receiveShadows = true;

  // The cube: glum on three sides, smiling on its left.
  Obj cube = root.child("Cube").at(0, kCubeY, kCubeZ);
  const Vec3 size{kSide, kSide, kSide};
  Obj faces = turntables::faceBox(cube, "Faces", {0, 0, 0}, size, kCube);
  faces.child("CubeShadow").shape(Primitive::Box, size, lit(kCube)).meshRenderer()->castShadows = ShadowMode::ShadowsOnly;
  const char* pictures[4] = {emoji::kDisappointedFace, emoji::kNeutralFace, emoji::kCryingFace, emoji::kSmilingFace};
  const char* names[4] = {"Glum", "Meh", "Crying", "Happy"};
  for (int side = 0; side < 4; ++side) {
    Obj f = turntables::onFace(faces, names[side], size, side, 0, 0, 1, 1, palette::kWhite);
    // The face's picture instead of a plain rectangle, shaded with it.
    f.sprite()->setEmoji(pictures[side]);
    f.sprite()->size = 1.5f;
    f.sprite()->aspect = 0;
  }
  cube.box(kSide, kSide, kSide).body(true, false).apply(toolkit::notThis({.tapsOnly = true}));
  // Just inside the smiling face: what meets the zone at the front.
  cube.child("Smile").at(-kSide * 0.5f + 0.15f, 0, 0).box(0.2f, 0.5f, 0.5f).tag("Success");

  // The front, just inside the cube's front face, where no tap on the cube reaches it.
  Obj front = root.child("Front").at(0, kCubeY, kCubeZ - kSide * 0.5f + 0.2f).zone(0.6f, 0.6f, 0.3f);
  Obj words = root.child("Caption").at(0, 1.6f, 0).text("So sad...", 0.45f, palette::kInk);
  front.with<TriggerLv8>([&](TriggerLv8& t) {
    t.checkmarkGO = mark;
    t.secondBool = true;
    t.sadText = Ref<Component>(words.textRenderer());
  });

  cube->setEuler({0, 25, 0});
  cube.with<Level8Script>([&](Level8Script& s) { s.EZPOOL = cube; });
  return root;
}

}  // namespace outwit::content::levels
