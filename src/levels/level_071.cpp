// Level 71: "wuts the mistake here?" over three ladders, one of them missing a rung and one
// leaning. The ladders are not it: the mistake is the word "wuts" of the question itself, tapped
// where it stands (Level6Script). A ladder tapped shakes, buzzes and costs a star.
#include <array>
#include <functional>
#include <vector>

#include "levels/answers/answers.h"
#include "levels/registry.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"

namespace outwit::content::levels {

namespace {
const Color kSky = Color::rgb(200, 230, 250);
const Color kGrass = Color::rgb(134, 200, 96);
const Color kWood = Color::rgb(160, 100, 52);
const Color kWoodLight = Color::rgb(196, 132, 70);
constexpr float kGroundY = -2.3f;
}  // namespace

GameObject* level071(Engine& e) {
  Obj root = levelRoot(e, 71);
  PromptParts line = promptWithWord(root, "", "wuts", " the mistake here?", "WutsWord");
  Obj mark = checkmark(root, 0, 2.6f, 1.1f);

  root.child("Sky").at(0, 0.5f, 0.5f).rect(7.0f, 5.8f, kSky).order(-2);
  root.child("Grass").at(0, kGroundY - 0.6f, 0.5f).rect(7.0f, 1.2f, kGrass).order(-1);
  root.child("Sun").at(2.4f, 2.3f, 0.5f).emoji(emoji::kSun, 0.9f).order(-1);

  auto& s = root.add<Level6Script>();
  answers::wireBuzz(root, s);
  s.checkmarkGO = mark;
  answers::rightAnswer(line.word, [sp = &s] { sp->Correct(); }, 0.08f);

  struct Ladder {
    const char* name;
    float x, height, lean;
    int rungs;
    Color wood;
    std::vector<int> missing;
    std::function<void()> op;
  };
  const std::array<Ladder, 3> ladders = {{
      {"LeftLadder", -1.9f, 3.4f, 0, 6, kWood, {}, [sp = &s] { sp->Wrong1(); }},
      {"GapLadder", 0, 3.4f, 0, 6, kWoodLight, {3}, [sp = &s] { sp->Wrong2(); }},
      {"LeaningLadder", 1.9f, 3.4f, -10, 6, kWood, {}, [sp = &s] { sp->Wrong3(); }},
  }};
  for (const Ladder& l : ladders) {
    Obj o = root.child(l.name).at(l.x, kGroundY, 0.2f).turn(l.lean);
    answers::ladder(o, l.height, l.rungs, l.wood, l.missing);
    s.wrongAnim.push_back(answers::wrongAnswer(o, l.op));
  }
  return root;
}

}  // namespace outwit::content::levels
