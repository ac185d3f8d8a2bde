// Level 72: a house on fire, flames at every window, and not a drop of water in sight. The water
// is there, under the street: swiping up raises it (Level93Script) until it floods the house and
// the fire is out. Tapping the flames only makes them flicker.
#include <array>
#include <string>

#include "levels/camera_lifts/camera_lifts.h"
#include "levels/registry.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/limits.h"

namespace outwit::content::levels {

namespace {
const Color kSky = Color::rgb(250, 214, 170);
const Color kGround = Color::rgb(112, 100, 92);
const Color kWall = Color::rgb(232, 196, 150);
const Color kRoof = Color::rgb(170, 70, 60);
const Color kWater = Color::rgb(60, 140, 220, 235);
const Color kWaterTop = Color::rgb(140, 200, 245);
const Color kWindowFrame = Color::rgb(110, 80, 60);
constexpr float kGroundY = -2.0f;   // the street's top
constexpr float kWaterStart = -2.3f;  // the water's surface, below the street
}  // namespace

GameObject* level072(Engine& e) {
  Obj root = levelRoot(e, 72);
  prompt(root, "Put out the fire!");
  Obj mark = checkmark(root, 2.2f, 2.6f, 1.0f);

  root.child("Sky").at(0, 1.2f, 0.6f).rect(7.0f, 6.4f, kSky).order(-6);
  root.child("Smoke").at(-1.2f, 2.7f, 0.55f).emoji(emoji::kCloudPlain, 1.2f).order(-5);
  Obj house = root.child("House");
  house.child("Wall").at(0, -0.45f, 0.5f).rect(3.6f, 3.1f, kWall).order(-4);
  house.child("Roof").at(0, 1.45f, 0.5f).rect(4.2f, 0.7f, kRoof).order(-4);
  house.child("Door").at(0, -1.45f, 0.48f).emoji(emoji::kDoor, 1.1f).order(-3);

  auto& s = root.add<Level93Script>();
  const std::array<float, 3> windowX = {-1.1f, 0, 1.1f};
  for (std::size_t i = 0; i < windowX.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    auto pane = material(kWindowFrame);
    s.mats.push_back(pane);
    Obj w = house.child("Window" + n).at(windowX[i], 0.45f, 0.48f);
    w.child("Frame").at(0, 0, 0.01f).shape(Primitive::Box, {0.8f, 0.8f, 0.02f}, material(kWindowFrame)).order(-3);
    w.child("Pane").shape(Primitive::Box, {0.64f, 0.64f, 0.02f}, pane).order(-3);
    Obj fire = house.child("Flame" + n).at(windowX[i], 0.6f, 0.2f).emoji(emoji::kFire, 0.9f).order(-2);
    camera_lifts::wrongTap(fire);
  }
  Obj lowFire = house.child("FlameDoor").at(1.2f, -1.2f, 0.2f).emoji(emoji::kFire, 0.9f).order(-2);
  camera_lifts::wrongTap(lowFire);

  // The water, under the street at first: its surface is the object's origin.
  Obj water = root.child("Water").at(0, kWaterStart, 0.3f);
  water.child("Body").at(0, -3.0f, 0).rect(7.0f, 6.0f, kWater).order(1);
  water.child("Surface").at(0, -0.06f, -0.01f).rect(7.0f, 0.14f, kWaterTop).order(2);
  water.with<ObjectLimit>([](ObjectLimit& l) {
    l.minX = l.maxX = 0;
    l.minY = kWaterStart;
    l.maxY = 1.6f;
    l.minZ = l.maxZ = 0.3f;
  });
  water.sound();
  water.audio()->setClip(AudioClips::get("whoosh"));
  root.child("Street").at(0, kGroundY - 2.5f, 0.25f).rect(7.0f, 5.0f, kGround).order(3);
  root.child("Kerb").at(0, kGroundY - 0.05f, 0.25f).rect(7.0f, 0.1f, palette::kStarSlot).order(4);

  s.parentTrans = water;
  s.whiteColor = palette::kWhite;
  s.audioSource2 = water.audio();
  s.checkmarkGO = mark;
  return root;
}

}  // namespace outwit::content::levels
