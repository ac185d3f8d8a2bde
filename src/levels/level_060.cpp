// Level 60: a police car stands on a turntable in front of its garage, nose to the closed door:
// it faces the wrong way and cannot go. A tap on it before it is turned only wobbles it. A
// sideways swipe turns the turntable about its middle (Level8Script); once the car's nose comes
// round to the front (TriggerLv89 with part2) the turntable stops and the car can be tapped, and
// the tap (GoPolice) sends it off down the road: "Gone!".
#include <memory>
#include <string>

#include "levels/registry.h"
#include "levels/turntables/set_pieces.h"
#include "levels/turntables/turntables.h"
#include "platform/anim/clip.h"
#include "platform/anim/player.h"
#include "platform/audio/audio.h"
#include "platform/render/render_facility.h"
#include "shared/builder.h"
#include "shared/palette.h"
#include "toolkit/not_this.h"
#include "toolkit/triggers.h"

namespace outwit::content::levels {

namespace {

using turntables::lit;

const Color kSky = Color::rgb(176, 214, 240);
const Color kYard = Color::rgb(170, 170, 176);
const Color kRoad = Color::rgb(96, 98, 108);
const Color kBrick = Color::rgb(196, 110, 84);
const Color kGarageDoor = Color::rgb(226, 226, 220);
const Color kDoorLines = Color::rgb(190, 190, 184);
const Color kDisc = Color::rgb(150, 150, 158);
const Color kDiscEdge = Color::rgb(110, 110, 118);
const Color kBody = Color::rgb(246, 246, 250);
const Color kStripe = Color::rgb(40, 70, 150);
const Color kGlass = Color::rgb(120, 170, 214);
const Color kTyre = Color::rgb(40, 40, 44);
const Color kHeadlight = Color::rgb(255, 238, 150);
const Color kTaillight = Color::rgb(210, 40, 40);
const Color kSirenRed = Color::rgb(230, 40, 40);
const Color kSirenBlue = Color::rgb(40, 90, 230);

// The turntable: its top at kTop, turning about (0, kTop, kMiddleZ).
constexpr float kTop = -2.4f;
constexpr float kMiddleZ = 2.4f;
constexpr float kRadius = 2.3f;

// The car, its nose along the set's +z (towards the garage at the start).
constexpr float kCarW = 1.7f, kCarH = 0.6f, kCarL = 3.0f;
constexpr float kWheelsY = 0.3f;
constexpr float kNoseZ = kCarL * 0.5f;

// The car drives off towards the street, out of the bottom of the picture.
std::shared_ptr<AnimationClip> driveClip() {
  auto c = std::make_shared<AnimationClip>("DriveAway");
  c->localPositionOffset(Axis::Z, Curve::smooth({{0, 0}, {1.2f, -3.5f}}));
  c->localPositionOffset(Axis::Y, Curve::smooth({{0, 0}, {1.2f, -3.0f}}));
  return c;
}

}  // namespace

GameObject* level060(Engine& e) {
  Obj root = levelRoot(e, 60);
  prompt(root, "Send the police car out!");
  Obj mark = checkmark(root, 2.2f, 2.9f);
  e.facility<RenderFacility>().groundY = kTop;

  // The yard: sky behind the garage, the garage wall and its closed door, the yard a floor.
  root.child("Sky").at(0, 5.0f, 12).rect(20, 14, kSky).order(-10);
  root.child("Garage").at(0, 0.6f, 6.5f).rect(9, 6.6f, kBrick).order(-9);
  Obj door = root.child("GarageDoor").at(0, kTop + 1.6f, 6.4f).rect(3.6f, 3.2f, kGarageDoor).order(-8);
  for (int i = 0; i < 5; ++i) {
    door.child("Line" + std::to_string(i + 1)).at(0, -1.2f + 0.6f * static_cast<float>(i), -0.01f).rect(3.6f, 0.05f, kDoorLines).order(-7);
  }
  Obj yard = root.child("Yard").at(0, kTop - 0.3f, 3).euler({90, 0, 0}).shape(Primitive::Quad, {24, 12, 1}, kYard);
  yard.meshRenderer()->receiveShadows = true;
  yard.meshRenderer()->sortingOrder = -8;
  Obj road = root.child("Road").at(0, kTop - 0.29f, -1.5f).euler({90, 0, 0}).shape(Primitive::Quad, {2.6f, 5, 1}, kRoad);
  road.meshRenderer()->sortingOrder = -7;

  // The car drives off with the turntable it stands on.
  Obj drive = root.child("Drive");
  Obj set = drive.child("Turntable").at(0, kTop, kMiddleZ);
  Obj disc = set.child("Platform").at(0, -0.15f, 0).shape(Primitive::Cylinder, {2 * kRadius, 0.15f, 2 * kRadius}, lit(kDiscEdge));
  disc.meshRenderer()->receiveShadows = true;
  Obj discTop = set.child("PlatformTop").at(0, -0.01f, 0).shape(Primitive::Cylinder, {2 * kRadius - 0.12f, 0.01f, 2 * kRadius - 0.12f}, lit(kDisc));
  discTop.meshRenderer()->receiveShadows = true;

  Obj car = set.child("Car");
  const Vec3 body{kCarW, kCarH, kCarL};
  Obj hull = turntables::faceBox(car, "Body", {0, kWheelsY + kCarH * 0.5f, 0}, body, kBody);
  hull.child("BodyShadow").shape(Primitive::Box, body, lit(kBody)).meshRenderer()->castShadows = ShadowMode::ShadowsOnly;
  const Vec3 cab{kCarW - 0.2f, 0.55f, 1.5f};
  Obj cabin = turntables::faceBox(car, "Cabin", {0, kWheelsY + kCarH + 0.275f, -0.2f}, cab, kBody);
  // Glass all round the cabin, the front and back windows the widest.
  turntables::onFace(cabin, "RearWindow", cab, 0, 0, 0.02f, 1.2f, 0.38f, kGlass);
  turntables::onFace(cabin, "Windscreen", cab, 2, 0, 0.02f, 1.2f, 0.38f, kGlass);
  turntables::onFace(cabin, "WindowRight", cab, 1, 0, 0.02f, 1.2f, 0.36f, kGlass);
  turntables::onFace(cabin, "WindowLeft", cab, 3, 0, 0.02f, 1.2f, 0.36f, kGlass);
  // The rear (towards the player at the start): red lamps.
  turntables::onFace(hull, "TailLeft", body, 0, -0.6f, 0.1f, 0.32f, 0.18f, kTaillight);
  turntables::onFace(hull, "TailRight", body, 0, 0.6f, 0.1f, 0.32f, 0.18f, kTaillight);
  // The nose (towards the garage at the start): headlights and a blue band with its name.
  turntables::onFace(hull, "HeadLeft", body, 2, -0.58f, 0.08f, 0.36f, 0.2f, kHeadlight);
  turntables::onFace(hull, "HeadRight", body, 2, 0.58f, 0.08f, 0.36f, 0.2f, kHeadlight);
  Obj band = turntables::onFace(hull, "NoseBand", body, 2, 0, -0.17f, kCarW, 0.16f, kStripe);
  band.child("Word").at(0, 0, -0.01f).text("POLICE", 0.13f, palette::kPaper);
  // Blue stripes along both sides.
  turntables::onFace(hull, "StripeRight", body, 1, 0, 0, kCarL - 0.2f, 0.16f, kStripe);
  turntables::onFace(hull, "StripeLeft", body, 3, 0, 0, kCarL - 0.2f, 0.16f, kStripe);
  // The siren on the roof.
  const float roofY = kWheelsY + kCarH + 0.55f;
  car.child("SirenRed").at(-0.3f, roofY + 0.08f, -0.2f).shape(Primitive::Box, {0.5f, 0.16f, 0.3f}, lit(kSirenRed));
  car.child("SirenBlue").at(0.3f, roofY + 0.08f, -0.2f).shape(Primitive::Box, {0.5f, 0.16f, 0.3f}, lit(kSirenBlue));
  for (int i = 0; i < 4; ++i) {
    const float x = (i % 2 ? 1.0f : -1.0f) * (kCarW * 0.5f - 0.05f);
    const float z = (i / 2 ? 1.0f : -1.0f) * 0.95f;
    car.child("Wheel" + std::to_string(i + 1)).at(x, kWheelsY, z).euler({0, 0, 90}).shape(Primitive::Cylinder, {0.6f, 0.22f, 0.6f}, lit(kTyre));
  }
  // Tapped the wrong way round, the car only wobbles: it cannot drive into its garage.
  const float carH = roofY + 0.16f;
  car.box({kCarW + 0.1f, carH, kCarL + 0.1f}, {0, carH * 0.5f, 0}).apply(toolkit::notThis({.tapsOnly = true}));

  // The nose: it reaches down into the turntable, where it meets the fixed zone in front (inside
  // the platform, where no tap meant for the car reaches it) when the car faces the street.
  Obj nose = set.child("Nose").at(0, -0.2f, kNoseZ).body(true, false);
  nose.child("Bumper").box(0.6f, 0.3f, 0.3f).tag("Success");
  Obj facing = root.child("FacingStreet").at(0, kTop - 0.2f, kMiddleZ - kNoseZ).zone(0.9f, 0.3f, 0.9f);

  // What the driver says, then "Gone!".
  Obj call = root.child("Call").at(-2.0f, 2.4f, -0.5f);
  call.child("Card").rect(1.6f, 0.6f, palette::kPaper).order(4);
  Obj said = call.child("Said").at(0, 0, -0.01f).text("Stuck!", 0.32f, palette::kInk).order(5);

  // Turned round, the car takes a tap: this box in front of everything over the car, shown by
  // the zone.
  Obj go = root.child("CarGo").at(0, 0, kMiddleZ - kRadius - 0.3f).hitBoxOf(car, 0.1f).inactive();

  drive.clip(driveClip()).sound();
  facing.with<TriggerLv89>([&](TriggerLv89& t) {
    t.part2 = true;
    t.buttonGO = go;
    t.checkmarkGO = mark;
    t.sadText = Ref<Component>(said.textRenderer());
    t.m_animator = drive.player();
    t.audioSource = Ref(drive.audio());
    t.clip = clips({"whoosh"});
  });
  auto* trigger = facing.get<TriggerLv89>();
  go.onTap([t = Ref(trigger)] {
    if (TriggerLv89* c = t.get()) c->GoPolice();
  });

  // Turned a little to start with, so that the car shows a side as well as its rear.
  set->setEuler({0, 20, 0});
  set.with<Level8Script>([&](Level8Script& s) { s.EZPOOL = set; });
  return root;
}

}  // namespace outwit::content::levels
