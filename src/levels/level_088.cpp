// Level 88: an office in 2020 and a circle on the floor waiting for "the 3D printer". The printer
// on the desk is a flat picture, a plain 2D printer. The 3D one is the red box on the floor, the
// one thing in the room that is solid, shaded 3D; dragged into the circle it is what was asked for.
#include <array>

#include "levels/registry.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/drag.h"
#include "toolkit/success_checks.h"

namespace outwit::content::levels {

namespace {

const Color kWall = Color::rgb(226, 232, 244);
const Color kFloor = Color::rgb(168, 176, 192);
const Color kDesk = Color::rgb(190, 138, 92);
const Color kDeskLeg = Color::rgb(120, 84, 56);
const Color kRed = Color::rgb(224, 52, 52);
const Color kDark = Color::rgb(44, 48, 62);
const Color kPrint = Color::rgb(255, 196, 36);
const Color kRing = Color::rgb(255, 107, 107);
const Color kCalendar = Color::rgb(250, 250, 252);

constexpr float kFloorTop = -1.3f;  // where the wall meets the floor
constexpr float kStandY = -2.8f;    // where things stand on it
}  // namespace

GameObject* level088(Engine& e) {
  Obj root = levelRoot(e, 88);
  prompt(root, "Put the 3D printer in the circle!", 0.38f);
  Obj mark = checkmark(root, 1.1f, 0.4f, 1.1f);

  // The office: wall, floor, a calendar of the year and a clock.
  root.child("Wall").at(0, 1.0f, 0.6f).rect(7.4f, 4.8f, kWall).order(-4);
  root.child("Floor")
      .at(0, kFloorTop - 1.1f, 0.6f)
      .rect(7.4f, 2.2f, kFloor)
      .order(-3)
      // Things stand at kStandY; the floor's front stays behind theirs, so a finger meets them.
      .box({7.4f, 0.4f, 1.5f}, {0, kStandY - (kFloorTop - 1.1f) - 0.2f, -0.15f});
  Obj calendar = root.child("Calendar").at(-1.9f, 2.35f, 0.5f);
  calendar.child("Page").rect(1.3f, 1.2f, kCalendar).order(-2);
  calendar.child("Band").at(0, 0.45f, -0.01f).rect(1.3f, 0.3f, kRing).order(-1);
  calendar.child("Year").at(0, -0.1f, -0.01f).text("2020", 0.42f, palette::kInk).order(-1);
  root.child("Clock").at(0.2f, 2.5f, 0.5f).emoji(emoji::kClockThree, 0.8f).order(-2);
  root.child("Picture").at(2.2f, 2.35f, 0.5f).emoji(emoji::kFramedPicture, 1.2f).order(-2);

  // The desk, and on it a printer like any other: a flat picture.
  Obj desk = root.child("Desk").at(-1.75f, 0.1f, 0.3f);
  desk.child("Top").rect(3.0f, 0.2f, kDesk).order(1).box({3.0f, 0.2f, 1.0f}, {0, 0, 0});
  desk.child("LegLeft").at(-1.3f, -0.7f, 0.01f).rect(0.14f, 1.3f, kDeskLeg).order(0);
  desk.child("LegRight").at(1.3f, -0.7f, 0.01f).rect(0.14f, 1.3f, kDeskLeg).order(0);
  root.child("Laptop").at(-2.5f, 0.55f, 0.25f).emoji(emoji::kLaptop, 0.8f).order(2);
  root.child("Mug").at(-0.5f, 0.42f, 0.25f).emoji(emoji::kHotBeverage, 0.5f).order(2);
  Obj flat = root.child("Printer").at(-1.45f, 0.6f, -0.2f).emoji(emoji::kPrinter, 0.95f).order(3);
  flat.hitBox(0, 0.4f).apply(toolkit::draggable());
  flat.rigidBody()->setConstraints(FreezeRotation | FreezePositionZ);
  root.child("Plant").at(2.8f, kStandY + 0.55f, 0.3f).emoji(emoji::kPottedPlant, 1.2f).order(1);

  // The circle on the floor.
  Obj circle = root.child("Circle").at(1.1f, kStandY + 0.58f, 0.4f);
  circle.child("Ring").shape(Primitive::Sphere, {1.9f, 1.9f, 0.02f}, kRing).order(-1);
  circle.child("Inside").at(0, 0, -0.02f).shape(Primitive::Sphere, {1.6f, 1.6f, 0.02f}, kFloor).order(-1);

  // The 3D printer: solid, shaded blocks, turned so three faces show.
  Obj printer = root.child("Printer3D").at(-0.95f, kStandY + 0.58f, -0.2f);
  Obj look = printer.child("Look").euler({-18, 32, 0});
  auto lit = [](Color c) { return material(c, false); };
  look.child("Body").shape(Primitive::Box, {1.0f, 0.95f, 0.9f}, lit(kRed)).order(4);
  look.child("Window").at(0, -0.05f, -0.46f).shape(Primitive::Box, {0.7f, 0.55f, 0.02f}, lit(kDark)).order(5);
  look.child("Print").at(0, -0.15f, -0.48f).shape(Primitive::Box, {0.22f, 0.22f, 0.02f}, lit(kPrint)).order(6);
  look.child("Head").at(0, 0.55f, 0).shape(Primitive::Box, {0.7f, 0.16f, 0.5f}, lit(kDark)).order(5);
  printer.hitBox(0, 0.4f).tag("Success").apply(toolkit::draggable());
  printer.rigidBody()->setConstraints(FreezeRotation | FreezePositionZ);

  Obj spot = circle.child("Spot").at(0, 0, -0.6f);
  circle.hitZone(0, 1.2f).sound().with<CheckSuccess>([&](CheckSuccess& c) {
    c.checkmarkGO = mark;
    c.playSound = true;
    c.audioSource = Ref(circle.audio());
    c.clip = clips({"chime"});
    c.moveTowardsOBJ = true;  // the printer settles in the middle of the circle
    c.moveTrans = printer;
    c.target = spot;
    c.speed = 3.0f;
  });
  return root;
}

}  // namespace outwit::content::levels
