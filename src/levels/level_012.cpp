// Level 12: rocks block the road; a crate of TNT sits by them and a candle burns on the left.
// The flame is the answer: dragged onto the TNT, it blows the rocks away.
#include "levels/registry.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/drag.h"
#include "toolkit/explosions.h"

namespace outwit::content::levels {

namespace {
const Color kSky = Color::rgb(255, 232, 196);
const Color kGround = Color::rgb(214, 170, 112);
const Color kRoad = Color::rgb(120, 120, 132);
const Color kTnt = Color::rgb(214, 48, 49);
const Color kWax = Color::rgb(250, 244, 226);
const Color kHolder = Color::rgb(200, 150, 60);
}  // namespace

GameObject* level012(Engine& e) {
  Obj root = levelRoot(e, 12);
  prompt(root, "Clear the road!");
  Obj mark = checkmark(root, 0, 1.6f);

  root.child("Sky").at(0, 1.0f, 0.5f).rect(7.0f, 4.6f, kSky).order(-3);
  root.child("Cactus").at(-2.5f, -0.2f, 0.5f).emoji(emoji::kCactus, 1.2f).order(-2);
  root.child("Ground").at(0, -2.3f, 0.5f).rect(7.0f, 2.4f, kGround).order(-2).box({7.0f, 0.4f, 3}, {0, 1.0f, -0.5f});
  root.child("Road").at(0, -1.35f, 0.5f).rect(7.0f, 0.55f, kRoad).order(-1);

  // The car that wants to get through, and the rocks in its way (real bodies the blast throws).
  root.child("Car").at(-2.2f, -0.75f).emoji(emoji::kCar, 1.2f).order(1);
  const float rockX[] = {1.15f, 1.85f, 2.55f, 1.5f, 2.2f};
  const float rockY[] = {-0.78f, -0.78f, -0.78f, -0.1f, -0.1f};
  for (int i = 0; i < 5; ++i) {
    Obj rock = root.child("Rock").at(rockX[i], rockY[i]).emoji(emoji::kRock, 0.78f).order(1);
    rock.box(0.66f, 0.62f, 0.8f).body(false, true, 1.0f);
    rock.rigidBody()->setConstraints(FreezePositionZ);
  }

  // The candle on its holder; its flame can be picked up.
  root.child("CandleHolder").at(-1.45f, 0.42f, 0.1f).rect(0.9f, 0.14f, kHolder);
  root.child("Candle").at(-1.45f, 0.95f, 0.1f).rect(0.34f, 1.0f, kWax);
  root.child("Wick").at(-1.45f, 1.52f, 0.1f).rect(0.04f, 0.16f, palette::kInk);
  Obj flame = root.child("Flame").at(-1.45f, 1.85f).emoji(emoji::kFire, 0.75f).order(6);
  flame.hitBox().tag("Success").apply(toolkit::draggable({.dontUseGravity = true}));
  flame.particles(ParticleSystem::Preset::Sparks, [](ParticleSystem::Settings& s) {
    s.loop = true;
    s.burst = 0;
    s.rate = 10;
    s.spread = 25;
    s.speed = {0.3f, 0.8f};
    s.size = {0.04f, 0.08f};
    s.lifetime = {0.3f, 0.6f};
    s.gravity = {0, 1.0f, 0};
    s.colors = {Color::rgb(255, 190, 60), Color::rgb(255, 120, 40)};
  });
  flame.particleSystem()->playOnEnable = true;

  // The TNT crate by the rocks: the zone, crate, label and fuse as drawn. Its box look goes, its
  // label says what happened.
  Obj tnt = root.child("TNT").at(0.2f, -0.72f);
  Obj crate = tnt.child("Crate").shape(Primitive::Box, {0.95f, 0.75f, 0.6f}, kTnt);
  tnt.child("Label").at(0, 0, -0.35f).text("TNT", 0.4f, palette::kWhite).outline(0.08f, palette::kInk).order(2);
  Obj fuse = tnt.child("Fuse").at(0.12f, 0.55f, -0.1f).rect(0.05f, 0.35f, palette::kInk).turn(20);
  Obj blast = tnt.child("Blast").at(0, 0, -0.6f).particles(ParticleSystem::Preset::Sparks, [](ParticleSystem::Settings& s) {
    s.burst = 60;
    s.duration = 0.1f;
    s.speed = {3, 7};
    s.spread = 180;
    s.size = {0.08f, 0.2f};
    s.colors = {Color::rgb(255, 200, 40), Color::rgb(255, 110, 30), Color::rgb(120, 110, 100)};
  });
  blast.particleSystem()->sortingOrder = 8;
  tnt.hitZone().sound().with<ExplosionBombSuccess>([&](ExplosionBombSuccess& b) {
    b.GOBool = true;  // the flame is used up
    b.GO = flame;
    b.meshRend = Ref<Renderer>(crate.renderer());
    b.secondRendBool = true;  // the fuse goes with the crate
    b.meshRend2 = Ref<Renderer>(fuse.renderer());
    b.particles = Ref(blast.particleSystem());
    b.particles2 = Ref(flame.particleSystem());
    b.audioSource = Ref(tnt.audio());
    b.clip = clips({"blast"});
    b.checkmarkGO = mark;
    b.txt = Ref<Component>(tnt.get().findChild("Label")->get<TextRenderer>());
    b.bomb = tnt;
    b.power = 14;
    b.radius = 4;
    b.upForce = 1.5f;
  });
  return root;
}

}  // namespace outwit::content::levels
