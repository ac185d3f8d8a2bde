// Level 52: a king fast asleep in his bedroom, and nothing in the room loud enough to wake him.
// The gong hangs in the hall beyond the right edge: a swipe left slides the palace sideways
// (Level46ScriptPart2), nearer things passing faster than the far wall, until the gong is in
// view; a tap on it booms, the gong swings and the king wakes with a start. Shaking the king only
// makes him snore on.
#include <memory>
#include <string>

#include "levels/registry.h"
#include "levels/swipe_scrolls/scene.h"
#include "levels/swipe_scrolls/swipe_scrolls.h"
#include "platform/anim/clip.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/not_this.h"

namespace outwit::content::levels {

namespace {

const Color kWall = Color::rgb(120, 86, 150);
const Color kWallFar = Color::rgb(96, 68, 124);
const Color kFloor = Color::rgb(150, 98, 70);
const Color kCarpet = Color::rgb(190, 40, 60);
const Color kGold = Color::rgb(232, 184, 60);
const Color kGoldDark = Color::rgb(170, 120, 30);
const Color kWood = Color::rgb(110, 70, 40);
const Color kPillar = Color::rgb(226, 214, 196);
const Color kSnore = Color::rgb(240, 240, 250);

constexpr float kFloorY = -2.6f;
// The gong stands in the hall to the right, out of the first view.
constexpr float kGongX = 5.6f;

// The gong hit: the disc swings on its cords and the king wakes up.
std::shared_ptr<AnimationClip> gongClip() {
  auto c = std::make_shared<AnimationClip>("GongShake");
  c->localEuler(Axis::Z, Curve::smooth({{0, 0}, {0.1f, 9}, {0.3f, -7}, {0.5f, 5}, {0.7f, -3}, {0.9f, 1}, {1.1f, 0}}),
                "Gong/Disc");
  c->uniformScaleOffset(Curve::smooth({{0, 1}, {0.08f, 1.06f}, {0.3f, 1}}), "Gong/Disc");
  c->active(Curve::constant(0), "Bed/KingAsleep");
  c->active(Curve::constant(0), "Bed/Snore");
  c->active(Curve::constant(1), "Bed/KingAwake");
  c->active(Curve::constant(1), "Gong/Boom");
  return c;
}

}  // namespace

GameObject* level052(Engine& e) {
  Obj root = levelRoot(e, 52);
  swipe::promptOnBand(root, "Wake up the king!");
  Obj mark = checkmark(root, 0, 2.2f, 1.2f).order(swipe::kMarkOrder);

  // The palace, slid sideways by the swipe: the far wall, the floor, the bedroom and the hall.
  Obj palace = root.child("Palace");
  palace.child("Wall").at(4, 1.0f, 4).rect(30, 9, kWall).order(-10);
  palace.child("Alcove").at(kGongX, 0.6f, 3.95f).rect(3.6f, 5.4f, kWallFar).order(-9);
  palace.child("Floor").at(4, kFloorY, 0.5f).euler({90, 0, 0}).rect(30, 7, kFloor).order(-9);
  palace.child("Carpet").at(-0.3f, kFloorY + 0.01f, 0.6f).euler({90, 0, 0}).rect(4.4f, 4.0f, kCarpet).order(-8);
  palace.child("Window").at(-2.4f, 1.4f, 3.9f).emoji(emoji::kFramedPicture, 1.3f).order(-8);
  palace.child("Clock").at(2.2f, 1.6f, 3.9f).emoji(emoji::kMantelpieceClock, 0.9f).order(-8);
  // Pillars in front, nearest the viewer: they pass fastest.
  for (int i = 0; i < 4; ++i) {
    const float x = -3.2f + 3.6f * static_cast<float>(i);
    palace.child("Pillar" + std::to_string(i + 1)).at(x, 0.4f, -2.0f).rect(0.45f, 7.2f, kPillar).order(-2);
  }

  // The king, fast asleep.
  Obj bed = palace.child("Bed").at(-0.3f, kFloorY + 1.0f, 1.0f);
  bed.child("Frame").emoji(emoji::kBed, 3.6f).order(-6);
  bed.child("KingAsleep").at(-0.95f, 0.65f, -0.1f).emoji(emoji::kSleepingFace, 1.1f).order(-5);
  bed.child("KingAwake").at(-0.95f, 0.9f, -0.1f).emoji(emoji::kDizzyFace, 1.1f).order(-5).inactive();
  bed.child("Crown").at(-0.95f, 1.45f, -0.15f).emoji(emoji::kCrown, 0.7f).order(-4);
  bed.child("Snore").at(0.3f, 1.6f, -0.1f).text("Zzz", 0.42f, kSnore).outline(0.06f, kWood).order(-4);
  bed.hitBox().apply(toolkit::notThis());

  // The gong in its frame, in the hall.
  Obj gong = palace.child("Gong").at(kGongX, 0.2f, 2.0f);
  gong.child("PostLeft").at(-1.25f, -0.6f).rect(0.22f, 4.0f, kWood).order(-7);
  gong.child("PostRight").at(1.25f, -0.6f).rect(0.22f, 4.0f, kWood).order(-7);
  gong.child("Beam").at(0, 1.45f).rect(2.9f, 0.26f, kWood).order(-7);
  gong.child("CordLeft").at(-0.45f, 1.1f, 0.01f).rect(0.05f, 0.7f, kGoldDark).order(-7);
  gong.child("CordRight").at(0.45f, 1.1f, 0.01f).rect(0.05f, 0.7f, kGoldDark).order(-7);
  Obj disc = gong.child("Disc").at(0, -0.1f, -0.02f);
  disc.shape(Primitive::Sphere, {1.9f, 1.9f, 0.05f}, kGoldDark).order(-6);
  disc.child("Face").at(0, 0, -0.03f).shape(Primitive::Sphere, {1.6f, 1.6f, 0.05f}, kGold).order(-6);
  disc.child("Boss").at(0, 0, -0.06f).shape(Primitive::Sphere, {0.5f, 0.5f, 0.05f}, kGoldDark).order(-6);
  gong.child("Boom").at(0, 1.9f, -0.1f).text("BONG!", 0.5f, kGold).outline(0.08f, kWood).order(-3).inactive();
  disc.hitBox();
  palace.clip(gongClip());

  Level46ScriptPart2* script = nullptr;
  root.sound().with<Level46ScriptPart2>([&](Level46ScriptPart2& s) {
    s.EZPOOL = palace;
    s.shakeAnim = Ref(palace.player());
    s.checkmarkGO = mark;
    s.audioSource = Ref(root.audio());
    s.clip = clips({"blast"});
    script = &s;
  });
  disc.onTap([script] { script->GongHit(); });
  return root;
}

}  // namespace outwit::content::levels
