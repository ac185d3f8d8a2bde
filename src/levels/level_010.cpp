// Level 10: a snowman in the snow under a pale winter sun. Tapping him gives him a little spin,
// tapping the sun does nothing; holding him down spins him faster and faster (Level1ScriptPart4)
// until, after about four seconds of holding, he melts into a puddle. Letting go early stops him.
#include <memory>

#include "levels/hold_fingers/hold_fingers.h"
#include "levels/registry.h"
#include "platform/anim/clip.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/not_this.h"

namespace outwit::content::levels {

namespace {
const Color kSky = Color::rgb(206, 226, 246);
const Color kSnow = Color::rgb(246, 250, 255);
const Color kSnowShade = Color::rgb(220, 232, 246);
const Color kPuddle = Color::rgb(140, 190, 236);

constexpr float kGroundY = -1.9f;
constexpr float kSnowmanSize = 3.0f;
// The hold amount grows by 0.03 a physics step (about 62 a second of real time): 7.5 is about
// four seconds of holding, past the last speed stage.
constexpr float kHoldTime = 7.5f;

// The melt: he sinks into the puddle, which spreads.
std::shared_ptr<AnimationClip> melt() {
  auto c = std::make_shared<AnimationClip>("Melt");
  c->localScale(Axis::Y, Curve::smooth({{0, 1}, {1.5f, 0.08f}}), "Body");
  c->localPosition(Axis::Y, Curve::smooth({{0, 0}, {1.5f, -kSnowmanSize * 0.46f}}), "Body");
  c->active(Curve::step({{0, 1}}), "Puddle");
  c->localScale(Axis::X, Curve::smooth({{0, 0.3f}, {1.5f, 1.0f}}), "Puddle");
  return c;
}
}  // namespace

GameObject* level010(Engine& e) {
  Obj root = levelRoot(e, 10);
  prompt(root, "Melt the snowman!");
  Obj mark = checkmark(root, -1.9f, 2.5f);

  root.child("Sky").at(0, 1.2f, 0.5f).rect(6.6f, 4.6f, kSky).order(-4);
  root.child("Sun").at(2.0f, 2.5f, 0.3f).emoji(emoji::kSun, 1.1f).tint(Color::rgb(255, 255, 255, 170)).order(-3)
      .hitBox().apply(toolkit::notThis());
  root.child("SnowFar").at(0, kGroundY + 0.4f, 0.5f).rect(6.6f, 0.8f, kSnowShade).order(-3);
  root.child("Snow").at(0, kGroundY - 0.8f, 0.5f).rect(6.6f, 1.6f, kSnow).order(-2);
  root.child("TreeLeft").at(-2.4f, kGroundY + 1.0f, 0.5f).emoji(emoji::kEvergreenTree, 1.6f).order(-2);
  root.child("Flake1").at(-1.2f, 2.6f, 0.5f).emoji(emoji::kSnowflake, 0.4f).order(-2);
  root.child("Flake2").at(0.6f, 3.0f, 0.5f).emoji(emoji::kSnowflake, 0.3f).order(-2);

  // The snowman: the press area stays still while his body turns (a flat picture turned about
  // its upright axis shows its edge now and then, and a finger must still find him).
  Obj snowman = root.child("Snowman").at(0, kGroundY + kSnowmanSize * 0.5f - 0.2f);
  snowman.child("Puddle").at(0, -kSnowmanSize * 0.46f, 0.05f)
      .shape(Primitive::Sphere, {2.6f, 0.45f, 0.05f}, kPuddle).order(1).inactive();
  Obj body = snowman.child("Body");
  body.child("Picture").emoji(emoji::kSnowman, kSnowmanSize).faceCamera(false).order(2);
  snowman.hitBox().clip(melt());
  snowman.with<Level1ScriptPart4>([&](Level1ScriptPart4& s) {
    s.objectRot = body;
    s.holdTime = kHoldTime;
    s.checkmarkGO = mark;
    s.snowmanAnim = snowman.player();
  });
  Ref<Level1ScriptPart4> script(snowman.get<Level1ScriptPart4>());
  snowman.with<PressBinding>([&](PressBinding& b) {
    b.down = [script] {
      if (Level1ScriptPart4* s = script.get()) s->HoldDown();
    };
    b.up = [script] {
      if (Level1ScriptPart4* s = script.get()) s->HoldUp();
    };
  });
  return root;
}

}  // namespace outwit::content::levels
