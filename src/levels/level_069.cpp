// Level 69: the winter landscape again, and "all" the trees to turn green. The three on the screen
// turn green at a tap; then a sideways swipe slides the landscape (Level8ScriptPart5) to a fourth
// tree beyond the right edge. It turns green at a tap, but the first tree turns back to snow: the
// player swipes back and taps the first tree again, which solves the level.
#include <vector>

#include "levels/registry.h"
#include "levels/turntables/hidden_trees.h"
#include "levels/turntables/winter_landscape.h"
#include "shared/builder.h"

namespace outwit::content::levels {

GameObject* level069(Engine& e) {
  Obj root = levelRoot(e, 69);
  prompt(root, "Make ALL the trees green!");
  Obj mark = checkmark(root, 0, 2.6f, 1.3f);
  auto& script = root.add<Level8ScriptPart5>();
  std::vector<Obj> trees = turntables::winterLandscape(root, script, mark, 5.6f);
  trees[0].onTap([&script] { script.Tree1(); });
  trees[1].onTap([&script] { script.Tree2(); });
  trees[2].onTap([&script] { script.Tree3(); });
  trees[3].onTap([&script] { script.Tree4(); });
  return root;
}

}  // namespace outwit::content::levels
