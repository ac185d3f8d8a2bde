// Level 64: "Find the peanut!" over a picnic of brown look-alikes, a potato, a chestnut and a loaf
// of bread, while a plane flies by at the top right. The peanut is hidden in plane sight: it is
// the small one beside the plane (Level6Script). A look-alike tapped shakes, buzzes and costs a
// star.
#include <array>
#include <functional>

#include "levels/answers/answers.h"
#include "levels/registry.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"

namespace outwit::content::levels {

namespace {
const Color kSky = Color::rgb(196, 228, 250);
const Color kGrass = Color::rgb(134, 200, 96);
const Color kBlanket = Color::rgb(226, 92, 92);
const Color kBlanketCheck = Color::rgb(250, 236, 236);
}  // namespace

GameObject* level064(Engine& e) {
  Obj root = levelRoot(e, 64);
  prompt(root, "Find the peanut!");
  Obj mark = checkmark(root, 0, 1.3f, 1.2f);

  root.child("Sky").at(0, 1.55f, 0.5f).rect(7.0f, 3.9f, kSky).order(-3);
  root.child("Grass").at(0, -2.1f, 0.5f).rect(7.0f, 3.5f, kGrass).order(-3);
  root.child("Cloud").at(-1.9f, 2.4f, 0.5f).emoji(emoji::kCloudPlain, 1.1f).order(-2);
  root.child("Cloud2").at(0.2f, 1.8f, 0.5f).emoji(emoji::kCloudPlain, 0.8f).order(-2);
  Obj blanket = root.child("Blanket").at(0, -1.6f, 0.5f).rect(6.0f, 2.6f, kBlanket).order(-2);
  for (int i = 0; i < 5; ++i) {
    blanket.child("Stripe" + std::to_string(i)).at(-2.4f + 1.2f * static_cast<float>(i), 0, -0.01f)
        .rect(0.35f, 2.6f, kBlanketCheck).order(-1);
  }
  root.child("Plane").at(1.75f, 2.55f, 0.3f).turn(12).emoji(emoji::kAirplane, 1.05f);

  auto& s = root.add<Level6Script>();
  answers::wireBuzz(root, s);
  s.checkmarkGO = mark;

  struct LookAlike {
    const char* name;
    const char* picture;
    float x, y, size;
    std::function<void()> op;
  };
  const std::array<LookAlike, 3> things = {{
      {"Potato", emoji::kPotato, -1.9f, -1.35f, 1.5f, [sp = &s] { sp->Wrong1(); }},
      {"Chestnut", emoji::kChestnut, 0.1f, -1.75f, 1.3f, [sp = &s] { sp->Wrong2(); }},
      {"Bread", emoji::kBread, 1.95f, -1.3f, 1.4f, [sp = &s] { sp->Wrong3(); }},
  }};
  for (const LookAlike& t : things) {
    Obj o = root.child(t.name).at(t.x, t.y, 0).emoji(t.picture, t.size);
    s.wrongAnim.push_back(answers::wrongAnswer(o, t.op));
  }
  Obj peanut = root.child("Peanut").at(2.75f, 2.05f, 0).turn(-20).emoji(emoji::kPeanuts, 0.5f);
  answers::rightAnswer(peanut, [sp = &s] { sp->Correct(); }, 0.12f);
  return root;
}

}  // namespace outwit::content::levels
