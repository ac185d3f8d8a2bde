// Level 29: a red ball by a spinning saw, and a switch. Red balls cannot be moved: one press of
// the switch turns the ball blue, and the blue ball can be dragged into the saw, which cuts it.
#include "levels/drag_gates/drag_gates.h"
#include "levels/registry.h"
#include "platform/physics/colliders.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/drag.h"
#include "toolkit/forces.h"
#include "toolkit/success_checks.h"
#include "toolkit/triggers.h"

namespace outwit::content::levels {

namespace {
const Color kWall = Color::rgb(232, 236, 244);
const Color kFloor = Color::rgb(150, 160, 178);
const Color kSteel = Color::rgb(120, 128, 142);
const Color kRed = Color::rgb(235, 64, 52);
const Color kBlue = Color::rgb(40, 120, 245);
}  // namespace

GameObject* level029(Engine& e) {
  Obj root = levelRoot(e, 29);
  prompt(root, "Cut the ball in half!");
  Obj mark = checkmark(root, 1.9f, 2.4f);

  root.child("Wall").at(0, 0.85f, 0.5f).rect(7.0f, 4.9f, kWall).order(-3);
  root.child("Floor").at(0, -2.55f, 0.5f).rect(7.0f, 1.9f, kFloor).order(-2).box({7.0f, 0.4f, 3}, {0, 0.75f, -0.5f});

  // The saw on its stand: the blade spins; its zone, the blade as drawn, takes only a blue ball.
  Obj stand = root.child("SawStand").at(1.7f, 0.9f);
  stand.child("Stand").at(0, -1.25f, 0.2f).rect(0.3f, 2.4f, kSteel).order(-1);
  stand.child("Base").at(0, -2.35f, 0.2f).rect(1.4f, 0.25f, kSteel).order(-1);
  Obj saw = root.child("Saw").at(1.7f, 0.9f);
  Obj blade = saw.child("Blade").emoji(emoji::kGear, 1.9f).faceCamera(false).anim("ImageRotate001", true);
  // The teeth: what touches the ball as a hazard, harmless until the blade has spun up.
  Obj teeth = blade.child("Teeth").box(1.5f, 1.5f, 0.6f).trigger().tag("Saw");
  teeth.get<BoxCollider>()->setEnabled(false);
  blade.with<EnableSaw>([&](EnableSaw& s) { s.boxCol = Ref(teeth.get<BoxCollider>()); });
  Obj cut = saw.child("CutSparks").at(0, 0, -0.4f).particles(ParticleSystem::Preset::Sparks);
  cut.particleSystem()->sortingOrder = 8;
  saw.hitZone().sound().with<CheckSuccessLv3>([&](CheckSuccessLv3& c) {
    c.checkmarkGO = mark;
    c.audioSource = Ref(saw.audio());
    c.clip = clips({"thud", "whoosh", "blast", "pop", "click"});
  });

  // The ball on a little post, and its halves, hidden inside it until the cut.
  root.child("Post").at(-1.6f, -1.15f, 0.2f).rect(0.25f, 0.9f, kSteel).order(-1);
  auto ballMat = material(kRed, false);
  Obj ball = root.child("Ball").at(-1.6f, -0.2f).shape(Primitive::Sphere, {1, 1, 1}, ballMat).tag("Success");
  ball.sphere(0.5f).body(true, false).add<DragObjectLv3>();
  ball.with<OBJTrigger>([](OBJTrigger&) {});  // the blade's touch is noted as a hazard
  Obj halves = ball.child("Halves").inactive();
  for (int side = 0; side < 2; ++side) {
    const float s = side == 0 ? -1.0f : 1.0f;
    Obj half = halves.child(side == 0 ? "HalfLeft" : "HalfRight").at(0.3f * s, 0).turn(-12 * s)
                   .shape(Primitive::Sphere, {0.5f, 1, 1}, ballMat).box(0.45f, 0.9f, 0.9f).body(false, true);
    half.rigidBody()->setConstraints(FreezePositionZ);
  }

  // The switch: a big button on its box, with the press clip squashing the button. The whole
  // switch as drawn, box and button, takes the tap.
  auto buttonMat = material(kRed, false);
  root.child("SwitchLabel").at(-1.6f, 2.45f).text("SWITCH", 0.32f, palette::kInkSoft);
  Obj toggle = root.child("Switch").at(-1.6f, 1.6f);
  toggle.child("SwitchBox").at(0, 0, 0.2f).rect(1.8f, 1.05f, palette::kInk).order(-1);
  Obj button = toggle.child("SwitchButton").at(0, 0, -0.1f).shape(Primitive::Box, {1.2f, 0.62f, 0.3f}, buttonMat);
  button.clip(pressClip("SwitchPress", kRed, palette::kWhite));
  toggle.hitBox();
  button.sound().with<Level3Script>([&](Level3Script& s) {
    s.audioSource = Ref(button.audio());
    s.clip = clips({"click"});
    s.buttonAnim = button.player();
    s.mat = buttonMat;
    s.ballMat = ballMat;
    s.redColor = kRed;
    s.blueColor = kBlue;
    s.mainGO = ball;
    s.splitGO = halves;
    s.thisCol = Ref(ball.get<SphereCollider>());
  });
  Level3Script* script = button.get<Level3Script>();
  Ref<Level3Script> scriptRef(script);
  toggle.onTap([scriptRef] {
    if (Level3Script* s = scriptRef.get()) s->ClickButton();
  });
  return root;
}

}  // namespace outwit::content::levels
