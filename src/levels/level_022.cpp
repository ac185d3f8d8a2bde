// Level 22: "Which one is the biggest?" over four cards: an elephant, a whale and a mountain,
// each drawn as big as its card, and a little earth. The earth is the answer: the world is bigger
// than anything on it. Anything else tapped shakes, buzzes and costs a star (Level4Script).
#include <array>
#include <functional>

#include "levels/answers/answers.h"
#include "levels/registry.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"

namespace outwit::content::levels {

GameObject* level022(Engine& e) {
  Obj root = levelRoot(e, 22);
  prompt(root, "Which one is the biggest?");
  Obj mark = checkmark(root, 1.45f, 1.6f, 1.3f);

  auto& s = root.add<Level4Script>();
  answers::wireBuzz(root, s);
  s.checkmarkGO = mark;

  struct Thing {
    const char* name;
    const char* picture;
    float x, y;
    std::function<void()> op;
  };
  const std::array<Thing, 3> things = {{
      {"Elephant", emoji::kElephant, -1.45f, 1.6f, [sp = &s] { sp->Wrong1(); }},
      {"Whale", emoji::kWhale, -1.45f, -1.45f, [sp = &s] { sp->Wrong2(); }},
      {"Mountain", emoji::kSnowCappedMountain, 1.45f, -1.45f, [sp = &s] { sp->Wrong3(); }},
  }};
  for (const Thing& t : things) {
    Obj c = answers::card(root, t.name, t.x, t.y, 2.6f, 2.6f);
    c.child("Picture").at(0, 0, -0.05f).emoji(t.picture, 2.3f);
    s.wrongAnim.push_back(answers::wrongAnswer(c, t.op));
  }
  Obj earth = answers::card(root, "Earth", 1.45f, 1.6f, 2.6f, 2.6f);
  earth.child("Picture").at(0, 0, -0.05f).emoji(emoji::kEarthAfrica, 0.8f);
  answers::rightAnswer(earth, [sp = &s] { sp->Correct(); });
  return root;
}

}  // namespace outwit::content::levels
