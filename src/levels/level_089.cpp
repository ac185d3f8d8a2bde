// Level 89: "Tap number 6!" over three cards that each show a six: the digit 6, the word "six"
// and the Roman VI. None of them is it: the words "number 6" of the prompt are, tapped where
// they stand (Level18Script). A card tapped shakes, buzzes and costs a star.
#include <array>
#include <functional>

#include "levels/answers/answers.h"
#include "levels/registry.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"

namespace outwit::content::levels {

namespace {
const Color kNumber = Color::rgb(70, 96, 200);
}  // namespace

GameObject* level089(Engine& e) {
  Obj root = levelRoot(e, 89);
  PromptParts line = promptWithWord(root, "Tap ", "number 6", "!", "Number6Word");
  Obj mark = checkmark(root, 0, 2.55f, 1.1f);

  auto& s = root.add<Level18Script>();
  answers::wireBuzz(root, s);
  s.checkmarkGO = mark;
  answers::rightAnswer(line.word, [sp = &s] { sp->Correct(); }, 0.08f);

  struct Six {
    const char* name;
    const char* words;
    float size;
    float x, y;
    std::function<void()> op;
  };
  const std::array<Six, 3> sixes = {{
      {"DigitSix", "6", 1.9f, -1.5f, 0.9f, [sp = &s] { sp->Wrong1(); }},
      {"WordSix", "six", 0.95f, 1.5f, 0.9f, [sp = &s] { sp->Wrong2(); }},
      {"RomanSix", "VI", 1.3f, 0, -2.0f, [sp = &s] { sp->Wrong3(); }},
  }};
  for (const Six& six : sixes) {
    Obj c = answers::card(root, six.name, six.x, six.y, 2.5f, 2.5f);
    c.child("Face").at(0, 0, -0.05f).text(six.words, six.size, kNumber);
    s.wrongAnim.push_back(answers::wrongAnswer(c, six.op));
  }
  return root;
}

}  // namespace outwit::content::levels
