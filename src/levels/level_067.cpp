// Level 67: four clever animals, and none of them is the smartest. The smartest one is the brain
// guy, who peeks in from the side of the screen now and then (Level88Script): a tap on him while
// he is there solves the level. A tapped animal only wobbles and buzzes.
#include <array>

#include "levels/frame_answers/frame_answers.h"
#include "levels/registry.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/flags.h"
#include "shared/palette.h"
#include "shared/refs.h"
#include "toolkit/not_this.h"

namespace outwit::content::levels {

namespace {
struct Candidate {
  const char* name;
  const char* picture;
  float x, y;
};
const std::array<Candidate, 4> kCandidates = {{
    {"Owl", emoji::kOwl, -1.25f, 2.15f},
    {"Robot", emoji::kRobot, 1.25f, 2.15f},
    {"Dolphin", emoji::kDolphin, -1.25f, -2.45f},
    {"Octopus", emoji::kOctopus, 1.25f, -2.45f},
}};
}  // namespace

GameObject* level067(Engine& e) {
  Obj root = levelRoot(e, 67);
  root.tag("LevelScript");
  prompt(root, "Tap the smartest one here");

  for (const Candidate& c : kCandidates) {
    Obj o = root.child(c.name).at(c.x, c.y, 1).emoji(c.picture, 1.45f);
    o.child("Spot").at(0, -0.62f, 0.3f).shape(Primitive::Sphere, {1.5f, 0.34f, 0.05f}, palette::kStarSlot);
    o.hitBox().apply(toolkit::notThis());
  }
  // The middle stays clear for the brain guy, who peeks in at this height from either side.
  Obj mark = checkmark(root, 0, -0.15f, 1.6f);
  root.child("Question").at(0, -0.15f, 1).emoji(emoji::kQuestionMark, 1.1f);
  root.with<Level88Script>([&](Level88Script& s) { s.checkmarkGO = mark; });
  return root;
}

}  // namespace outwit::content::levels
