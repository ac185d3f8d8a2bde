// Level 21: four cards and the question "Which one is not a fruit?". Three cards show a banana,
// grapes and a strawberry; the fourth only says "apple". That card is the answer: the word apple
// is a word, not a fruit. A fruit tapped shakes, buzzes and costs a star (Level6Script).
#include <array>
#include <functional>

#include "levels/answers/answers.h"
#include "levels/registry.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"

namespace outwit::content::levels {

namespace {
const Color kApple = Color::rgb(196, 40, 48);
}  // namespace

GameObject* level021(Engine& e) {
  Obj root = levelRoot(e, 21);
  prompt(root, "Which one is not a fruit?");
  Obj mark = checkmark(root, 1.45f, -1.45f, 1.3f);

  auto& s = root.add<Level6Script>();
  answers::wireBuzz(root, s);
  s.checkmarkGO = mark;

  struct Fruit {
    const char* name;
    const char* picture;
    float x, y;
    std::function<void()> op;
  };
  const std::array<Fruit, 3> fruits = {{
      {"Banana", emoji::kBanana, -1.45f, 1.6f, [sp = &s] { sp->Wrong1(); }},
      {"Grapes", emoji::kGrapes, 1.45f, 1.6f, [sp = &s] { sp->Wrong2(); }},
      {"Strawberry", emoji::kStrawberry, -1.45f, -1.45f, [sp = &s] { sp->Wrong3(); }},
  }};
  for (const Fruit& f : fruits) {
    Obj c = answers::card(root, f.name, f.x, f.y, 2.6f, 2.6f);
    c.child("Picture").at(0, 0, -0.05f).emoji(f.picture, 1.8f);
    s.wrongAnim.push_back(answers::wrongAnswer(c, f.op));
  }
  Obj word = answers::card(root, "AppleWord", 1.45f, -1.45f, 2.6f, 2.6f);
  word.child("Word").at(0, 0, -0.05f).text("apple", 0.62f, kApple);
  answers::rightAnswer(word, [sp = &s] { sp->Correct(); });
  return root;
}

}  // namespace outwit::content::levels
