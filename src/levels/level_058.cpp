// Level 58: a kitchen far too hot, the oven at 250 degrees up on a high shelf, its cook melting.
// The oven has no knob that turns: it has to come down, dragged all the way to the floor (it stays
// wherever it is let go, and a tap on its knobs does nothing). Once it touches the floor the flames
// go out and the cook cools off.
#include "levels/registry.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/drag.h"
#include "toolkit/success_checks.h"

namespace outwit::content::levels {

namespace {

const Color kWall = Color::rgb(255, 236, 214);
const Color kTile = Color::rgb(255, 224, 196);
const Color kFloor = Color::rgb(196, 132, 96);
const Color kFloorDark = Color::rgb(170, 110, 78);
const Color kShelf = Color::rgb(150, 100, 64);
const Color kCounter = Color::rgb(96, 148, 196);
const Color kCounterTop = Color::rgb(226, 230, 238);
const Color kCounterDoor = Color::rgb(120, 170, 214);
const Color kSteel = Color::rgb(232, 235, 242);
const Color kSteelEdge = Color::rgb(150, 156, 172);
const Color kPanel = Color::rgb(70, 76, 96);
const Color kWindow = Color::rgb(40, 30, 36);
const Color kGlow = Color::rgb(255, 120, 40, 150);
const Color kDisplay = Color::rgb(255, 72, 60);
const Color kKnob = Color::rgb(200, 204, 216);

constexpr float kShelfTop = 0.6f;
constexpr float kOvenH = 1.7f;
constexpr float kFloorTop = -2.5f;
}  // namespace

GameObject* level058(Engine& e) {
  Obj root = levelRoot(e, 58);
  prompt(root, "Turn the oven down!");
  Obj mark = checkmark(root, -2.2f, 2.55f);

  // The kitchen: tiled wall, floor, and a cupboard on the left.
  root.child("Wall").at(0, -0.1f, 0.8f).rect(7.0f, 6.8f, kWall).order(-6);
  for (int row = 0; row < 6; ++row) {
    for (int col = 0; col < 7; ++col) {
      if ((row + col) % 2 != 0) continue;
      root.child("Tile").at(-3.0f + 1.0f * static_cast<float>(col), 2.7f - 1.0f * static_cast<float>(row), 0.75f).rect(0.96f, 0.96f, kTile).order(-5);
    }
  }
  // The floor, which is the zone the oven has to reach.
  Obj down = root.child("FloorZone").at(0, kFloorTop);
  down.child("Floor").at(0, -0.55f, 0.5f).rect(7.0f, 1.1f, kFloor).order(-2);
  down.child("FloorEdge").at(0, -0.03f, 0.45f).rect(7.0f, 0.06f, kFloorDark).order(-1);
  down.hitZone();
  root.child("Counter").at(-1.95f, -1.85f, 0.6f).rect(2.6f, 1.3f, kCounter).order(-3);
  root.child("CounterTop").at(-1.95f, -1.15f, 0.55f).rect(2.8f, 0.16f, kCounterTop).order(-2);
  for (int i = 0; i < 2; ++i) {
    const float x = -2.58f + 1.26f * static_cast<float>(i);
    root.child("CupboardDoor").at(x, -1.9f, 0.58f).rect(1.1f, 1.05f, kCounterDoor).order(-2);
    root.child("DoorKnob").at(x + (i == 0 ? 0.4f : -0.4f), -1.75f, 0.56f).shape(Primitive::Sphere, {0.12f, 0.12f, 0.02f}, kCounterTop).order(-1);
  }
  root.child("Pan").at(-1.3f, -0.8f, 0.4f).emoji(emoji::kCooking, 0.7f);
  root.child("Plant").at(2.6f, -2.0f, 0.4f).emoji(emoji::kPottedPlant, 1.0f);

  // The cook, melting in the heat. Behind the hot face waits the relieved one, shown when the
  // hot one goes.
  Obj cook = root.child("Cook").at(-2.0f, 0.45f, 0.3f);
  cook.child("CoolFace").at(0, 0, 0.05f).emoji(emoji::kRelievedFace, 1.34f).order(1);
  Obj hot = cook.child("HotFace").emoji(emoji::kOverheatedFace, 1.4f).order(2);

  // The high shelf the oven stands on.
  root.child("Shelf").at(1.1f, kShelfTop - 0.08f, 0.1f).rect(2.6f, 0.16f, kShelf).order(1);
  root.child("BracketLeft").at(0.1f, kShelfTop - 0.35f, 0.15f).rect(0.12f, 0.45f, kShelf).order(0);
  root.child("BracketRight").at(2.1f, kShelfTop - 0.35f, 0.15f).rect(0.12f, 0.45f, kShelf).order(0);

  // The oven: steel body, control panel with the red display, a window with the flames.
  Obj oven = root.child("Oven").at(1.1f, kShelfTop + kOvenH * 0.5f + 0.05f);
  oven.child("Edge").at(0, 0, 0.02f).rect(1.96f, kOvenH + 0.06f, kSteelEdge).order(2);
  oven.child("Body").rect(1.9f, kOvenH, kSteel).order(3);
  oven.child("Panel").at(0, 0.62f, -0.01f).rect(1.9f, 0.38f, kPanel).order(4);
  oven.child("KnobLeft").at(-0.62f, 0.62f, -0.02f).shape(Primitive::Sphere, {0.24f, 0.24f, 0.02f}, kKnob).order(5);
  oven.child("KnobRight").at(-0.28f, 0.62f, -0.02f).shape(Primitive::Sphere, {0.24f, 0.24f, 0.02f}, kKnob).order(5);
  oven.child("Display").at(0.45f, 0.62f, -0.02f).text("250\xC2\xB0", 0.26f, kDisplay).order(5);
  oven.child("Handle").at(0, 0.3f, -0.02f).rect(1.3f, 0.08f, kSteelEdge).order(5);
  oven.child("Window").at(0, -0.3f, -0.01f).rect(1.45f, 0.85f, kWindow).order(4);
  oven.child("Glow").at(0, -0.42f, -0.015f).rect(1.25f, 0.45f, kGlow).order(5);
  oven.child("Flames").at(0, -0.3f, -0.02f).emoji(emoji::kFire, 0.62f).order(6);
  Obj flamesOut = oven.child("FlamesOut").at(0, -0.3f, -0.03f).rect(1.45f, 0.85f, kWindow).order(7).inactive();
  oven.hitBox().tag("Success").apply(toolkit::draggable({.dontUseGravity = true}));

  // Where it lands: a puff of smoke.
  Obj puff = root.child("Puff").at(1.1f, kFloorTop + 0.3f, -0.3f).particles(ParticleSystem::Preset::Smoke);
  puff.particleSystem()->sortingOrder = 8;
  down.sound().with<CheckSuccess>([&](CheckSuccess& c) {
    c.checkmarkGO = mark;
    c.playSound = true;
    c.audioSource = Ref(down.audio());
    c.clip = clips({"thud"});
    c.secondaryParticlesBool = true;
    c.secondaryParticles = Ref(puff.particleSystem());
    c.activateGO = true;  // the flames go out...
    c.go = flamesOut;
    c.deactivateGO = true;  // ...and the cook cools down
    c.meshRend = Ref<Renderer>(hot.sprite());
  });
  return root;
}

}  // namespace outwit::content::levels
