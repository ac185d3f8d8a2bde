// Level 61: a masked thief on the wall of a tall building, and the line "Catch the thief!". Tapped,
// he gets away to another spot further up or down the wall, out of sight (Level53ScriptPart2);
// swiping moves the view up and down the building to follow him (Level53Script with dontComplete
// moving the game camera). The fourth tap catches him.
#include <array>
#include <memory>
#include <string>

#include "levels/camera_lifts/camera_lifts.h"
#include "levels/registry.h"
#include "platform/anim/clip.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/flags.h"
#include "shared/palette.h"

namespace outwit::content::levels {

namespace {
const Color kSky = Color::rgb(40, 52, 96);
const Color kWallColour = Color::rgb(150, 120, 110);
const Color kWindow = Color::rgb(250, 220, 120);
const Color kWindowDark = Color::rgb(70, 70, 90);
const Color kStreet = Color::rgb(80, 84, 96);
constexpr float kStartY = 12.0f;  // the camera starts halfway up the building
constexpr float kThiefSize = 1.3f;

// Where the thief stands, in the view's frame (its origin is the first view's middle): first, and
// after each of his three runs.
struct Spot {
  float x, y;
};
const std::array<Spot, 4> kSpots = {{{-1.4f, -0.3f}, {1.5f, 7.6f}, {-1.2f, -7.6f}, {1.1f, 4.4f}}};

// A run from one spot to the next: off at a dash, a hop on the way.
std::shared_ptr<const AnimationClip> runClip(const char* name, Spot from, Spot to) {
  auto c = std::make_shared<AnimationClip>(name);
  c->localPosition(Axis::X, Curve::smooth({{0, from.x}, {0.45f, to.x}}));
  c->localPosition(Axis::Y, Curve::smooth({{0, from.y}, {0.2f, from.y + 0.5f}, {0.45f, to.y}}));
  return c;
}
}  // namespace

GameObject* level061(Engine& e) {
  Obj root = levelRoot(e, 61);
  // The view starts halfway up; the camera mover's limiter then holds it at z -5, between y 1
  // and 23. The picture is drawn 10 units in front of it (z 5), around the first view's middle.
  if (GameObject* cam = e.findWithTag("MainCamera")) cam->setPosition({0, kStartY, -5});
  Obj view = root.child("Wall").at(0, kStartY, 5);
  prompt(view, "Catch the thief!").order(6);
  view.child("PromptPlate").at(0, area::kPromptY, 0.05f).rect(5.0f, 0.8f, palette::kBackdrop).order(5);

  view.child("Night").at(0, 0, 1).rect(9, 34, kSky).order(-5);
  view.child("Moon").at(2.4f, 12.5f, 0.9f).emoji(emoji::kCrescentMoon, 1.2f).order(-4);
  view.child("Street").at(0, -13.6f, 0.4f).rect(9, 3.0f, kStreet).order(-3);
  view.child("Building").at(0, -1.0f, 0.5f).rect(6.0f, 26.0f, kWallColour).order(-4);
  view.child("Roof").at(0, 12.1f, 0.45f).rect(6.3f, 0.3f, kWindowDark).order(-3);
  for (int f = 0; f < 24; ++f) {
    for (int w = 0; w < 3; ++w) {
      const bool lit = (f * 7 + w * 3) % 5 < 2;
      view.child("Window" + std::to_string(f) + "_" + std::to_string(w))
          .at(-1.9f + 1.9f * static_cast<float>(w), -12.6f + 1.0f * static_cast<float>(f), 0.45f)
          .rect(0.8f, 0.55f, lit ? kWindow : kWindowDark)
          .order(-3);
    }
  }

  Obj thief = view.child("Thief").at(kSpots[0].x, kSpots[0].y, 0).emoji(emoji::kSupervillain, kThiefSize);
  thief.clip(runClip("ThiefAnim001", kSpots[0], kSpots[1]), false)
      .clip(runClip("ThiefAnim002", kSpots[1], kSpots[2]), false)
      .clip(runClip("ThiefAnim003", kSpots[2], kSpots[3]), false);
  thief.hitBox(0.05f);
  Obj mark = checkmark(view, kSpots[3].x + 1.3f, kSpots[3].y + 0.6f, 1.0f);

  auto& catcher = root.add<Level53ScriptPart2>();
  root.sound();
  catcher.thiefAnim = thief.player();
  catcher.audioSource = root.audio();
  catcher.clip = clips({"chime", "whoosh"});
  catcher.checkmarkGO = mark;
  thief.onTap([cp = &catcher] {
    if (!levelInputBlocked()) cp->Find();
  });

  root.with<Level53Script>([](Level53Script& s) { s.dontComplete = true; });
  return root;
}

}  // namespace outwit::content::levels
