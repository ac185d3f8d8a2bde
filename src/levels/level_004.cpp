// Level 4: a house on a turntable in a garden, and a girl calling for her puppy, which is nowhere
// to be seen: it hides behind the house. A sideways swipe turns the whole set about its middle
// (Level8Script); the puppy coming round the house into view (TriggerLv8) solves the level.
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

const Color kSky = Color::rgb(170, 216, 246);
const Color kHills = Color::rgb(150, 206, 120);
const Color kGrass = Color::rgb(118, 186, 92);
const Color kDisc = Color::rgb(214, 200, 178);
const Color kDiscEdge = Color::rgb(172, 152, 126);
const Color kWalls = Color::rgb(250, 236, 210);
const Color kRoof = Color::rgb(206, 84, 66);
const Color kDoor = Color::rgb(132, 88, 58);
const Color kWindow = Color::rgb(126, 190, 236);
const Color kPath = Color::rgb(236, 226, 204);

// The set: a round platform whose top is at kTop, turning about its middle (0, kTop, kMiddleZ).
constexpr float kTop = -2.9f;
constexpr float kMiddleZ = 2.6f;
constexpr float kRadius = 2.5f;

// The house, centred on the platform.
constexpr float kHouseW = 2.2f, kHouseH = 1.7f, kHouseD = 2.0f, kRoofH = 1.1f;
// Where the puppy sits behind the house (from the middle of the set).
constexpr float kPuppyBehind = 1.75f;

}  // namespace

GameObject* level004(Engine& e) {
  Obj root = levelRoot(e, 4);
  prompt(root, "Where is the puppy?");
  Obj mark = checkmark(root, 1.9f, 2.45f);
  e.facility<RenderFacility>().groundY = kTop;

  // The garden: sky and hills far behind, the lawn a floor the set stands on.
  // The lawn is a floor, drawn before everything else; the sky and the hills end at its far edge.
  root.child("Sky").at(0, 5.2f, 12).rect(20, 14, kSky).order(-10);
  root.child("Sun").at(-3.6f, 5.6f, 11.5f).emoji(emoji::kSun, 2.0f).order(-9);
  root.child("Cloud").at(3.4f, 5.0f, 11.5f).emoji(emoji::kCloudPlain, 2.2f).order(-9);
  root.child("Hills").at(0, -1.3f, 11.8f).rect(24, 3.8f, kHills).order(-9);
  Obj lawn = root.child("Lawn").at(0, kTop - 0.3f, 4).euler({90, 0, 0}).shape(Primitive::Quad, {24, 18, 1}, kGrass);
  lawn.meshRenderer()->receiveShadows = true;
  lawn.meshRenderer()->sortingOrder = -8;

  // The turning set.
  Obj set = root.child("Set").at(0, kTop, kMiddleZ);
  Obj disc = set.child("Platform").at(0, -0.15f, 0).shape(Primitive::Cylinder, {2 * kRadius, 0.15f, 2 * kRadius}, lit(kDiscEdge));
  disc.meshRenderer()->receiveShadows = true;
  Obj top = set.child("PlatformTop").at(0, -0.01f, 0).shape(Primitive::Cylinder, {2 * kRadius - 0.12f, 0.01f, 2 * kRadius - 0.12f}, lit(kDisc));
  top.meshRenderer()->receiveShadows = true;
  set.child("Path").at(0, 0.01f, -1.75f).euler({90, 0, 0}).shape(Primitive::Quad, {0.7f, 1.5f, 1}, lit(kPath))
      .meshRenderer()->receiveShadows = true;

  Obj house = set.child("House");
  const Vec3 walls{kHouseW, kHouseH, kHouseD};
  Obj box = turntables::faceBox(house, "Walls", {0, kHouseH * 0.5f, 0}, walls, kWalls, false);
  // The walls' shadow on the platform (the faces themselves cast none).
  box.child("WallShadow").shape(Primitive::Box, walls, lit(kWalls)).meshRenderer()->castShadows = ShadowMode::ShadowsOnly;
  Obj roof = house.child("Roof").at(0, kHouseH, 0);
  turntables::drawMesh(roof, turntables::prismMesh(kHouseW + 0.3f, kRoofH, kHouseD + 0.3f), lit(kRoof));
  roof.meshRenderer()->castShadows = ShadowMode::On;
  const float low = -kHouseH * 0.5f;
  turntables::onFace(box, "Door", walls, 0, 0, low + 0.5f, 0.55f, 1.0f, kDoor);
  turntables::onFace(box, "WindowLeft", walls, 0, -0.7f, low + 1.1f, 0.45f, 0.45f, kWindow);
  turntables::onFace(box, "WindowRight", walls, 0, 0.7f, low + 1.1f, 0.45f, 0.45f, kWindow);
  turntables::onFace(box, "SideWindow1", walls, 1, 0, low + 1.0f, 0.6f, 0.5f, kWindow);
  turntables::onFace(box, "SideWindow2", walls, 3, 0, low + 1.0f, 0.6f, 0.5f, kWindow);
  turntables::onFace(box, "BackDoor", walls, 2, 0.5f, low + 0.5f, 0.5f, 0.95f, kDoor);
  turntables::onFace(box, "BackWindow", walls, 2, -0.55f, low + 1.1f, 0.45f, 0.45f, kWindow);
  // A tap on the house is answered: the puppy is not in it.
  house.box({kHouseW + 0.3f, kHouseH + kRoofH, kHouseD + 0.3f}, {0, (kHouseH + kRoofH) * 0.5f, 0}).apply(toolkit::notThis({.tapsOnly = true}));

  // The garden on the platform turns with it.
  set.child("Tree").at(-1.75f, 0.75f, 0.6f).emoji(emoji::kEvergreenTree, 1.5f);
  set.child("Bush").at(1.8f, 0.35f, 0.9f).emoji(emoji::kHerb, 0.7f);
  set.child("Tulips").at(1.2f, 0.25f, -1.6f).emoji(emoji::kTulip, 0.5f);
  set.child("MoreTulips").at(-1.0f, 0.25f, -1.7f).emoji(emoji::kTulip, 0.5f);

  // The puppy, hidden behind the house. Its paws reach into the platform, where they meet the
  // fixed zone in front as it comes round.
  Obj puppy = set.child("Puppy").at(0, 0.4f, kPuppyBehind).emoji(emoji::kDog, 0.85f).body(true, false);
  puppy.child("Paws").at(0, -0.6f, 0).box(0.7f, 0.3f, 0.3f).tag("Success");

  // In view: the front of the platform, where the puppy shows beside or before the house. It lies
  // inside the platform, round the puppy's paws, where no tap meant for the house reaches it.
  Obj view = root.child("InView").at(0, kTop - 0.2f, kMiddleZ - kPuppyBehind + 0.45f).zone(2.6f, 0.3f, 1.3f);
  view.with<TriggerLv8>([&](TriggerLv8& t) { t.checkmarkGO = mark; });

  // The girl looking for it, on the lawn beside the platform.
  Obj girl = root.child("Girl").at(-2.9f, kTop + 0.3f, 1.2f).emoji(emoji::kGirl, 1.3f);
  girl.hitBox().apply(toolkit::notThis({.tapsOnly = true}));
  Obj call = root.child("Call").at(-2.5f, kTop + 1.55f, 0.8f);
  call.child("Card").rect(1.5f, 0.55f, palette::kPaper).order(2);
  call.child("Word").at(0, 0, -0.01f).text("Puppy?", 0.3f, palette::kInk).order(3);

  // Turned a little to start with, so that the house shows a side.
  set->setEuler({0, 28, 0});
  set.with<Level8Script>([&](Level8Script& s) { s.EZPOOL = set; });
  return root;
}

}  // namespace outwit::content::levels
