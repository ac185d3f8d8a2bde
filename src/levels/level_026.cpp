// Level 26: a drone on its landing pad, its light red, and the line "Fly the drone!". Swiping does
// nothing while it is off: the power switch beside the pad turns it on (the light flashes white
// and turns green, Level90Script); then swiping up lifts it, and high enough it flies away.
#include <memory>

#include "levels/camera_lifts/camera_lifts.h"
#include "levels/registry.h"
#include "platform/anim/clip.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/flags.h"
#include "shared/palette.h"
#include "shared/refs.h"

namespace outwit::content::levels {

namespace {
const Color kSky = Color::rgb(200, 232, 250);
const Color kGrass = Color::rgb(134, 200, 96);
const Color kPad = Color::rgb(90, 96, 110);
const Color kPadMark = Color::rgb(250, 250, 250);
const Color kBody = Color::rgb(60, 66, 80);
const Color kRotor = Color::rgb(150, 160, 176, 200);
const Color kSwitch = Color::rgb(240, 240, 244);
const Color kSwitchEdge = Color::rgb(120, 126, 140);
const Color kRed = Color::rgb(230, 50, 50);
const Color kGreen = Color::rgb(60, 210, 90);
constexpr float kPadY = 0.5f;

// Off it goes: up and away to the right, tilted into the wind.
std::shared_ptr<const AnimationClip> flyAwayClip() {
  auto c = std::make_shared<AnimationClip>("DroneFlyAway");
  c->localPositionOffset(Axis::Y, Curve::smooth({{0, 0}, {1.2f, 3.5f}}));
  c->localPositionOffset(Axis::X, Curve::smooth({{0, 0}, {1.2f, 2.8f}}));
  c->localEuler(Axis::Z, Curve::smooth({{0, 0}, {0.3f, -14}, {1.2f, -14}}));
  c->active(Curve::step({{0, 1}, {1.2f, 0}}));
  return c;
}
}  // namespace

GameObject* level026(Engine& e) {
  Obj root = levelRoot(e, 26);
  prompt(root, "Fly the drone!");
  Obj mark = checkmark(root, -1.9f, 2.5f, 1.1f);

  root.child("Sky").at(0, 1.3f, 0.5f).rect(7.0f, 4.6f, kSky).order(-3);
  root.child("Grass").at(0, -2.2f, 0.5f).rect(7.0f, 3.0f, kGrass).order(-3);
  root.child("Cloud").at(1.8f, 2.6f, 0.5f).emoji(emoji::kCloudPlain, 1.1f).order(-2);
  root.child("Tree").at(-2.5f, -0.3f, 0.4f).emoji(emoji::kDeciduousTree, 1.6f).order(-2);
  Obj pad = root.child("Pad").at(0, kPadY - 0.85f, 0.45f).rect(3.0f, 0.5f, kPad).order(-2);
  pad.child("H").at(0, 0, -0.01f).text("H", 0.4f, kPadMark).order(-1);
  root.child("PadLeg").at(0, kPadY - 1.6f, 0.46f).rect(0.4f, 1.1f, kPad).order(-2);

  // The drone: body, arms and rotors, and its status light.
  Obj drone = root.child("Drone").at(0, kPadY, 0);
  drone.child("Body").at(0, -0.2f, 0.05f).rect(1.3f, 0.42f, kBody).order(2);
  drone.child("Arms").at(0, -0.05f, 0.06f).rect(2.6f, 0.12f, kBody).order(1);
  drone.child("RotorL").at(-1.2f, 0.08f, 0.04f).rect(1.0f, 0.08f, kRotor).order(3);
  drone.child("RotorR").at(1.2f, 0.08f, 0.04f).rect(1.0f, 0.08f, kRotor).order(3);
  drone.child("MastL").at(-1.2f, 0.0f, 0.05f).rect(0.08f, 0.16f, kBody).order(2);
  drone.child("MastR").at(1.2f, 0.0f, 0.05f).rect(0.08f, 0.16f, kBody).order(2);
  drone.child("LegL").at(-0.45f, -0.55f, 0.06f).rect(0.08f, 0.3f, kBody).order(1);
  drone.child("LegR").at(0.45f, -0.55f, 0.06f).rect(0.08f, 0.3f, kBody).order(1);
  auto light = material(kRed);
  drone.child("Light").at(0, -0.2f, 0).shape(Primitive::Sphere, {0.26f, 0.26f, 0.05f}, light).order(4);
  drone.clip(flyAwayClip());

  // The power switch on its post beside the pad.
  Obj post = root.child("SwitchPost").at(2.1f, -1.9f, 0.3f).rect(0.16f, 1.2f, kSwitchEdge).order(-1);
  Obj sw = root.child("PowerSwitch").at(2.1f, -1.1f, 0).rect(1.1f, 0.8f, kSwitch).order(2);
  sw.child("Edge").at(0, 0, 0.02f).rect(1.2f, 0.9f, kSwitchEdge).order(1);
  sw.child("Label").at(0, 0, -0.02f).text("POWER", 0.24f, palette::kInk).order(3);
  sw.hitBox().clip(pressClip("SwitchPress", kSwitch, palette::kStarSlot));
  (void)post;

  auto& s = root.add<Level90Script>();
  root.sound();
  s.parentTrans = drone;
  s.colorMat = light;
  s.redColor = kRed;
  s.whiteColor = palette::kWhite;
  s.greenColor = kGreen;
  s.droneAnim = drone.player();
  s.audioSource = root.audio();
  s.clip = clips({"whoosh", "click"});
  s.checkmarkGO = mark;
  sw.onTap([sp = &s, press = Ref(sw.player())] {
    if (levelInputBlocked()) return;
    refs::play(press.get());
    sp->ChangeColor();
  });
  return root;
}

}  // namespace outwit::content::levels
