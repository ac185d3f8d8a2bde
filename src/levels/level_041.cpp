// Level 41: stranded in a sea cave, its far end walled up with rocks. A swipe down backs out of
// the cave (Level49ScriptPart2) onto the beach in front of it; from there the swipe goes
// sideways, and to the right, by the water, a sailing boat waits. A tap on the boat and it sails
// off with the castaway: escaped. The rocks at the back only rumble.
#include <memory>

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

const Color kRock = Color::rgb(112, 100, 96);
const Color kRockDark = Color::rgb(84, 74, 72);
const Color kRockFace = Color::rgb(140, 124, 112);
const Color kCaveFloor = Color::rgb(150, 132, 104);
const Color kSand = Color::rgb(236, 214, 160);
const Color kSea = Color::rgb(64, 150, 210);
const Color kSky = Color::rgb(160, 214, 246);

// The cave: x within kHalfWidth, from its mouth (just behind the viewer at the start) to its
// walled-up end.
constexpr float kHalfWidth = 2.4f;
constexpr float kFloorY = -2.2f;
constexpr float kRoofY = 2.6f;
constexpr float kMouthZ = -10.4f;
constexpr float kEndZ = 5.0f;
constexpr float kMouthHalfWidth = 1.5f;
constexpr float kMouthTop = 1.6f;
// Out on the beach: the mouth at world z -3. The script turns the swipe sideways once the marker
// passes z 20, so it sits that much deeper than the mouth.
constexpr float kOutMouthZ = -3.0f;
constexpr float kMarkerZ = Level49ScriptPart2::kOutZ - (kOutMouthZ - kMouthZ);
// The boat on the water to the right of the cave, in front of it.
constexpr float kBoatX = 3.8f;
constexpr float kBoatZ = kMouthZ - 1.6f;

// Off it goes, out to sea.
std::shared_ptr<AnimationClip> sailClip() {
  auto c = std::make_shared<AnimationClip>("BoatGo");
  c->localPositionOffset(Axis::X, Curve::smooth({{0, 0}, {2.0f, 6}}));
  c->localPositionOffset(Axis::Z, Curve::smooth({{0, 0}, {2.0f, 14}}));
  c->localEulerOffset(Axis::Z, Curve::smooth({{0, 0}, {0.3f, 6}, {0.6f, -4}, {0.9f, 0}}));
  c->active(Curve::constant(1), "Castaway");
  return c;
}

// Shows a thing of the beach once the swipe has turned sideways, out of the cave.
class ShowWhenOut : public Component {
 public:
  Ref<Level49ScriptPart2> script;
  Ref<GameObject> thing;
  void onPhysicsStep() override {
    const Level49ScriptPart2* s = script.get();
    GameObject* t = thing.get();
    if (s && t && s->moveBool && !t->activeSelf()) t->setActive(true);
  }
};

}  // namespace

GameObject* level041(Engine& e) {
  Obj root = levelRoot(e, 41);
  swipe::promptOnBand(root, "Stuck in a cave. Escape!");
  Obj mark = checkmark(root, -1.3f, 1.9f, 1.1f).order(swipe::kMarkOrder);

  Obj island = root.child("Island");
  const float len = kEndZ - kMouthZ, midZ = (kEndZ + kMouthZ) * 0.5f;
  const float height = kRoofY - kFloorY, midY = (kRoofY + kFloorY) * 0.5f;

  // Outside: the sky, the sea, the beach in front of the cave.
  island.child("Sky").at(0, 10, 40).rect(100, 70, kSky).order(-12);
  island.child("Sea").at(0, kFloorY - 0.02f, 0).euler({90, 0, 0}).rect(100, 100, kSea).order(-11);
  island.child("Beach").at(-1.0f, kFloorY - 0.01f, kMouthZ - 1.0f).euler({90, 0, 0}).rect(10, 4.0f, kSand).order(-10);
  island.child("Palm").at(-3.4f, kFloorY + 1.4f, kMouthZ - 1.2f).emoji(emoji::kPalmTree, 3.0f).order(-1);
  island.child("Sun").at(8, 9, 38).emoji(emoji::kSun, 5).order(-11);
  island.child("Wave1").at(2.6f, kFloorY + 0.2f, kMouthZ - 2.6f).emoji(emoji::kWaterWave, 0.6f).order(-1);
  island.child("Wave2").at(5.6f, kFloorY + 0.2f, kMouthZ - 0.5f).emoji(emoji::kWaterWave, 0.7f).order(-1);

  // The cliff round the cave's mouth.
  Obj cliff = island.child("Cliff").at(0, 0, kMouthZ);
  const float top = kRoofY + 2.4f, side = 3.2f - kMouthHalfWidth;
  cliff.child("Left").at(-kMouthHalfWidth - side * 0.5f, (kFloorY + top) * 0.5f).rect(side, top - kFloorY, kRockFace).order(-2);
  cliff.child("Right").at(kMouthHalfWidth + side * 0.5f, (kFloorY + top) * 0.5f).rect(side, top - kFloorY, kRockFace).order(-2);
  cliff.child("Top").at(0, (kMouthTop + top) * 0.5f).rect(2 * kMouthHalfWidth, top - kMouthTop, kRockFace).order(-2);
  cliff.child("Moss").at(0, top - 0.1f, -0.01f).rect(6.4f, 0.3f, Color::rgb(110, 160, 80)).order(-2);

  // Inside the cave: far to near, the walls under what lies in it.
  island.child("EndWall").at(0, midY, kEndZ).rect(2 * kHalfWidth, height, kRockDark).order(-9);
  island.child("CaveFloor").at(0, kFloorY, midZ).euler({90, 0, 0}).rect(2 * kHalfWidth, len, kCaveFloor).order(-8);
  island.child("CaveRoof").at(0, kRoofY, midZ).euler({90, 0, 0}).rect(2 * kHalfWidth, len, kRockDark).order(-8);
  island.child("WallLeft").at(-kHalfWidth, midY, midZ).euler({0, 90, 0}).rect(len, height, kRock).order(-8);
  island.child("WallRight").at(kHalfWidth, midY, midZ).euler({0, 90, 0}).rect(len, height, kRock).order(-8);
  island.child("Candle").at(1.6f, kFloorY + 0.4f, 1.5f).emoji(emoji::kCandle, 0.8f).order(-6);
  island.child("Shell").at(-1.2f, kFloorY + 0.2f, -1.0f).emoji(emoji::kSpiralShell, 0.5f).order(-6);

  // The rocks that wall the cave up: pushing on them does nothing.
  Obj rocks = island.child("Rocks").at(0, kFloorY + 1.3f, kEndZ - 0.2f);
  rocks.child("Rock1").at(-0.9f, -0.4f).emoji(emoji::kRock, 1.8f).order(-7);
  rocks.child("Rock2").at(0.9f, -0.5f).emoji(emoji::kRock, 1.6f).order(-7);
  rocks.child("Rock3").at(0, 0.8f, -0.05f).emoji(emoji::kRock, 1.6f).order(-7);
  rocks.hitBox().apply(toolkit::notThis());

  // The boat by the beach, to the right of the cave.
  Obj boat = island.child("Boat").at(kBoatX, kFloorY + 0.8f, kBoatZ);
  boat.emoji(emoji::kSailboat, 1.9f).order(-1).clip(sailClip());
  boat.child("Castaway").at(-0.1f, 0.3f, -0.05f).emoji(emoji::kGrinningFace, 0.45f).order(0).inactive();
  boat.hitBox();

  boat.inactive();  // it is there once the viewer is out on the beach
  Obj marker = island.child("OutMarker").at(0, 0, kMarkerZ);

  Level49ScriptPart2* script = nullptr;
  root.sound().with<Level49ScriptPart2>([&](Level49ScriptPart2& s) {
    s.EZPOOL = island;
    s.templeGO = marker;
    s.boatAnim = Ref(boat.player());
    s.checkmarkGO = mark;
    s.audioSource = Ref(root.audio());
    s.clip = clips({"whoosh"});
    script = &s;
  });
  boat.onTap([script] { script->BoatGo(); });
  root.with<ShowWhenOut>([&](ShowWhenOut& w) {
    w.script = Ref(script);
    w.thing = boat;
  });
  return root;
}

}  // namespace outwit::content::levels
