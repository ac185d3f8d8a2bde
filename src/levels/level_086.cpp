// Level 86: the sea is full of fish and full of rubbish. Saving it means getting rid of the bad
// stuff: each of the four pieces of rubbish dragged into the recycling bin on the beach below
// goes in (one CheckSuccessLv17 on each piece, four needed). A fish taken out of the water swims
// back home.
#include <array>
#include <string>

#include "levels/registry.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/drag.h"
#include "toolkit/success_checks.h"

namespace outwit::content::levels {

namespace {

const Color kSeaTop = Color::rgb(96, 196, 236);
const Color kSeaDeep = Color::rgb(58, 150, 210);
const Color kSand = Color::rgb(244, 218, 160);
const Color kBin = Color::rgb(46, 160, 90);
const Color kBinDark = Color::rgb(30, 120, 66);

constexpr float kShore = -1.45f;

// A sea creature let go anywhere swims back to where it lives.
class SwimHome : public Component {
 public:
  Vec3 home{0, 0, 0};
  float speed = 3.0f;

  void onCreate() override { home = object().localPosition(); }
  void onPointerDown(const PointerEvent&) override { held_ = true; }
  void onPointerUp(const PointerEvent&) override { held_ = false; }
  void onFrame() override {
    if (held_) return;
    object().setLocalPosition(moveTowards(object().localPosition(), home, speed * engine().deltaTime()));
  }

 private:
  bool held_ = false;
};

struct Thing {
  const char* name;
  const char* picture;
  float x, y, size, turn;
};
}  // namespace

GameObject* level086(Engine& e) {
  Obj root = levelRoot(e, 86);
  prompt(root, "Save the ocean!");
  Obj mark = checkmark(root, 1.9f, -2.35f, 1.1f);

  // The sea, light at the top and deeper below, and the beach along the bottom.
  root.child("SeaTop").at(0, 2.0f, 0.6f).rect(7.4f, 2.6f, kSeaTop).order(-4);
  root.child("SeaDeep").at(0, -0.05f, 0.6f).rect(7.4f, 2.8f, kSeaDeep).order(-4);
  root.child("Beach").at(0, kShore - 1.1f, 0.5f).rect(7.4f, 2.2f, kSand).order(-3);
  root.child("Coral").at(-1.25f, kShore + 0.4f, 0.45f).emoji(emoji::kCoral, 1.0f).order(-2);
  root.child("Weed").at(1.35f, kShore + 0.45f, 0.45f).emoji(emoji::kHerb, 1.0f).order(-2);
  root.child("Bubbles").at(2.5f, 1.3f, 0.45f).emoji(emoji::kBubbles, 0.7f).order(-2);
  root.child("Shell").at(-1.9f, kShore - 1.2f, 0.45f).emoji(emoji::kSpiralShell, 0.55f).order(-2);

  // The recycling bin on the beach: its body takes the rubbish.
  Obj bin = root.child("RecyclingBin").at(0, kShore - 0.95f, 0.1f).rect(1.3f, 1.4f, kBin).order(2);
  bin.child("Lid").at(0, 0.78f, -0.01f).rect(1.5f, 0.2f, kBinDark).order(3);
  bin.child("Sign").at(0, -0.05f, -0.02f).emoji(emoji::kRecycling, 0.8f).order(4);
  bin.hitTarget().tag("Success").sound();

  // Bad things and good: the rubbish floats where it is left, the fish swim back.
  const std::array<Thing, 4> rubbish = {{
      {"Cup", emoji::kCupWithStraw, -2.3f, 2.35f, 0.8f, 10},
      {"Bag", emoji::kShoppingBags, 1.9f, 2.4f, 0.85f, -12},
      {"Can", emoji::kCannedFood, 2.45f, -0.45f, 0.7f, 25},
      {"Bottle", emoji::kLotionBottle, -1.15f, 0.05f, 0.75f, -35},
  }};
  const std::array<Thing, 4> fish = {{
      {"Fish", emoji::kTropicalFish, 0.2f, 2.1f, 0.9f, 0},
      {"Turtle", emoji::kTurtle, -2.1f, -0.55f, 1.1f, 0},
      {"Octopus", emoji::kOctopus, 1.05f, 0.6f, 1.0f, 0},
      {"Blowfish", emoji::kBlowfish, -0.6f, 1.4f, 0.8f, 0},
  }};
  for (const Thing& t : rubbish) {
    Obj piece = root.child(t.name).at(t.x, t.y, -0.3f).turn(t.turn).emoji(t.picture, t.size).faceCamera(false).order(6);
    // Picked up where it is drawn; its trigger, at the touch plane, meets the bin.
    piece.hitBox().hitZone().apply(toolkit::draggable({.dontUseGravity = true}));
    piece.with<CheckSuccessLv17>([&](CheckSuccessLv17& c) {
      c.secondVersion = true;  // four pieces
      c.checkmarkGO = mark;
      c.audioSource = Ref(bin.audio());
      c.clip = clips({"pop"});
    });
  }
  for (const Thing& t : fish) {
    Obj swimmer = root.child(t.name).at(t.x, t.y, -0.3f).emoji(t.picture, t.size).order(5);
    swimmer.hitBox().apply(toolkit::draggable({.dontUseGravity = true})).add<SwimHome>();
  }
  return root;
}

}  // namespace outwit::content::levels
