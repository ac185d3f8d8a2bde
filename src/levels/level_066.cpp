// Level 66: a sign hanging upside down below its hook, its words unreadable. Tapping the sign
// only rattles it; turning the phone upside down to read it (Level84ScriptPart3) makes the sign
// flip the right way round and hop back onto its hook, whose zone (CheckSuccess) solves it.
#include <memory>

#include "levels/device_motion/device_motion.h"
#include "levels/registry.h"
#include "platform/anim/clip.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/not_this.h"
#include "toolkit/success_checks.h"

namespace outwit::content::levels {

namespace {
const Color kWall = Color::rgb(250, 236, 214);
const Color kBrickLine = Color::rgb(232, 212, 184);
const Color kBoard = Color::rgb(196, 140, 84);
const Color kBoardEdge = Color::rgb(150, 100, 56);
const Color kHook = Color::rgb(90, 96, 110);

constexpr float kHookY = 1.9f;
constexpr float kSignHungY = 0.9f;   // where the sign hangs on its hook, its middle
constexpr float kSignFallenY = -0.9f;  // where it hangs now, upside down on a loose string

// The flip: the sign turns the right way round and hops up onto its hook.
std::shared_ptr<AnimationClip> flipUp() {
  auto c = std::make_shared<AnimationClip>("FlipUp");
  c->localEuler(Axis::Z, Curve::smooth({{0, 180}, {0.6f, 360}}));
  c->localPosition(Axis::Y, Curve::smooth({{0, kSignFallenY}, {0.35f, kSignHungY + 0.5f}, {0.6f, kSignHungY}}));
  return c;
}
}  // namespace

GameObject* level066(Engine& e) {
  Obj root = levelRoot(e, 66);
  prompt(root, "What does the sign say?");
  Obj mark = checkmark(root, 2.0f, 2.9f);

  root.child("Wall").at(0, 0.35f, 0.5f).rect(6.6f, 6.6f, kWall).order(-3);
  for (int i = 0; i < 6; ++i) {
    root.child("BrickLine").at(0, -2.4f + 1.0f * static_cast<float>(i), 0.5f).rect(6.6f, 0.06f, kBrickLine).order(-2);
  }

  // The hook on the wall, with the sign's place round it: the sign counts as hung when it
  // reaches the hook.
  Obj hook = root.child("Hook").at(0, kHookY);
  hook.child("Nail").shape(Primitive::Sphere, {0.32f, 0.32f, 0.05f}, kHook).order(1);
  hook.child("Arm").at(0.12f, -0.12f, -0.01f).turn(-45).rect(0.08f, 0.3f, kHook).order(1);
  hook.hitZone(0.1f).with<CheckSuccess>([&](CheckSuccess& c) { c.checkmarkGO = mark; });

  // Its string, from the hook down to where the sign hangs now.
  root.child("String").at(0, (kHookY + kSignFallenY + 0.85f) * 0.5f, 0.03f)
      .rect(0.05f, kHookY - kSignFallenY - 0.85f, kHook).order(1);

  // The sign, upside down on its loose string; its words read the right way only with the
  // phone turned over.
  Obj sign = root.child("Sign").at(0, kSignFallenY).turn(180);
  sign.child("Edge").at(0, 0, 0.02f).rect(4.2f, 1.7f, kBoardEdge).order(2);
  sign.child("Board").at(0, 0, 0.01f).rect(4.0f, 1.5f, kBoard).order(3);
  sign.child("Words").text("You did it!", 0.6f, palette::kWhite).order(4);
  sign.hitBox().body(true, false).tag("Success").clip(flipUp()).apply(toolkit::notThis());

  root.with<Level84ScriptPart3>([&](Level84ScriptPart3& s) { s.anim = Ref(sign.get<AnimationPlayer>()); });
  return root;
}

}  // namespace outwit::content::levels
