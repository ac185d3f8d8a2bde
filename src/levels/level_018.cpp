// Level 18: a farm, with a cow, a sheep, a pig and the barn, but no chicken anywhere on the
// screen: it hides beyond the left edge. A sideways swipe slides the whole farm
// (Level2ScriptPart2); swiped to the right, the chicken comes into view, and a tap on it solves
// the level. The other animals only buzz when tapped.
#include <string>

#include "levels/registry.h"
#include "levels/turntables/turntables.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/flags.h"
#include "shared/palette.h"
#include "shared/solve.h"
#include "toolkit/common.h"
#include "toolkit/not_this.h"

namespace outwit::content::levels {

namespace {
const Color kSky = Color::rgb(178, 222, 248);
const Color kField = Color::rgb(140, 204, 96);
const Color kFieldFar = Color::rgb(120, 186, 84);
const Color kFence = Color::rgb(190, 140, 90);

constexpr float kGround = -1.9f;
// Where the chicken waits, in the farm's own coordinates: beyond the left edge of the screen.
constexpr float kChickenX = -4.7f;
}  // namespace

GameObject* level018(Engine& e) {
  Obj root = levelRoot(e, 18);
  prompt(root, "Find the chicken!");
  Obj mark = checkmark(root, 0, 2.6f, 1.3f);

  // The sky stays; the farm slides under the swipe and runs on well past both edges.
  root.child("Sky").at(0, 1.0f, 0.6f).rect(7.4f, 6.0f, kSky).order(-5);
  root.child("Sun").at(2.3f, 2.8f, 0.55f).emoji(emoji::kSun, 1.0f).order(-4);
  Obj farm = root.child("Farm");
  farm.child("FarField").at(0, kGround + 0.35f, 0.5f).rect(26, 1.0f, kFieldFar).order(-3);
  farm.child("Field").at(0, kGround - 1.2f, 0.5f).rect(26, 2.6f, kField).order(-2);
  for (int i = 0; i < 14; ++i) {
    const float x = -12.0f + 1.8f * static_cast<float>(i);
    farm.child("Post" + std::to_string(i + 1)).at(x, kGround + 0.45f, 0.45f).rect(0.14f, 0.8f, kFence).order(-1);
  }
  farm.child("Rail").at(0, kGround + 0.6f, 0.44f).rect(26, 0.1f, kFence).order(-1);
  farm.child("Cloud1").at(-1.6f, 2.4f, 0.55f).emoji(emoji::kCloudPlain, 1.0f).order(-4);
  farm.child("Cloud2").at(-6.5f, 2.9f, 0.55f).emoji(emoji::kCloudPlain, 0.9f).order(-4);

  struct Animal {
    const char* name;
    const char* picture;
    float x, y, size;
  };
  const Animal animals[] = {
      {"Barn", emoji::kHouseWithGarden, 1.9f, kGround + 0.55f, 2.0f},
      {"Cow", emoji::kCow, -0.9f, kGround - 0.3f, 1.4f},
      {"Sheep", emoji::kSheep, 0.9f, kGround - 1.3f, 1.1f},
      {"Pig", emoji::kPig, -1.9f, kGround - 0.85f, 1.0f},
      {"Tractor", emoji::kTractor, 6.2f, kGround - 0.6f, 1.4f},
  };
  for (const Animal& a : animals) {
    farm.child(a.name).at(a.x, a.y).emoji(a.picture, a.size).hitBox().apply(toolkit::notThis({.tapsOnly = true}));
  }
  farm.child("Hay").at(kChickenX - 1.3f, kGround - 0.5f, 0.1f).emoji(emoji::kEarOfMaize, 0.8f);

  // The chicken: a tap on it, once it is in view, solves the level.
  Obj chicken = farm.child("Chicken").at(kChickenX, kGround - 0.9f).emoji(emoji::kChicken, 1.0f).order(2);
  chicken.hitBox().sound();
  chicken.onTap([&eng = e, m = Ref<GameObject>(mark), cluck = Ref(chicken.audio())] {
    if (levelInputBlocked()) return;
    markStarted();
    toolkit::playClip(cluck.get(), clips({"pop"}), 0, 0.5f);
    solveLevel(m);
    toolkit::pulse(eng, HapticKind::MediumImpact);
  });

  root.with<Level2ScriptPart2>([&](Level2ScriptPart2& s) { s.EZPOOL = farm; });
  return root;
}

}  // namespace outwit::content::levels
