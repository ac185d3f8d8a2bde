// Level 53: a tall block of flats, the street at its foot and its top nowhere in sight. Swiping
// down lifts the view up the building, floor by floor (Level53Script moving the game camera),
// until the roof with its flag comes into view (the camera at world y 24): that is where the roof
// was hiding. Swiping up at the street goes nowhere.
#include <string>

#include "levels/camera_lifts/camera_lifts.h"
#include "levels/registry.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"

namespace outwit::content::levels {

namespace {
const Color kSky = Color::rgb(186, 222, 250);
const Color kSkyHigh = Color::rgb(150, 196, 240);
const Color kStreet = Color::rgb(120, 124, 136);
const Color kPavement = Color::rgb(196, 196, 200);
const Color kWallColour = Color::rgb(228, 150, 110);
const Color kWindow = Color::rgb(250, 236, 170);
const Color kRoof = Color::rgb(96, 70, 64);
constexpr int kFloors = 26;
constexpr float kFloorH = 1.0f;
constexpr float kBaseY = -1.6f;  // the building's foot in the view's frame
constexpr float kWidth = 3.6f;
}  // namespace

GameObject* level053(Engine& e) {
  Obj root = levelRoot(e, 53);
  // The lift holds the game camera at z -5 from its first frame, starting at y 1: the picture
  // is drawn 10 units in front of it (z 5), in a frame whose origin is the first view's middle.
  Obj view = root.child("Street").at(0, 1, 5);
  prompt(view, "Where is the roof?").order(6);
  view.child("PromptPlate").at(0, area::kPromptY, 0.05f).rect(6.2f, 0.8f, palette::kBackdrop).order(5);

  view.child("Sky").at(0, 12, 1).rect(8, 40, kSky).order(-5);
  view.child("HighSky").at(0, 25, 0.9f).rect(8, 16, kSkyHigh).order(-4);
  view.child("Road").at(0, kBaseY - 2.3f, 0.2f).rect(8, 4.2f, kStreet).order(-2);
  view.child("Pavement").at(0, kBaseY - 0.15f, 0.2f).rect(8, 0.3f, kPavement).order(-1);
  view.child("Tree").at(-2.7f, kBaseY + 0.7f, 0.1f).emoji(emoji::kDeciduousTree, 1.5f);
  view.child("Car").at(2.3f, kBaseY - 0.75f, 0.1f).emoji(emoji::kCar, 1.1f);

  Obj building = view.child("Building");
  const float top = kBaseY + kFloorH * kFloors;
  building.child("Wall").at(0, (kBaseY + top) * 0.5f, 0.3f).rect(kWidth, top - kBaseY, kWallColour).order(-3);
  for (int f = 0; f < kFloors; ++f) {
    const float y = kBaseY + kFloorH * (static_cast<float>(f) + 0.55f);
    for (int w = -1; w <= 1; ++w) {
      if (f == 0 && w == 0) continue;  // the front door
      building.child("Window" + std::to_string(f) + "_" + std::to_string(w + 1))
          .at(static_cast<float>(w) * 1.1f, y, 0.25f)
          .rect(0.6f, 0.55f, kWindow)
          .order(-2);
    }
    if (f % 5 == 4) {
      building.child("FloorSign" + std::to_string(f + 1)).at(0, y - 0.45f, 0.2f)
          .text(std::to_string(f + 1), 0.26f, palette::kInk);
    }
  }
  building.child("FrontDoor").at(0, kBaseY + 0.45f, 0.25f).emoji(emoji::kDoor, 0.9f);
  building.child("Roof").at(0, top + 0.15f, 0.25f).rect(kWidth + 0.4f, 0.3f, kRoof).order(-2);
  building.child("RoofFlag").at(0.9f, top + 0.85f, 0.2f).emoji(emoji::kTriangularFlag, 1.1f);
  building.child("RoofCat").at(-0.8f, top + 0.62f, 0.2f).emoji(emoji::kCat, 0.8f);
  view.child("Cloud").at(-2.2f, 9.5f, 0.5f).emoji(emoji::kCloudPlain, 1.2f);
  view.child("Cloud2").at(2.4f, 15.0f, 0.5f).emoji(emoji::kCloudPlain, 1.0f);
  view.child("Plane").at(-2.0f, 19.0f, 0.5f).emoji(emoji::kAirplane, 0.9f);

  Obj mark = checkmark(view, 1.9f, top + 2.3f, 1.1f);
  root.sound().with<Level53Script>([&](Level53Script& s) {
    s.checkmarkGO = mark;
    s.playSound = true;
    s.audioSource = root.audio();
    s.clip = clips({"chime"});
  });
  return root;
}

}  // namespace outwit::content::levels
