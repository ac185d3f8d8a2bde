// Level 94: a ball stuck at the top of a tall glass tube, labelled "Stuck!". Tapping the ball or
// the tube only rattles it; turning the phone upside down (Level84Script) makes the label read
// "Must go down!", and the ball drops to the bottom of the tube.
#include <memory>

#include "levels/device_motion/device_motion.h"
#include "levels/registry.h"
#include "platform/anim/clip.h"
#include "platform/physics/rigid_body.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/not_this.h"

namespace outwit::content::levels {

namespace {
const Color kBack = Color::rgb(238, 232, 250);
const Color kGlass = Color::rgb(190, 222, 240);
const Color kGlassEdge = Color::rgb(120, 160, 190);
const Color kStand = Color::rgb(110, 118, 136);
const Color kLabel = Color::rgb(176, 30, 38);

constexpr float kTubeX = 0.4f;
constexpr float kTubeTop = 2.7f;
constexpr float kTubeBottom = -2.3f;

// The ball's jiggle while it is stuck.
std::shared_ptr<AnimationClip> jiggle() {
  auto c = std::make_shared<AnimationClip>("StuckJiggle", WrapMode::Loop);
  c->localEuler(Axis::Z, Curve::smooth({{0, -6}, {0.35f, 6}, {0.7f, -6}}), "Picture");
  return c;
}

// The label's pop when its words change.
std::shared_ptr<AnimationClip> pop() {
  auto c = std::make_shared<AnimationClip>("LabelPop");
  c->uniformScale(Curve::smooth({{0, 1}, {0.15f, 1.35f}, {0.35f, 1}}));
  return c;
}
}  // namespace

GameObject* level094(Engine& e) {
  Obj root = levelRoot(e, 94);
  prompt(root, "Get the ball to the bottom!");
  Obj mark = checkmark(root, -1.9f, -1.4f);

  root.child("Backdrop").at(0, 0.35f, 0.5f).rect(6.6f, 6.6f, kBack).order(-3);
  // The tube on its stand: the glass, its rim and its foot.
  Obj tube = root.child("Tube").at(kTubeX, 0, 0.1f);
  tube.child("GlassEdge").rect(1.35f, kTubeTop - kTubeBottom + 0.2f, kGlassEdge).order(-2);
  tube.child("Glass").at(0, 0, -0.01f).rect(1.15f, kTubeTop - kTubeBottom, kGlass).order(-1);
  tube.child("Foot").at(0, kTubeBottom - 0.35f, -0.02f).rect(2.2f, 0.45f, kStand).order(0);
  tube.hitBox().apply(toolkit::notThis());
  // The tube's bottom: the ball comes to rest on it.
  root.child("TubeBottom").at(kTubeX, kTubeBottom - 0.1f, 0.3f).box(1.2f, 0.2f, 1.0f);

  // The ball, wedged at the top; it jiggles in place.
  Obj ball = root.child("Ball").at(kTubeX, kTubeTop - 0.55f);
  ball.child("Picture").emoji(emoji::kSoccerBall, 0.95f).order(3);
  ball.hitSphere().body(true, false).clip(jiggle()).apply(toolkit::notThis());
  ball.rigidBody()->setConstraints(FreezeRotation | FreezePositionZ | FreezePositionX);
  ball.get<AnimationPlayer>()->setPlayOnEnable(true);
  // The label beside the tube.
  Obj label = root.child("Label").at(-1.75f, 0.6f);
  Obj words = label.child("Words").text("Stuck!", 0.5f, kLabel).order(3);
  label.clip(pop());

  root.with<Level84Script>([&](Level84Script& s) {
    s.txt = Ref<Component>(words.textRenderer());
    s.anim = label.player();
    s.anim2 = Ref(ball.get<AnimationPlayer>());
    s.rb = ball.rigidBody();
    s.checkmarkGO = mark;
  });
  return root;
}

}  // namespace outwit::content::levels
