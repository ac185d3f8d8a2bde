// Level 91: cars wait at a crossing, but the traffic light hangs the wrong way round: the street
// sees only the dark back of its head. A sideways swipe turns the light on its pole
// (Level72Script); once its lamps face the street (TriggerLv72 finds the head in place), a tap
// on each lamp switches it green, and the third lets the cars go. Tapping the head while it faces
// away, or a lamp before the head is in place, only gets a buzz.
#include <memory>
#include <string>

#include "levels/registry.h"
#include "levels/swipe_scrolls/scene.h"
#include "levels/swipe_scrolls/swipe_scrolls.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/material.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/flags.h"
#include "shared/palette.h"
#include "toolkit/not_this.h"
#include "toolkit/triggers.h"

namespace outwit::content::levels {

namespace {

const Color kSky = Color::rgb(176, 214, 240);
const Color kFacade = Color::rgb(214, 176, 140);
const Color kWindow = Color::rgb(92, 120, 160);
const Color kRoad = Color::rgb(96, 98, 110);
const Color kPavement = Color::rgb(190, 186, 178);
const Color kStripe = Color::rgb(242, 242, 238);
const Color kPole = Color::rgb(70, 74, 82);
const Color kHead = Color::rgb(44, 46, 52);

constexpr float kGroundY = -2.6f;
// The light turns about its pole; the head hangs on a short arm beside it, lamps to the back.
constexpr float kPoleX = 0.5f;
constexpr float kArm = 0.8f;
// Where the pole goes out of view behind the bottom bar.
constexpr float kPoleFootY = -1.7f;
constexpr float kHeadY = 1.4f;
constexpr float kHeadHalfDepth = 0.3f;
constexpr float kLampYs[3] = {0.7f, 0.0f, -0.7f};

}  // namespace

GameObject* level091(Engine& e) {
  Obj root = levelRoot(e, 91);
  swipe::promptOnBand(root, "Let the cars go!");
  Obj mark = checkmark(root, -2.0f, 2.7f, 1.0f).order(swipe::kMarkOrder);

  // The street: the houses across it, the road and the waiting cars.
  root.child("Sky").at(0, 4, 8).rect(30, 12, kSky).order(-12);
  Obj houses = root.child("Houses").at(0, 0.2f, 5);
  houses.rect(16, 8.4f, kFacade).order(-11);
  // The windows; the one the head covers once it is turned the right way is the light's place.
  Obj place = houses;
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 5; ++col) {
      const float x = -4.45f + 2.0f * static_cast<float>(col), y = -0.3f + 2.2f * static_cast<float>(row);
      Obj w = houses.child("Window" + std::to_string(row * 5 + col + 1)).at(x, y, -0.01f).rect(1.1f, 1.5f, kWindow).order(-10);
      if (row == 1 && col == 2) place = w;
    }
  }
  root.child("Road").at(0, kGroundY, 1).euler({90, 0, 0}).rect(30, 9, kRoad).order(-9);
  root.child("Pavement").at(0, kGroundY + 0.01f, 4.4f).euler({90, 0, 0}).rect(30, 1.6f, kPavement).order(-9);
  for (int i = 0; i < 6; ++i) {
    root.child("Stripe" + std::to_string(i + 1))
        .at(-2.5f + 1.0f * static_cast<float>(i), kGroundY + 0.02f, 2.0f)
        .euler({90, 0, 0})
        .rect(0.5f, 2.4f, kStripe)
        .order(-8);
  }
  root.child("CarLeft").at(-1.9f, kGroundY + 0.55f, -1.2f).emoji(emoji::kCar, 1.3f).order(-2);
  root.child("CarRight").at(-0.3f, kGroundY + 0.55f, -0.6f).emoji(emoji::kTaxi, 1.3f).order(-2);

  // The traffic light, turned by the swipe about its pole.
  Obj light = root.child("TrafficLight").at(kPoleX, 0, 0.0f);
  light.child("Pole").at(0, (kPoleFootY + kHeadY + 1.0f) * 0.5f, 0)
      .shape(Primitive::Cylinder, {0.22f, kHeadY + 1.0f - kPoleFootY, 0.22f}, material(kPole, false))
      .order(-4);
  light.child("Arm").at(kArm * 0.5f, kHeadY + 1.0f, 0).shape(Primitive::Box, {kArm, 0.16f, 0.16f}, material(kPole, false)).order(-4);
  Obj head = light.child("Head").at(kArm, kHeadY, 0);
  head.shape(Primitive::Box, {0.95f, 2.3f, 2 * kHeadHalfDepth}, material(kHead, false)).order(-4);
  // The lamps, on the side that faces away at the start.
  std::shared_ptr<Material> lampMats[3];
  Obj lamps[3] = {head.child("Lamp1"), head.child("Lamp2"), head.child("Lamp3")};
  for (int i = 0; i < 3; ++i) {
    lampMats[i] = material(Color::rgb(220, 50, 40));
    lamps[i].at(0, kLampYs[i], kHeadHalfDepth + 0.04f).shape(Primitive::Sphere, {0.6f, 0.6f, 0.12f}, lampMats[i]).order(-4);
  }
  // The head is the thing that has to come to its place: a thin box round it at its middle, on a
  // body that follows the turn. A tap on it (its dark back, or its sides) only buzzes.
  head.hitZone().tag("Success").body(true, false).apply(toolkit::notThis());
  for (Obj& lamp : lamps) lamp.hitSphere();

  // The light's place: the window behind where the head shows once its lamps face the street.
  place.hitZone().add<TriggerLv72>();

  Level72Script* script = nullptr;
  root.sound().with<Level72Script>([&](Level72Script& s) {
    s.EZPOOL = light;
    s.greenLightMat01 = lampMats[0];
    s.greenLightMat02 = lampMats[1];
    s.greenLightMat03 = lampMats[2];
    s.checkmarkGO = mark;
    s.audioSource = Ref(root.audio());
    s.clip = clips({"pop", "success"});
    script = &s;
  });
  const Ref<NotThis> buzz = Ref(head.get<NotThis>());
  auto lampTap = [script, buzz](void (Level72Script::*press)()) {
    return [script, buzz, press] {
      if (levelInputBlocked()) return;
      if (!Level72Script::isSet) {
        // Not facing the street yet: the lamp cannot be switched.
        if (NotThis* n = buzz.get()) n->answer(true);
        return;
      }
      (script->*press)();
    };
  };
  lamps[0].onTap(lampTap(&Level72Script::TrafficLightPress1));
  lamps[1].onTap(lampTap(&Level72Script::TrafficLightPress2));
  lamps[2].onTap(lampTap(&Level72Script::TrafficLightPress3));
  return root;
}

}  // namespace outwit::content::levels
