// Level 65: a fruit stall, "Tap the cherries!", and no cherries in sight. Every plate has its name
// on a tag, and the tag next to the avocado says "cherries" under an empty plate: the text says
// they are there, so they are. Tapped there, the plate or its tag, the cherries show
// (Level44Script with part3). A fruit tapped jostles the stall, buzzes and costs a star.
#include <array>

#include "levels/answers/answers.h"
#include "levels/registry.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/flags.h"
#include "shared/palette.h"

namespace outwit::content::levels {

namespace {
const Color kAwning = Color::rgb(70, 150, 110);
const Color kAwningStripe = Color::rgb(245, 245, 235);
const Color kWood = Color::rgb(170, 112, 62);
const Color kBoard = Color::rgb(196, 140, 84);
const Color kPlate = Color::rgb(236, 238, 244);
const Color kTag = Color::rgb(255, 250, 226);

constexpr float kTopShelf = 0.9f;
constexpr float kLowShelf = -1.75f;

// A plate on a shelf with its name tag below it, centred at x.
Obj plate(Obj& stall, const char* name, float x, float shelf, const char* tag) {
  Obj p = stall.child(name).at(x, shelf, 0);
  p.child("Dish").at(0, 0.1f, 0.1f).shape(Primitive::Sphere, {1.45f, 0.32f, 0.05f}, kPlate);
  p.child("Tag").at(0, -0.45f, 0.05f).rect(1.45f, 0.42f, kTag);
  p.child("TagText").at(0, -0.45f, 0).text(tag, 0.28f, palette::kInk);
  return p;
}
}  // namespace

GameObject* level065(Engine& e) {
  Obj root = levelRoot(e, 65);
  prompt(root, "Tap the cherries!");
  Obj mark = checkmark(root, 1.55f, 2.65f, 1.0f);

  Obj stall = root.child("Stall").anim("CameraShake");
  stall.child("Awning").at(0, 2.65f, 0.5f).rect(6.6f, 0.9f, kAwning).order(-2);
  for (int i = 0; i < 6; ++i) {
    stall.child("AwningStripe" + std::to_string(i)).at(-2.75f + 1.1f * static_cast<float>(i), 2.65f, 0.49f)
        .rect(0.45f, 0.9f, kAwningStripe).order(-1);
  }
  stall.child("Back").at(0, -0.45f, 0.6f).rect(6.4f, 5.3f, kWood).order(-3);
  stall.child("TopBoard").at(0, kTopShelf - 0.12f, 0.5f).rect(6.4f, 0.2f, kBoard).order(-2);
  stall.child("LowBoard").at(0, kLowShelf - 0.12f, 0.5f).rect(6.4f, 0.2f, kBoard).order(-2);

  auto& s = root.add<Level44Script>();
  answers::wireBuzz(root, s);
  s.checkmarkGO = mark;
  s.part3 = true;
  s.wrongAnim.push_back(stall.player());

  struct Fruit {
    const char* name;
    const char* picture;
    const char* tag;
    float x, shelf;
  };
  const std::array<Fruit, 5> fruits = {{
      {"Avocado", emoji::kAvocado, "avocado", -2.0f, kTopShelf},
      {"Pear", emoji::kPear, "pear", 2.0f, kTopShelf},
      {"Lemon", emoji::kLemon, "lemon", -2.0f, kLowShelf},
      {"Banana", emoji::kBanana, "banana", 0, kLowShelf},
      {"Watermelon", emoji::kWatermelon, "melon", 2.0f, kLowShelf},
  }};
  for (const Fruit& f : fruits) {
    Obj p = plate(stall, f.name, f.x, f.shelf, f.tag);
    p.child("Fruit").at(0, 0.65f, -0.05f).emoji(f.picture, 1.15f);
    p.hitBox().onTap([sp = &s] {
      if (!ButtonsScriptFlags::levelsScreen) sp->Wrong1();
    });
  }
  Obj spot = plate(stall, "CherrySpot", 0, kTopShelf, "cherries");
  Obj cherries = spot.child("Cherries").at(0, 0.65f, -0.05f).emoji(emoji::kCherries, 1.15f).inactive();
  s.appleGO = cherries;
  // The spot is the plate and its tag; the cherries, once shown, sit on it.
  answers::rightAnswer(spot, [sp = &s] { sp->Correct(); });
  return root;
}

}  // namespace outwit::content::levels
