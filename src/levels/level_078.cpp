// Level 78: a pine forest, seen from right in front of the nearest trees. One tree of the forest
// is not like the others, but from here it is out of sight: a swipe down backs away from the
// trees (Level83Script), more and more of the forest comes into view, and among the pines stands
// a decorated one. A tap on it solves the level; the pines only shake their needles.
#include <array>
#include <memory>
#include <string>

#include "levels/registry.h"
#include "levels/swipe_scrolls/scene.h"
#include "levels/swipe_scrolls/swipe_scrolls.h"
#include "platform/anim/clip.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/not_this.h"

namespace outwit::content::levels {

namespace {

const Color kSky = Color::rgb(186, 220, 240);
const Color kSnow = Color::rgb(236, 242, 248);
const Color kHill = Color::rgb(210, 224, 236);

constexpr float kGroundY = -2.4f;
constexpr float kTreeSize = 2.6f;

struct Tree {
  float x, z;
};
// The forest, row by row from the nearest. The first view sees only the middle of the nearest
// row; the odd tree stands at its left end, just out of sight.
const std::array<Tree, 13> kPines = {{{-1.4f, -3}, {0.2f, -3}, {1.8f, -3},
                                      {-4.6f, 0}, {-2.6f, 0}, {-0.6f, 0}, {1.4f, 0}, {3.4f, 0},
                                      {-5.6f, 3}, {-3.2f, 3}, {-0.8f, 3}, {1.6f, 3}, {4.0f, 3}}};
constexpr Tree kOddTree{-3.5f, -3};

// Found: the decorated tree hops and sparkles.
std::shared_ptr<AnimationClip> foundClip() {
  auto c = std::make_shared<AnimationClip>("TreeFound");
  c->localPositionOffset(Axis::Y, Curve::smooth({{0, 0}, {0.15f, 0.4f}, {0.3f, 0}, {0.45f, 0.2f}, {0.6f, 0}}));
  c->active(Curve::constant(1), "Sparkles");
  return c;
}

}  // namespace

GameObject* level078(Engine& e) {
  Obj root = levelRoot(e, 78);
  swipe::promptOnBand(root, "Find the tree that looks different!", 0.38f);
  Obj mark = checkmark(root, 0, 2.3f, 1.2f).order(swipe::kMarkOrder);

  // The forest, slid in depth by the swipe.
  Obj forest = root.child("Forest");
  forest.child("Sky").at(0, 8, 60).rect(110, 60, kSky).order(-12);
  forest.child("Hills").at(0, kGroundY + 2.5f, 50).rect(110, 6, kHill).order(-11);
  forest.child("Snow").at(0, kGroundY, 10).euler({90, 0, 0}).rect(60, 80, kSnow).order(-11);
  for (std::size_t i = 0; i < kPines.size(); ++i) {
    const Tree t = kPines[i];
    forest.child("Pine" + std::to_string(i + 1))
        .at(t.x, kGroundY + kTreeSize * 0.5f, t.z)
        .emoji(emoji::kEvergreenTree, kTreeSize)
        .order(-5)
        .hitBox()
        .apply(toolkit::notThis());
  }
  Obj odd = forest.child("OddTree").at(kOddTree.x, kGroundY + kTreeSize * 0.5f, kOddTree.z);
  odd.emoji(emoji::kChristmasTree, kTreeSize).order(-5).clip(foundClip());
  odd.child("Sparkles").at(0, 0.4f, -0.1f).emoji(emoji::kSparkles, 1.6f).order(-4).inactive();
  odd.hitBox();

  Level83Script* script = nullptr;
  root.sound().with<Level83Script>([&](Level83Script& s) {
    s.EZPOOL = forest;
    s.treeAnim = Ref(odd.player());
    s.checkmarkGO = mark;
    s.audioSource = Ref(root.audio());
    s.clip = clips({"chime"});
    script = &s;
  });
  odd.onTap([script] { script->Click(); });
  return root;
}

}  // namespace outwit::content::levels
