// Level 37: a hiker on a map with a compass whose north points off to the right of the screen.
// Tapping the hiker or the compass does nothing useful; turning the phone itself to the right
// (landscape right, Level84ScriptPart2) makes the hiker face north. Landscape left does nothing.
#include <array>
#include <string>

#include "levels/device_motion/device_motion.h"
#include "levels/registry.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/not_this.h"

namespace outwit::content::levels {

namespace {
const Color kMap = Color::rgb(236, 226, 196);
const Color kMapEdge = Color::rgb(196, 176, 132);
const Color kPath = Color::rgb(214, 190, 140);
const Color kNeedleNorth = Color::rgb(214, 48, 48);
const Color kNeedleSouth = Color::rgb(120, 128, 142);
const Color kGoldRim = Color::rgb(230, 176, 40);

struct Letter {
  const char* text;
  float x, y;
};
}  // namespace

GameObject* level037(Engine& e) {
  Obj root = levelRoot(e, 37);
  prompt(root, "Face north!");
  Obj mark = checkmark(root, 1.9f, -2.4f);

  // The map the hiker stands on, with a winding path and a couple of trees.
  root.child("MapEdge").at(0, 0.3f, 0.5f).rect(6.3f, 6.5f, kMapEdge).order(-3);
  root.child("Map").at(0, 0.3f, 0.5f).rect(6.0f, 6.2f, kMap).order(-2);
  for (int i = 0; i < 5; ++i) {
    root.child("Path").at(-2.2f + 1.1f * static_cast<float>(i), -1.9f + 0.18f * static_cast<float>(i % 2), 0.5f)
        .rect(0.8f, 0.28f, kPath).order(-1);
  }
  root.child("TreeA").at(-2.3f, 2.5f, 0.5f).emoji(emoji::kEvergreenTree, 0.9f).order(0);
  root.child("TreeB").at(2.4f, 2.6f, 0.5f).emoji(emoji::kDeciduousTree, 0.9f).order(0);
  root.child("TreeC").at(-2.4f, -0.6f, 0.5f).emoji(emoji::kEvergreenTree, 0.8f).order(0);

  // The compass rose: north to the right of the screen, then east, south and west clockwise.
  Obj compass = root.child("Compass").at(0, 0.9f);
  compass.child("Rim").at(0, 0, 0.02f).shape(Primitive::Sphere, {2.5f, 2.5f, 0.05f}, kGoldRim).order(1);
  compass.child("Dial").at(0, 0, 0.01f).shape(Primitive::Sphere, {2.2f, 2.2f, 0.05f}, palette::kWhite).order(2);
  compass.child("NeedleNorth").at(0.45f, 0).rect(0.9f, 0.2f, kNeedleNorth).order(3);
  compass.child("NeedleSouth").at(-0.45f, 0).rect(0.9f, 0.2f, kNeedleSouth).order(3);
  compass.child("Pin").at(0, 0, -0.01f).shape(Primitive::Sphere, {0.3f, 0.3f, 0.05f}, palette::kInk).order(4);
  compass.hitBox().apply(toolkit::notThis());
  const std::array<Letter, 4> letters = {{{"N", 1.6f, 0.9f}, {"E", 0, -0.65f}, {"S", -1.6f, 0.9f}, {"W", 0, 2.45f}}};
  for (const Letter& l : letters) {
    root.child(std::string("Letter") + l.text).at(l.x, l.y, 0.4f)
        .text(l.text, 0.5f, l.text[0] == 'N' ? kNeedleNorth : palette::kInk).order(3);
  }

  // The hiker, looking the other way.
  root.child("Hiker").at(-0.4f, -1.6f).emoji(emoji::kPersonWalking, 1.5f).order(4).hitBox().apply(toolkit::notThis());

  root.with<Level84ScriptPart2>([&](Level84ScriptPart2& s) { s.checkmarkGO = mark; });
  return root;
}

}  // namespace outwit::content::levels
