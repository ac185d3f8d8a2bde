// Level 75: a bedroom with an open drawer and things lying about, and the prompt asks for nothing
// in the drawer. Every thing put in falls through; the word "nothing" of the prompt, dragged onto
// the drawer, is what it wants.
#include <array>
#include <string>

#include "levels/registry.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/drag.h"
#include "toolkit/success_checks.h"

namespace outwit::content::levels {

namespace {

const Color kWall = Color::rgb(214, 236, 230);
const Color kSkirting = Color::rgb(250, 250, 246);
const Color kFloor = Color::rgb(190, 140, 96);
const Color kWood = Color::rgb(214, 150, 92);
const Color kWoodDark = Color::rgb(170, 110, 62);
const Color kInside = Color::rgb(96, 60, 36);
const Color kKnob = Color::rgb(120, 78, 44);

constexpr float kFloorTop = -2.3f;

struct Thing {
  const char* name;
  const char* picture;
  float x, y, size, turn;
};
}  // namespace

GameObject* level075(Engine& e) {
  Obj root = levelRoot(e, 75);
  PromptParts line = promptWithWord(root, "Put ", "nothing", " in the drawer!", "Nothing");
  Obj mark = checkmark(root, -0.9f, 2.3f, 1.2f);

  // The room: wall, skirting and the floor the things drop back onto.
  root.child("Wall").at(0, 0.6f, 0.5f).rect(7.2f, 5.8f, kWall).order(-3);
  root.child("Skirting").at(0, kFloorTop + 0.08f, 0.45f).rect(7.2f, 0.16f, kSkirting).order(-2);
  root.child("Floor")
      .at(0, kFloorTop - 0.7f, 0.5f)
      .rect(7.2f, 1.4f, kFloor)
      .order(-2)
      .box({7.2f, 0.4f, 3.0f}, {0, 0.5f, -0.5f});

  // The chest of drawers, the top drawer pulled out.
  Obj chest = root.child("Chest").at(1.2f, -0.8f, 0.3f);
  chest.child("Carcass").rect(3.1f, 3.0f, kWoodDark).order(0);
  chest.child("Top").at(0, 1.55f, -0.01f).rect(3.3f, 0.16f, kWood).order(1).box({3.3f, 0.16f, 1.0f}, {0, 0, 0});
  chest.child("Plant").at(-0.9f, 2.15f, -0.02f).emoji(emoji::kPottedPlant, 1.1f).order(2);
  chest.child("Clock").at(0.9f, 1.95f, -0.02f).emoji(emoji::kMantelpieceClock, 0.7f).order(2);
  for (int i = 0; i < 2; ++i) {
    Obj shut = chest.child("Drawer" + std::to_string(3 - i)).at(0, -1.05f + 0.9f * static_cast<float>(i), -0.02f);
    shut.child("Front").rect(2.8f, 0.78f, kWood).order(1);
    shut.child("Knob").at(0, 0, -0.01f).shape(Primitive::Sphere, {0.2f, 0.2f, 0.05f}, kKnob).order(2);
  }
  Obj open = chest.child("Drawer1").at(0, 0.85f, -0.2f);
  open.child("Inside").at(0, 0.15f, 0.01f).rect(2.7f, 0.55f, kInside).order(2);
  open.child("Side").at(0, 0.44f, 0.005f).rect(2.9f, 0.08f, kWood).order(2);
  open.child("Front").at(0, -0.3f, 0).rect(3.0f, 0.8f, kWood).order(3);
  open.child("Knob").at(0, -0.3f, -0.01f).shape(Primitive::Sphere, {0.22f, 0.22f, 0.05f}, kKnob).order(4);
  Obj sparkle = open.child("Sparkle")
                    .at(0, 0.2f, -0.3f)
                    .particles(ParticleSystem::Preset::Sparks, [](ParticleSystem::Settings& s) {
                      s.burst = 30;
                      s.duration = 0.1f;
                      s.speed = {1, 3};
                      s.spread = 70;
                      s.gravity = {0, -3, 0};
                      s.colors = {Color::rgb(255, 214, 64), palette::kWhite};
                    });
  sparkle.particleSystem()->sortingOrder = 9;

  Obj spot = open.child("WordSpot").at(0, 0.12f, -0.3f);
  open.hitZone().sound().with<CheckSuccess>([&](CheckSuccess& c) {
    c.checkmarkGO = mark;
    c.playSound = true;
    c.audioSource = Ref(open.audio());
    c.clip = clips({"chime"});
    c.secondaryParticlesBool = true;
    c.secondaryParticles = Ref(sparkle.particleSystem());
    c.moveTowardsOBJ = true;  // the word settles inside the drawer
    c.moveTrans = line.word;
    c.target = spot;
    c.speed = 4.0f;
  });

  // The things lying about: each can be picked up and put in, and drops out onto the floor.
  const std::array<Thing, 4> things = {{
      {"Sock", emoji::kSocks, -2.55f, kFloorTop + 0.35f, 0.75f, -15},
      {"Teddy", emoji::kTeddyBear, -1.6f, kFloorTop + 0.5f, 1.0f, 0},
      {"Shirt", emoji::kTShirt, -2.1f, 0.9f, 1.0f, 0},                  // t-shirt, on a hook
      {"Keys", emoji::kKey, -0.75f, kFloorTop + 0.25f, 0.55f, 30},
  }};
  root.child("Hook").at(-2.1f, 1.5f, 0.4f).shape(Primitive::Sphere, {0.14f, 0.14f, 0.05f}, kKnob).order(-1);
  for (const Thing& t : things) {
    Obj thing = root.child(t.name).at(t.x, t.y, -0.2f).turn(t.turn).emoji(t.picture, t.size).faceCamera(false).order(5);
    thing.hitBox().apply(toolkit::draggable());
    thing.rigidBody()->setConstraints(FreezeRotation | FreezePositionZ);
  }

  // The word itself: picked up out of the prompt, floating where it is left.
  line.word.wordBox().tag("Success").order(6).apply(toolkit::draggable({.dontUseGravity = true}));
  return root;
}

}  // namespace outwit::content::levels
