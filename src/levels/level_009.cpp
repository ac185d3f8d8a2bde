// Level 9: a cow outside its pen. Tapping the cow does nothing; it has to be dragged over the
// fence into the pen.
#include "levels/registry.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/drag.h"
#include "toolkit/success_checks.h"

namespace outwit::content::levels {

namespace {
const Color kGrass = Color::rgb(126, 200, 80);
const Color kGrassDark = Color::rgb(98, 170, 62);
const Color kWood = Color::rgb(160, 102, 56);
const Color kSky = Color::rgb(206, 236, 252);
}  // namespace

GameObject* level009(Engine& e) {
  Obj root = levelRoot(e, 9);
  prompt(root, "Get the cow back in!");
  Obj mark = checkmark(root, 1.75f, 1.1f);

  // The backdrop, back to front.
  root.child("Sky").at(0, 1.3f, 0.5f).rect(7.0f, 4.0f, kSky).order(-3);
  root.child("Sun").at(-2.2f, 2.4f, 0.5f).emoji(emoji::kSun, 1.0f).order(-2);
  root.child("Cloud").at(0.6f, 2.5f, 0.5f).emoji(emoji::kCloud, 1.1f).order(-2);
  root.child("Hills").at(0, -0.7f, 0.5f).rect(7.0f, 1.0f, kGrassDark).order(-2);
  // The field: the cow stands on it, and falls back onto it when let go.
  root.child("Field").at(0, -2.3f, 0.5f).rect(7.0f, 2.4f, kGrass).order(-1).box({7.0f, 0.4f, 2}, {0, 1.0f, -0.5f});

  // The pen on the right: posts and rails with the barn behind; the zone is the pen as drawn.
  Obj pen = root.child("Pen").at(1.75f, -0.85f);
  Obj fence = pen.child("Fence");
  fence.child("Barn").at(0.3f, 0.7f, 0.4f).emoji(emoji::kHut, 1.5f);
  for (int i = 0; i < 5; ++i) {
    fence.child("Post").at(-1.3f + 0.65f * static_cast<float>(i), 0, 0.1f).rect(0.14f, 0.95f, kWood).order(3);
  }
  fence.child("RailTop").at(0, 0.2f, 0.1f).rect(2.8f, 0.12f, kWood).order(3);
  fence.child("RailLow").at(0, -0.2f, 0.1f).rect(2.8f, 0.12f, kWood).order(3);
  fence.hitZone();
  fence.sound().with<CheckSuccess>([&](CheckSuccess& c) {
    c.checkmarkGO = mark;
    c.playSound = true;
    c.audioSource = Ref(fence.audio());
    c.clip = clips({"chime"});
    c.moveTowardsOBJ = true;  // the cow walks to the middle of the pen
    c.target = fence;
    c.speed = 3.0f;
  });

  // The cow, outside on the left, on the field.
  Obj cow = root.child("Cow").at(-1.7f, -0.55f).emoji(emoji::kCow, 1.3f).order(2);
  cow.hitBox().tag("Success").apply(toolkit::draggable());
  cow.rigidBody()->setConstraints(FreezeRotation | FreezePositionZ);
  fence.get<CheckSuccess>()->moveTrans = cow;
  return root;
}

}  // namespace outwit::content::levels
