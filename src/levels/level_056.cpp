// Level 56: a little room drawn upside down, with a man standing on his head on its ceiling.
// Tapping him only makes him wobble; turning the phone upside down (Level81Script) puts the room,
// and him, the right way up, and that solves it.
#include "levels/device_motion/device_motion.h"
#include "levels/registry.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/not_this.h"

namespace outwit::content::levels {

namespace {
const Color kWallpaper = Color::rgb(204, 226, 246);
const Color kFloorboards = Color::rgb(176, 128, 86);
const Color kSkirting = Color::rgb(140, 96, 60);
const Color kFrame = Color::rgb(120, 84, 52);
}  // namespace

GameObject* level056(Engine& e) {
  Obj root = levelRoot(e, 56);
  prompt(root, "Help him stand up!");
  Obj mark = checkmark(root, -1.9f, 2.3f);

  // The room, turned over: the floor is at the top of the picture, the lamp stands up from the
  // bottom, the picture on the wall hangs the wrong way.
  root.child("Wall").at(0, 0.35f, 0.5f).rect(6.6f, 6.3f, kWallpaper).order(-3);
  root.child("Floor").at(0, 2.9f, 0.5f).rect(6.6f, 0.9f, kFloorboards).order(-2);
  root.child("Skirting").at(0, 2.4f, 0.5f).rect(6.6f, 0.14f, kSkirting).order(-1);
  root.child("Window").at(1.8f, -0.6f, 0.5f).rect(1.5f, 1.3f, palette::kWhite).order(-1);
  root.child("WindowFrame").at(1.8f, -0.6f, 0.5f).rect(1.7f, 1.5f, kFrame).order(-2);
  root.child("Sun").at(1.8f, -0.75f, 0.45f).emoji(emoji::kSun, 0.7f).order(0);
  root.child("Plant").at(-2.2f, 1.75f, 0.45f).turn(180).emoji(emoji::kPottedPlant, 1.2f).faceCamera(false).order(0);
  // The lamp hangs from the ceiling, which is now at the bottom.
  root.child("Cord").at(-1.6f, -2.55f, 0.45f).rect(0.05f, 0.5f, palette::kInk).order(-1);
  root.child("Lamp").at(-1.6f, -2.05f, 0.45f).emoji(emoji::kLightBulb, 0.8f).order(0);
  root.child("Picture").at(-1.4f, -0.2f, 0.45f).turn(180).emoji(emoji::kFramedPicture, 1.1f).faceCamera(false).order(0);

  // The man, upside down on the "floor" above.
  root.child("Man").at(0.3f, 1.25f).turn(180).emoji(emoji::kStandingPerson, 2.2f).faceCamera(false).order(2)
      .hitBox().apply(toolkit::notThis());

  root.with<Level81Script>([&](Level81Script& s) { s.checkmarkGO = mark; });
  return root;
}

}  // namespace outwit::content::levels
