// Level 45: a hungry wolf eyes a sheep in the meadow. A spare piece of fence lies in the grass: it
// can be picked up, and put by the sheep it keeps the wolf off. The sheep itself will not budge.
#include "levels/registry.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "shared/refs.h"
#include "toolkit/drag.h"
#include "toolkit/not_this.h"
#include "toolkit/success_checks.h"

namespace outwit::content::levels {

namespace {

const Color kSky = Color::rgb(206, 236, 252);
const Color kHill = Color::rgb(150, 204, 98);
const Color kGrass = Color::rgb(126, 200, 80);
const Color kGrassDark = Color::rgb(104, 178, 66);
const Color kWood = Color::rgb(176, 116, 64);
const Color kWoodDark = Color::rgb(128, 82, 44);
const Color kGrowl = Color::rgb(150, 60, 60);
}  // namespace

GameObject* level045(Engine& e) {
  Obj root = levelRoot(e, 45);
  prompt(root, "Keep the sheep safe!");
  Obj mark = checkmark(root, 2.3f, 2.55f);

  // The meadow, back to front.
  root.child("Sky").at(0, 1.3f, 0.6f).rect(7.0f, 4.0f, kSky).order(-4);
  root.child("Cloud").at(-1.9f, 2.5f, 0.5f).emoji(emoji::kCloud, 1.0f).order(-3);
  root.child("Hill").at(1.6f, 0.15f, 0.55f).shape(Primitive::Sphere, {4.6f, 2.2f, 0.05f}, kHill).order(-3);
  root.child("Field").at(0, -2.1f, 0.5f).rect(7.0f, 2.8f, kGrass).order(-2);
  root.child("FieldFar").at(0, -0.65f, 0.45f).rect(7.0f, 0.16f, kGrassDark).order(-1);
  root.child("Tree").at(2.7f, 0.9f, 0.4f).emoji(emoji::kEvergreenTree, 1.5f);
  root.child("FlowerA").at(-2.6f, -2.9f, 0.3f).emoji(emoji::kBlossom, 0.45f);
  root.child("FlowerB").at(0.2f, -3.15f, 0.3f).emoji(emoji::kBlossom, 0.35f);

  // The wolf on the hill, growling at the sheep. A tap only makes him growl on.
  Obj wolf = root.child("Wolf").at(1.75f, 0.75f, 0.2f).emoji(emoji::kWolf, 1.5f).order(2);
  wolf.hitBox().apply(toolkit::notThis());
  Obj growl = root.child("Growl").at(0.55f, 1.75f, 0.2f).text("Grrr...", 0.36f, kGrowl).order(3);

  // The sheep in the meadow: it stays where it is (a tap makes it tremble).
  Obj sheep = root.child("Sheep").at(-1.35f, -0.95f, 0.2f).emoji(emoji::kSheep, 1.45f).order(2);
  sheep.hitBox().apply(toolkit::notThis());
  Obj hearts = root.child("Hearts").at(-1.85f, 0.1f, 0.1f).emoji(emoji::kTwoHearts, 0.7f).order(4).inactive();

  // The spare piece of fence, lying in the grass.
  Obj fence = root.child("Fence").at(1.45f, -2.55f);
  for (int i = 0; i < 4; ++i) {
    const float x = -0.9f + 0.6f * static_cast<float>(i);
    fence.child("Post").at(x, 0, 0).rect(0.16f, 1.0f, kWood).order(5);
    fence.child("PostTop").at(x, 0.5f, -0.01f).shape(Primitive::Sphere, {0.16f, 0.16f, 0.02f}, kWood).order(5);
  }
  fence.child("RailTop").at(0, 0.2f, -0.02f).rect(2.1f, 0.13f, kWood).order(6);
  fence.child("RailLow").at(0, -0.2f, -0.02f).rect(2.1f, 0.13f, kWood).order(6);
  fence.child("RailShade").at(0, -0.27f, -0.015f).rect(2.1f, 0.04f, kWoodDark).order(6);
  fence.hitBox().tag("Success").apply(toolkit::draggable({.dontUseGravity = true}));

  // Put by the sheep, the fence stands between it and the wolf.
  Obj spot = root.child("FenceSpot").at(0.45f, -1.05f);
  Obj sparkle = sheep.child("Sparkle").at(0, 0, -0.4f).particles(ParticleSystem::Preset::Sparks);
  sparkle.particleSystem()->sortingOrder = 8;
  // The zone is the sheep as drawn: the fence put by it, touching it, keeps it safe. A tap on
  // the zone is a tap on the sheep.
  Obj safe = sheep;
  safe.hitZone().with<CheckSuccess>([&](CheckSuccess& c) {
    c.checkmarkGO = mark;
    c.playSound = true;
    c.audioSource = Ref(safe.audio());
    c.clip = clips({"chime"});
    c.secondaryParticlesBool = true;
    c.secondaryParticles = Ref(sparkle.particleSystem());
    c.activateGO = true;  // the sheep is happy...
    c.go = hearts;
    c.deactivateGO = true;  // ...and the wolf falls quiet
    c.meshRend = Ref<Renderer>(growl.textRenderer());
    c.moveTowardsOBJ = true;
    c.moveTrans = fence;
    c.target = spot;
    c.speed = 3.0f;
  });
  return root;
}

}  // namespace outwit::content::levels
