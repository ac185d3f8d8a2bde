// Level 42: the question is written backwards, "?rewsna eht si hcihW" (which is the answer?), over
// four answer buttons: "answer", "the answer", "this one!" and "rewsna". Read the way the question
// is written, the answer is "rewsna". Any other button shakes, buzzes and costs a star
// (Level18Script).
#include <array>
#include <functional>

#include "levels/answers/answers.h"
#include "levels/registry.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"

namespace outwit::content::levels {

namespace {
const std::array<Color, 4> kButtons = {Color::rgb(88, 110, 236), Color::rgb(236, 110, 88), Color::rgb(60, 170, 110),
                                       Color::rgb(200, 120, 220)};
}  // namespace

GameObject* level042(Engine& e) {
  Obj root = levelRoot(e, 42);
  prompt(root, "?rewsna eht si hcihW");
  root.child("Thinker").at(0, 2.35f, 1).emoji(emoji::kThinkingFace, 1.2f);
  Obj mark = checkmark(root, 2.3f, 2.3f, 1.1f);

  auto& s = root.add<Level18Script>();
  answers::wireBuzz(root, s);
  s.checkmarkGO = mark;

  struct Button {
    const char* name;
    const char* words;
    std::function<void()> op;
  };
  const std::array<Button, 4> buttons = {{
      {"AnswerButton", "answer", [sp = &s] { sp->Wrong1(); }},
      {"TheAnswerButton", "the answer", [sp = &s] { sp->Wrong2(); }},
      {"RewsnaButton", "rewsna", [sp = &s] { sp->Correct(); }},
      {"ThisOneButton", "this one!", [sp = &s] { sp->Wrong3(); }},
  }};
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const Button& b = buttons[i];
    Obj o = root.child(b.name).at(0, 1.0f - 1.35f * static_cast<float>(i), 1).rect(4.6f, 1.05f, kButtons[i]);
    o.child("Shade").at(0, -0.08f, 0.05f).rect(4.6f, 1.05f, Color::rgb(0, 0, 0, 50));
    o.child("Words").at(0, 0, -0.05f).text(b.words, 0.5f, palette::kWhite);
    if (i == 2) {
      answers::rightAnswer(o, b.op);
    } else {
      s.wrongAnim.push_back(answers::wrongAnswer(o, b.op));
    }
  }
  return root;
}

}  // namespace outwit::content::levels
