// Level 84: a gallery, and in front of its back wall a free-standing wall that shows only its
// bare back. A sideways swipe turns the first wall round on its stand (Level49ScriptPart3) until
// its painting faces the room; then it locks into the gallery (TriggerLv49) and the swipe slides
// the gallery: a swipe down steps back until the wall art on either side comes into view.
// Tapping the bare back only knocks on it.
#include <string>

#include "levels/registry.h"
#include "levels/swipe_scrolls/scene.h"
#include "levels/swipe_scrolls/swipe_scrolls.h"
#include "platform/physics/rigid_body.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/not_this.h"
#include "toolkit/triggers.h"

namespace outwit::content::levels {

namespace {

const Color kWall = Color::rgb(238, 232, 220);
const Color kFloor = Color::rgb(176, 138, 100);
const Color kPanel = Color::rgb(226, 220, 208);
const Color kStand = Color::rgb(96, 90, 84);
const Color kGold = Color::rgb(206, 164, 64);
const Color kCanvas = Color::rgb(120, 170, 220);
const Color kPlaque = Color::rgb(180, 172, 160);
const Color kRope = Color::rgb(170, 40, 50);

constexpr float kFloorY = -2.5f;
// The gallery (the picture the swipe slides once the first wall is in place) stands at z 8, its
// back wall 5 nearer than that; solved when it has been slid back to z 16.
constexpr float kGalleryZ = 8.0f;
constexpr float kBackWallZ = -5.0f;
// The first wall, turned about its middle, its painting to the back at the start.
constexpr float kPanelHalfWidth = 1.5f;
constexpr float kPostX = kPanelHalfWidth + 0.1f;

// A framed painting, `w` x `h`, of `picture`.
void painting(Obj& parent, const std::string& name, Vec3 at, float w, float h, const char* picture, float z = -0.02f, int order = -6) {
  Obj p = parent.child(name).at(at);
  p.child("Frame").rect(w, h, kGold).order(order);
  p.child("Canvas").at(0, 0, z).rect(w - 0.3f, h - 0.3f, kCanvas).order(order);
  p.child("Picture").at(0, 0, 2 * z).emoji(picture, (h - 0.5f)).order(order + 1).faceCamera(false);
}

}  // namespace

GameObject* level084(Engine& e) {
  Obj root = levelRoot(e, 84);
  swipe::promptOnBand(root, "Find all the wall art!");
  Obj mark = checkmark(root, 0, 2.6f, 1.1f).order(swipe::kMarkOrder);

  // The gallery: its back wall with the other art out at the sides, the floor, a rope.
  Obj gallery = root.child("Gallery").at(0, 0, kGalleryZ);
  gallery.child("BackWall").at(0, 1.5f, kBackWallZ).rect(24, 9, kWall).order(-9);
  gallery.child("Floor").at(0, kFloorY, kBackWallZ - 6).euler({90, 0, 0}).rect(24, 16, kFloor).order(-10);
  painting(gallery, "ArtLeft", {-6.4f, 0.4f, kBackWallZ - 0.05f}, 2.6f, 3.2f, emoji::kSunflower);
  painting(gallery, "ArtRight", {6.4f, 0.4f, kBackWallZ - 0.05f}, 2.6f, 3.2f, emoji::kPottedPlant);
  gallery.child("Bench").at(-5.0f, kFloorY + 0.35f, kBackWallZ - 2.5f).shape(Primitive::Box, {2.4f, 0.5f, 0.8f}, material(kStand, false)).order(-7);
  gallery.child("RopeLeft").at(-3.0f, kFloorY + 0.9f, -8.5f).rect(0.1f, 1.8f, kRope).order(-3);
  gallery.child("RopeRight").at(3.0f, kFloorY + 0.9f, -8.5f).rect(0.1f, 1.8f, kRope).order(-3);
  // The plaque the first wall's edge stands in front of once it faces the room.
  Obj place = gallery.child("Plaque").at(kPostX * 1.3f, 0, kBackWallZ - 0.02f).rect(0.34f, 1.4f, kPlaque).order(-8);

  // The first wall, on its stand, its painting facing the back wall.
  Obj wall = root.child("FirstWall").at(0, -0.1f, 0).euler({0, 180, 0});
  Obj panel = wall.child("Panel");
  panel.shape(Primitive::Box, {2 * kPanelHalfWidth, 3.6f, 0.14f}, material(kPanel, false)).order(-4);
  painting(wall, "Painting", {0, 0.15f, -0.08f}, 2.3f, 2.7f, emoji::kFramedPicture, -0.01f, -3);
  wall.child("Foot").at(0, kFloorY + 0.1f, 0).shape(Primitive::Box, {2.2f, 0.2f, 0.7f}, material(kStand, false)).order(-4);
  wall.child("StandLeg").at(0, kFloorY + 0.4f + 0.1f, 0).shape(Primitive::Box, {0.2f, 0.8f, 0.2f}, material(kStand, false)).order(-4);
  // Its edge post: what has to come to its place in front of the plaque.
  Obj post = wall.child("EdgePost").at(kPostX, 0, 0);
  post.shape(Primitive::Box, {0.16f, 3.8f, 0.2f}, material(kStand, false)).order(-4);
  post.hitZone().tag("Success").body(true, false);
  // A knock on the bare back answers.
  panel.hitBox().apply(toolkit::notThis());

  place.hitZone().sound().with<TriggerLv49>([&](TriggerLv49& t) {
    t.wall1GO = wall;
    t.wall2GO = gallery;
    t.audioSource = Ref(place.audio());
    t.clip = clips({"chime"});
  });

  root.with<Level49ScriptPart3>([&](Level49ScriptPart3& s) {
    s.EZPOOL = wall;
    s.EZPOOL2 = gallery;
    s.checkmarkGO = mark;
  });
  return root;
}

}  // namespace outwit::content::levels
