// Level 99: a delivery truck with its engine running, boxes on its roof, and a switch label
// reading "ON". Tapping the truck while it runs only rattles it; tapping "ON" (Level7ScriptPart2)
// turns the engine off ("OFF"), and then a tap on the truck blows it up. Turned on again, it
// cannot be touched again until it is off.
#include <array>
#include <memory>
#include <string>

#include "levels/detonation/detonation.h"
#include "levels/registry.h"
#include "platform/anim/clip.h"
#include "platform/audio/audio.h"
#include "platform/physics/rigid_body.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/explosions.h"
#include "toolkit/not_this.h"

namespace outwit::content::levels {

namespace {
const Color kSky = Color::rgb(214, 232, 246);
const Color kRoad = Color::rgb(96, 102, 118);
const Color kLine = Color::rgb(250, 244, 220);
const Color kPavement = Color::rgb(190, 194, 204);
const Color kOn = Color::rgb(214, 40, 40);
const Color kOff = Color::rgb(30, 150, 70);
const Color kPlate = Color::rgb(250, 250, 252);
const Color kPlateEdge = Color::rgb(120, 128, 142);

constexpr float kRoadY = -1.6f;
constexpr float kTruckSize = 2.6f;
constexpr float kTruckX = 0.3f;
constexpr float kTruckY = kRoadY + kTruckSize * 0.48f;  // its wheels on the road
constexpr float kRoofY = kTruckY + kTruckSize * 0.2f;  // the top of the truck's cargo box
constexpr float kCargoX = kTruckX + 0.55f;             // the middle of the cargo box

// The engine shakes the truck while it runs.
std::shared_ptr<AnimationClip> running() {
  auto c = std::make_shared<AnimationClip>("Running", WrapMode::Loop);
  c->localPosition(Axis::Y, Curve::linear({{0, 0}, {0.05f, 0.04f}, {0.1f, 0}, {0.15f, 0.03f}, {0.2f, 0}}));
  return c;
}
}  // namespace

GameObject* level099(Engine& e) {
  Obj root = levelRoot(e, 99);
  prompt(root, "Blow up the truck!");
  Obj mark = checkmark(root, 2.0f, 2.6f);

  root.child("Sky").at(0, 1.0f, 0.5f).rect(6.6f, 5.4f, kSky).order(-4);
  root.child("Pavement").at(0, kRoadY - 0.1f, 0.5f).rect(6.6f, 0.2f, kPavement).order(-3);
  root.child("Road").at(0, kRoadY - 1.0f, 0.5f).rect(6.6f, 1.6f, kRoad).order(-3)
      .box({6.6f, 0.4f, 3.0f}, {0, 0.75f, -0.5f});
  for (int i = 0; i < 4; ++i) {
    root.child("Line").at(-2.4f + 1.6f * static_cast<float>(i), kRoadY - 1.0f, 0.45f).rect(0.8f, 0.1f, kLine).order(-2);
  }
  root.child("WallLeft").at(-3.45f, 0, 0.1f).box(0.4f, 8.0f, 3.0f);
  root.child("WallRight").at(3.45f, 0, 0.1f).box(0.4f, 8.0f, 3.0f);

  // The truck and the four boxes on its roof: five parts, shaking together while the engine runs.
  Obj vehicle = root.child("Vehicle").clip(running());
  std::array<Ref<RigidBody>, 5> parts;
  Obj truck = vehicle.child("Truck").at(kTruckX, kTruckY).emoji(emoji::kDeliveryTruck, kTruckSize).order(2);
  truck.hitBox().body(true, false, 3.0f).apply(toolkit::notThis());
  truck.rigidBody()->setConstraints(FreezePositionZ | FreezeRotationX | FreezeRotationY);
  parts[0] = truck.rigidBody();
  for (int i = 0; i < 4; ++i) {
    Obj box = vehicle.child("Box" + std::to_string(i + 1))
                  .at(i < 3 ? kCargoX + 0.46f * static_cast<float>(i - 1) : kCargoX, i < 3 ? kRoofY + 0.24f : kRoofY + 0.7f)
                  .emoji(emoji::kPackage, 0.5f)
                  .order(3);
    box.hitBox().body(true, false).apply(toolkit::notThis());
    box.rigidBody()->setConstraints(FreezePositionZ | FreezeRotationX | FreezeRotationY);
    parts[static_cast<std::size_t>(i + 1)] = box.rigidBody();
  }
  // The tap target, over the whole load, up only while the engine is off.
  Obj target = root.child("VehicleTarget").at(kTruckX, (kRoadY + kRoofY + 0.95f) * 0.5f, -0.5f);
  target.box(kTruckSize, kRoofY + 0.95f - kRoadY, 0.2f).inactive();

  // The blast: a flash, and the parts thrown about.
  Obj blast = root.child("Blast").at(kTruckX, kTruckY + 0.3f, -0.6f);
  blast.child("Flash").emoji(emoji::kCollision, 3.2f).order(10).inactive();
  auto boom = std::make_shared<AnimationClip>("Boom");
  boom->active(Curve::step({{0, 1}, {0.9f, 0}}), "Flash");
  boom->uniformScale(Curve::smooth({{0, 0.3f}, {0.25f, 1.2f}, {0.9f, 1.0f}}), "Flash");
  Engine* engine = &e;
  const Vec3 centre{kTruckX, kTruckY - 0.6f, 0};
  boom->event(0.02f, [engine, centre] { toolkit::blast(*engine, centre, 9, 4, 1); });
  blast.clip(boom);

  // The switch label.
  Obj sign = root.child("EngineSign").at(-1.6f, 1.8f);
  sign.child("Edge").at(0, -0.05f, 0.02f).rect(2.0f, 1.1f, kPlateEdge).order(1);
  sign.child("Plate").at(0, -0.05f, 0.01f).rect(1.85f, 0.95f, kPlate).order(2);
  sign.child("Caption").at(0, 0.62f, 0).text("ENGINE", 0.26f, palette::kInkSoft).order(3);
  Obj onOff = root.child("OnOff").at(-1.6f, 1.75f).text("ON", 0.6f, kOn).order(4);
  onOff.wordBox(0.2f);

  vehicle.sound();
  root.sound().with<Level7ScriptPart2>([&](Level7ScriptPart2& s) {
    s.buttonGO = target;
    s.rb = parts;
    s.audioSource = Ref(vehicle.audio());
    s.audioSource2 = Ref(root.audio());
    s.clip = clips({"click", "pop", "blast"});
    s.onOffText = Ref<Component>(onOff.textRenderer());
    s.redColor = kOn;
    s.greenColor = kOff;
    s.bombAnim = vehicle.player();
    s.bombAnim2 = blast.player();
    s.checkmarkGO = mark;
  });
  // The engine's chug: a knock over and over while it runs.
  if (AudioSource* chug = vehicle.audio()) {
    chug->setClip(clips({"thud"}).front());
    chug->setLoop(true);
    chug->setVolume(0.25f);
  }
  Ref<Level7ScriptPart2> script(root.get<Level7ScriptPart2>());
  onOff.onTap([script] {
    if (Level7ScriptPart2* s = script.get()) s->ChangeAnim();
  });
  target.onTap([script] {
    if (Level7ScriptPart2* s = script.get()) s->Detonate();
  });
  return root;
}

}  // namespace outwit::content::levels
