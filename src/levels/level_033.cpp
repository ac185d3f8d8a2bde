// Level 33: four ladders against a wall, and the question which one is not safe to climb. The
// tall one, the leaning one and the short one only look it: the third from the left has a rung
// broken in two, and that one is the answer (Level6Script). Any other ladder tapped shakes,
// buzzes and costs a star.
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
const Color kWall = Color::rgb(236, 214, 184);
const Color kFloor = Color::rgb(176, 140, 104);
const Color kWood = Color::rgb(160, 100, 52);
const Color kWoodLight = Color::rgb(196, 132, 70);
constexpr float kFloorY = -2.4f;
}  // namespace

GameObject* level033(Engine& e) {
  Obj root = levelRoot(e, 33);
  prompt(root, "Which ladder is not safe?");
  Obj mark = checkmark(root, 0, 2.6f, 1.1f);

  root.child("Wall").at(0, 0.35f, 0.5f).rect(7.0f, 5.6f, kWall).order(-2);
  root.child("Floor").at(0, kFloorY - 0.6f, 0.5f).rect(7.0f, 1.2f, kFloor).order(-1);

  auto& s = root.add<Level6Script>();
  answers::wireBuzz(root, s);
  s.checkmarkGO = mark;

  struct Ladder {
    const char* name;
    float x, height, lean;
    int rungs;
    Color wood;
    std::vector<int> cracked;
    std::function<void()> op;
  };
  const std::array<Ladder, 4> ladders = {{
      {"TallLadder", -2.35f, 4.6f, 0, 9, kWood, {}, [sp = &s] { sp->Wrong1(); }},
      {"LeaningLadder", -0.95f, 3.6f, -9, 7, kWoodLight, {}, [sp = &s] { sp->Wrong2(); }},
      {"BrokenLadder", 0.75f, 3.8f, 0, 7, kWood, {4}, nullptr},
      {"ShortLadder", 2.25f, 2.0f, 0, 3, kWoodLight, {}, [sp = &s] { sp->Wrong3(); }},
  }};
  for (const Ladder& l : ladders) {
    Obj o = root.child(l.name).at(l.x, kFloorY, 0.2f).turn(l.lean);
    answers::ladder(o, l.height, l.rungs, l.wood, {}, l.cracked);
    if (l.op) {
      s.wrongAnim.push_back(answers::wrongAnswer(o, l.op));
    } else {
      answers::rightAnswer(o, [sp = &s] { sp->Correct(); });
    }
  }
  return root;
}

}  // namespace outwit::content::levels
