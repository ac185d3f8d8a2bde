// Level 38: a sunny street. Night comes when the sun is dragged down below the floor: the
// ground darkens and the sky goes dark.
#include "levels/registry.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/drag.h"
#include "toolkit/success_checks.h"

namespace outwit::content::levels {

namespace {
const Color kGrassDay = Color::rgb(120, 196, 96);
const Color kGrassNight = Color::rgb(30, 58, 44);
const Color kNightSky = Color::rgb(22, 28, 58);
const Color kPath = Color::rgb(222, 196, 150);
}  // namespace

GameObject* level038(Engine& e) {
  Obj root = levelRoot(e, 38);
  prompt(root, "Make it night time");
  Obj mark = checkmark(root, 2.3f, 2.5f);

  // The street on the floor: houses, trees and a sleepy resident.
  root.child("HouseLeft").at(-1.9f, -0.62f, 0.2f).emoji(emoji::kHouse, 1.5f);
  root.child("HouseRight").at(1.5f, -0.52f, 0.2f).emoji(emoji::kHouseWithGarden, 1.7f);
  root.child("Tree").at(-0.2f, -0.67f, 0.2f).emoji(emoji::kDeciduousTree, 1.4f);
  root.child("Sleepy").at(0.35f, -1.05f).emoji(emoji::kYawningFace, 0.6f).order(1);
  root.child("Cloud").at(1.3f, 2.3f, 0.3f).emoji(emoji::kCloud, 1.0f);

  // The floor hides whatever goes under it (it draws over the sun): the zone where the sun sets
  // is the floor as drawn.
  auto ground = material(kGrassDay);
  Obj below = root.child("UnderFloor").at(0, -2.35f);
  below.child("Floor").at(0, 0, 0.1f).shape(Primitive::Quad, {7.0f, 2.1f, 1}, ground).order(4);
  below.child("FloorPath").at(0, 0.85f, 0.05f).rect(7.0f, 0.2f, kPath).order(5);
  below.hitZone();
  below.sound().with<CheckSuccessLv24>([&](CheckSuccessLv24& c) {
    c.checkmarkGO = mark;
    c.playSound = true;
    c.audioSource = Ref(below.audio());
    c.clip = clips({"chime"});
    c.thisMat = ground;
    c.whiteColor = kGrassDay;
    c.blackColor = kGrassNight;
    c.blackCamColor = kNightSky;
    c.moveTowardsOBJ = true;  // the sun sinks out of sight
    c.target = root.child("SunBed").at(0, -3.2f);
    c.speed = 3.0f;
  });
  Obj stars = below.child("Stars").at(0, 4.2f, 0.4f).particles(ParticleSystem::Preset::Sparks, [](ParticleSystem::Settings& s) {
    s.burst = 40;
    s.speed = {0.05f, 0.2f};
    s.gravity = {0, 0, 0};
    s.lifetime = {3, 5};
    s.emitBox = {3.0f, 1.6f, 0};
    s.size = {0.05f, 0.1f};
    s.shape = ParticleSystem::Shape::Flake;
    s.colors = {Color::rgb(255, 244, 200), palette::kWhite};
  });
  below.get<CheckSuccessLv24>()->secondaryParticlesBool = true;
  below.get<CheckSuccessLv24>()->secondaryParticles = Ref(stars.particleSystem());

  // The sun, high in the sky.
  Obj sun = root.child("Sun").at(-1.4f, 2.2f).emoji(emoji::kSun, 1.4f).order(2);
  sun.hitSphere().tag("Success").apply(toolkit::draggable({.dontUseGravity = true}));
  below.get<CheckSuccessLv24>()->moveTrans = sun;
  return root;
}

}  // namespace outwit::content::levels
