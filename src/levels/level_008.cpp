// Level 8: a room with a locked door and no way out. The room is a real room around the viewer:
// a swipe down slides it away (Level49Script), the viewer backs out through the doorway behind
// them, and once the building's front has come far enough into view, they are out. The locked
// door only rattles; a swipe up walks deeper into the room.
#include "levels/registry.h"
#include "levels/swipe_scrolls/scene.h"
#include "levels/swipe_scrolls/swipe_scrolls.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/not_this.h"

namespace outwit::content::levels {

namespace {

const Color kWallpaper = Color::rgb(236, 214, 178);
const Color kSideWall = Color::rgb(222, 196, 156);
const Color kCeiling = Color::rgb(246, 236, 214);
const Color kFloorboards = Color::rgb(170, 118, 76);
const Color kRug = Color::rgb(170, 64, 70);
const Color kBrickWall = Color::rgb(186, 92, 70);
const Color kRoof = Color::rgb(96, 64, 58);
const Color kStreet = Color::rgb(150, 150, 156);
const Color kPavement = Color::rgb(196, 192, 184);
const Color kSky = Color::rgb(150, 206, 240);
const Color kGrass = Color::rgb(130, 196, 98);
const Color kSignGreen = Color::rgb(40, 150, 86);

// The room: x within kHalfWidth, floor and ceiling, from the front wall (behind the viewer at
// the start) to the back wall.
constexpr float kHalfWidth = 2.3f;
constexpr float kFloorY = -2.2f;
constexpr float kCeilingY = 2.6f;
constexpr float kFrontZ = -10.4f;  // the camera stands at z -10: the front wall is just behind it
constexpr float kBackZ = 4.0f;
constexpr float kDoorHalfWidth = 1.2f;
constexpr float kDoorTop = 1.4f;
// Out: the front wall at world z -3, far enough in front to be seen whole. Level49Script watches
// the marker reach z 15, so it sits that much deeper than the front wall.
constexpr float kOutFrontZ = -3.0f;
constexpr float kMarkerZ = Level49Script::kOutZ - (kOutFrontZ - kFrontZ);

}  // namespace

GameObject* level008(Engine& e) {
  Obj root = levelRoot(e, 8);
  swipe::promptOnBand(root, "You are locked in. Get out!");
  Obj mark = checkmark(root, 0, 0.6f, 1.3f).order(swipe::kMarkOrder);

  // Everything the swipe slides: the room, the building round it and the street outside.
  Obj world = root.child("Building");
  const float len = kBackZ - kFrontZ, midZ = (kBackZ + kFrontZ) * 0.5f;
  const float height = kCeilingY - kFloorY, midY = (kCeilingY + kFloorY) * 0.5f;

  // Outside: the sky far behind, the street in front of the house.
  world.child("Sky").at(0, 10, 40).rect(90, 70, kSky).order(-12);
  world.child("Lawn").at(0, kFloorY - 0.01f, 15).euler({90, 0, 0}).rect(60, 60, kGrass).order(-11);
  world.child("Pavement").at(0, kFloorY, kFrontZ - 1.5f).euler({90, 0, 0}).rect(40, 3.0f, kPavement).order(-4);
  world.child("Street").at(0, kFloorY, kFrontZ - 12.0f).euler({90, 0, 0}).rect(40, 22, kStreet).order(-5);
  world.child("TreeLeft").at(-3.3f, kFloorY + 1.3f, kFrontZ - 0.6f).emoji(emoji::kDeciduousTree, 2.8f).order(-1);
  world.child("TreeRight").at(3.4f, kFloorY + 1.1f, kFrontZ - 0.4f).emoji(emoji::kEvergreenTree, 2.4f).order(-1);
  world.child("Sun").at(-6, 9, 38).emoji(emoji::kSun, 5).order(-11);
  world.child("Cloud").at(5, 8, 38).emoji(emoji::kCloudPlain, 5).order(-11);

  // The house's front, with the doorway the viewer came in by, and its roof.
  Obj front = world.child("Front").at(0, 0, kFrontZ);
  const float wallTop = kCeilingY + 0.8f, sideW = 2.7f - kDoorHalfWidth;
  front.child("Left").at(-kDoorHalfWidth - sideW * 0.5f, (kFloorY + wallTop) * 0.5f)
      .rect(sideW, wallTop - kFloorY, kBrickWall).order(-2);
  front.child("Right").at(kDoorHalfWidth + sideW * 0.5f, (kFloorY + wallTop) * 0.5f)
      .rect(sideW, wallTop - kFloorY, kBrickWall).order(-2);
  front.child("Lintel").at(0, (kDoorTop + wallTop) * 0.5f).rect(2 * kDoorHalfWidth, wallTop - kDoorTop, kBrickWall).order(-2);
  front.child("Roof").at(0, wallTop + 0.5f).rect(6.2f, 1.0f, kRoof).order(-2);
  front.child("ExitSign").at(0, kDoorTop + 0.55f, -0.02f).rect(1.5f, 0.5f, kSignGreen).order(-1);
  front.child("ExitWord").at(0, kDoorTop + 0.55f, -0.04f).text("EXIT", 0.34f, palette::kWhite).order(0);
  front.child("WindowLeft").at(-2.0f, 0.6f, -0.02f).emoji(emoji::kPottedPlant, 0.7f).order(-1);

  // The room round the viewer: far to near, the walls under what stands in the room.
  world.child("BackWall").at(0, midY, kBackZ).rect(2 * kHalfWidth, height, kWallpaper).order(-9);
  world.child("Floor").at(0, kFloorY, midZ).euler({90, 0, 0}).rect(2 * kHalfWidth, len, kFloorboards).order(-8);
  world.child("Ceiling").at(0, kCeilingY, midZ).euler({90, 0, 0}).rect(2 * kHalfWidth, len, kCeiling).order(-8);
  world.child("WallLeft").at(-kHalfWidth, midY, midZ).euler({0, 90, 0}).rect(len, height, kSideWall).order(-8);
  world.child("WallRight").at(kHalfWidth, midY, midZ).euler({0, 90, 0}).rect(len, height, kSideWall).order(-8);
  world.child("Rug").at(0, kFloorY + 0.01f, 0.5f).euler({90, 0, 0}).rect(2.4f, 3.0f, kRug).order(-7);
  world.child("Lamp").at(0, kCeilingY - 0.45f, 0).emoji(emoji::kLightBulb, 0.7f).order(-6);
  world.child("Plant").at(-1.6f, kFloorY + 0.55f, 2.0f).emoji(emoji::kPottedPlant, 1.1f).order(-6);
  world.child("Clock").at(1.4f, 1.3f, kBackZ - 0.05f).emoji(emoji::kMantelpieceClock, 0.8f).order(-6);
  world.child("Picture").at(-1.3f, 1.0f, kBackZ - 0.05f).emoji(emoji::kFramedPicture, 1.0f).order(-6);

  // The door at the back: locked. A tap only rattles it.
  Obj door = world.child("LockedDoor").at(0.3f, kFloorY + 1.45f, kBackZ - 0.05f);
  door.emoji(emoji::kDoor, 2.9f).order(-6);
  door.child("Padlock").at(0.25f, -0.1f, -0.05f).emoji(emoji::kLock, 0.5f).order(-5);
  door.hitBox().apply(toolkit::notThis());

  // Out is where this marker passes the depth the script watches.
  Obj marker = world.child("OutMarker").at(0, 0, kMarkerZ);

  root.with<Level49Script>([&](Level49Script& s) {
    s.EZPOOL = world;
    s.templeGO = marker;
    s.checkmarkGO = mark;
  });
  return root;
}

}  // namespace outwit::content::levels
