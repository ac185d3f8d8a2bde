// Level 24: "slice and dice", written over a kitchen table with an axe stuck in a chopping log, a
// watermelon, a carrot and an apple. Tapping or swiping over the things does nothing; the words
// themselves cut: dragged through a thing they slice it in two (Level13Script on each), and the
// second thing sliced solves it. Dragged onto the axe, they cut the axe and the log it is in.
#include <memory>
#include <string>
#include <vector>

#include "levels/detonation/detonation.h"
#include "levels/registry.h"
#include "platform/physics/rigid_body.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/drag.h"
#include "toolkit/explosions.h"
#include "toolkit/not_this.h"

namespace outwit::content::levels {

namespace {
const Color kWall = Color::rgb(236, 242, 232);
const Color kTable = Color::rgb(176, 122, 80);
const Color kTableTop = Color::rgb(204, 150, 104);
const Color kWords = Color::rgb(196, 36, 36);

constexpr float kTableY = -1.9f;

struct Sliceable {
  const char* name;
  const char* picture;
  float x, y, size, turn;
};
}  // namespace

GameObject* level024(Engine& e) {
  Obj root = levelRoot(e, 24);
  prompt(root, "Slice everything!");
  Obj mark = checkmark(root, 2.1f, 2.7f);

  root.child("Wall").at(0, 0.9f, 0.5f).rect(6.6f, 5.6f, kWall).order(-4);
  root.child("Table").at(0, kTableY - 0.8f, 0.5f).rect(6.6f, 1.6f, kTable).order(-3)
      .box({6.6f, 0.4f, 3.0f}, {0, 0.6f, -0.5f});
  root.child("TableTop").at(0, kTableY - 0.05f, 0.5f).rect(6.6f, 0.2f, kTableTop).order(-2);
  root.child("WallLeft").at(-3.45f, 0, 0.1f).box(0.4f, 8.0f, 3.0f);
  root.child("WallRight").at(3.45f, 0, 0.1f).box(0.4f, 8.0f, 3.0f);

  // The words that cut.
  Obj words = root.child("SliceAndDice").at(0, 2.3f).text("slice and dice", 0.55f, kWords).order(8);
  words.wordBox(0.1f).tag("Success").apply(toolkit::draggable({.dontUseGravity = true}));

  const std::vector<ClipPtr> slices = clips({"whoosh", "pop", "click", "thud", "whoosh"});
  const Sliceable things[] = {
      {"Log", emoji::kWood, 0.9f, kTableY + 0.8f, 1.5f, 0},
      {"Axe", emoji::kAxe, 1.05f, kTableY + 1.6f, 1.3f, 0},
      {"Watermelon", emoji::kWatermelon, -1.9f, kTableY + 0.7f, 1.2f, 0},
      {"Carrot", emoji::kCarrot, -0.6f, kTableY + 0.5f, 0.8f, 0},
      {"Apple", emoji::kRedApple, -1.3f, 0.7f, 0.8f, 0},
  };
  for (const Sliceable& t : things) {
    Obj thing = root.child(t.name).at(t.x, t.y).emoji(t.picture, t.size).order(t.name[0] == 'A' && t.name[1] == 'x' ? 3 : 2);
    // Its two halves, hidden inside it until the cut; then they fall to the table.
    Obj halves = thing.child(std::string(t.name) + "Halves").inactive();
    for (int side = 0; side < 2; ++side) {
      const float s = side == 0 ? -1.0f : 1.0f;
      Obj half = halves.child(side == 0 ? "HalfLeft" : "HalfRight").at(0.2f * s * t.size, 0, -0.05f).turn(-20 * s)
                     .emoji(t.picture, t.size * 0.6f).faceCamera(false).order(4);
      half.box(t.size * 0.45f, t.size * 0.45f, 0.4f).body(false, true, 0.5f);
      half.rigidBody()->setConstraints(FreezePositionZ | FreezeRotationX | FreezeRotationY);
    }
    thing.hitZone().sound().apply(toolkit::notThis());
    thing.with<Explosion>([&](Explosion& x) { x.bomb = thing; });
    thing.with<Level13Script>([&](Level13Script& s) {
      s.audioSource = Ref(thing.audio());
      s.clip = slices;
      s.explosionScript = Ref(thing.get<Explosion>());
      s.halfGO = halves;
      s.meshRend = thing.sprite();
      s.checkmarkGO = mark;
    });
  }
  return root;
}

}  // namespace outwit::content::levels
