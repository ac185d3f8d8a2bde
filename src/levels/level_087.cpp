// Level 87: the old question, asked of a chicken that has just crossed the road. Tapping it only
// ruffles its feathers; the word "Why" of the question, dragged onto the chicken, gets the answer.
#include <memory>
#include <string>

#include "levels/registry.h"
#include "platform/anim/clip.h"
#include "platform/anim/player.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/drag.h"
#include "toolkit/not_this.h"
#include "toolkit/success_checks.h"

namespace outwit::content::levels {

namespace {

const Color kGrass = Color::rgb(150, 212, 104);
const Color kGrassFar = Color::rgb(130, 198, 92);
const Color kRoad = Color::rgb(96, 102, 118);
const Color kDash = Color::rgb(250, 244, 220);
const Color kKerb = Color::rgb(210, 210, 216);

constexpr float kRoadY = -0.6f;

// The chicken's happy hop once it has been asked.
std::shared_ptr<AnimationClip> hop() {
  auto c = std::make_shared<AnimationClip>("Hop", WrapMode::Loop);
  c->localPosition(Axis::Y, Curve::smooth({{0, 0}, {0.18f, 0.35f}, {0.36f, 0}, {0.7f, 0}}), "Bird");
  return c;
}
}  // namespace

GameObject* level087(Engine& e) {
  Obj root = levelRoot(e, 87);
  PromptParts line = promptWithWord(root, "", "Why", " did the chicken cross the road?", "Why", 0.34f);
  Obj mark = checkmark(root, -1.7f, -2.55f, 1.1f);

  // The far side, the road and the near side.
  root.child("FarSide").at(0, 1.95f, 0.6f).rect(7.4f, 2.9f, kGrassFar).order(-4);
  root.child("Road").at(0, kRoadY, 0.6f).rect(7.4f, 2.2f, kRoad).order(-3);
  root.child("KerbFar").at(0, kRoadY + 1.12f, 0.55f).rect(7.4f, 0.1f, kKerb).order(-2);
  root.child("KerbNear").at(0, kRoadY - 1.12f, 0.55f).rect(7.4f, 0.1f, kKerb).order(-2);
  for (int i = 0; i < 5; ++i) {
    root.child("Dash" + std::to_string(i + 1))
        .at(-3.0f + 1.5f * static_cast<float>(i), kRoadY, 0.55f)
        .rect(0.8f, 0.1f, kDash)
        .order(-2);
  }
  root.child("NearSide").at(0, -2.75f, 0.6f).rect(7.4f, 2.2f, kGrass).order(-4);
  root.child("House").at(-2.2f, 1.75f, 0.5f).emoji(emoji::kHouseWithGarden, 1.5f).order(-1);
  root.child("Tree").at(2.65f, 2.2f, 0.5f).emoji(emoji::kDeciduousTree, 1.4f).order(-1);
  root.child("FlowerA").at(0.9f, -2.3f, 0.5f).emoji(emoji::kBlossom, 0.45f).order(-1);
  root.child("FlowerB").at(2.3f, -2.8f, 0.5f).emoji(emoji::kBlossom, 0.4f).order(-1);
  root.child("Feather").at(0.1f, kRoadY - 0.35f, 0.45f).turn(60).emoji(emoji::kFeather, 0.45f).faceCamera(false).order(0);
  root.child("Car").at(-1.6f, kRoadY - 0.5f, 0.4f).emoji(emoji::kCar, 1.0f).order(1);
  Obj taxi = root.child("Taxi").at(2.0f, kRoadY + 0.5f, 0.45f).emoji(emoji::kTaxi, 0.9f).order(1);
  taxi.sprite()->flipX = true;  // driving the other way

  // The chicken on the far side, and what it says when asked.
  Obj chicken = root.child("Chicken").at(0.55f, 1.15f, 0.1f);
  chicken.child("Bird").emoji(emoji::kRooster, 1.4f).order(3);
  Obj answer = root.child("Answer").at(0, 2.75f, -0.2f).inactive();
  answer.child("Card").rect(5.4f, 0.75f, palette::kPaper).order(10);
  answer.child("Tail").at(0.5f, -0.45f, 0).turn(45).rect(0.3f, 0.3f, palette::kPaper).order(10);
  answer.child("Words").at(0, 0, -0.01f).text("To get to the other side!", 0.36f, palette::kInk).order(11);

  chicken.clip(hop());
  chicken.hitZone().apply(toolkit::notThis());
  Obj spot = root.child("WordSpot").at(-0.55f, 1.6f, -0.3f);
  chicken.with<CheckSuccess>([&](CheckSuccess& c) {
    c.checkmarkGO = mark;
    c.playSound = true;
    c.audioSource = Ref(chicken.audio());
    c.clip = clips({"chime"});
    c.playAnim = true;
    c.thisAnim = chicken.player();
    c.activateGO = true;
    c.go = answer;
    c.moveTowardsOBJ = true;  // the word is left hanging by the chicken as a question
    c.moveTrans = line.word;
    c.target = spot;
    c.speed = 4.0f;
  });
  // A tap only ruffles it (its NotThis).

  // The word itself: picked up out of the question, floating where it is left.
  line.word.wordBox().tag("Success").order(6).apply(toolkit::draggable({.dontUseGravity = true}));
  return root;
}

}  // namespace outwit::content::levels
