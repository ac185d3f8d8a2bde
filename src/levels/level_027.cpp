// Level 27: a winter landscape with three snowy trees; a tap turns each green. Once all three are
// green a sideways swipe slides the landscape (Level8ScriptPart2): swiped to the right, a fourth
// snowy tree comes in from beyond the left edge. It shakes at the first two taps and turns green
// at the third (taps at least 0.25 s apart), which solves the level.
#include <vector>

#include "levels/registry.h"
#include "levels/turntables/hidden_trees.h"
#include "levels/turntables/winter_landscape.h"
#include "shared/builder.h"

namespace outwit::content::levels {

GameObject* level027(Engine& e) {
  Obj root = levelRoot(e, 27);
  prompt(root, "Make every tree green!");
  Obj mark = checkmark(root, 0, 2.6f, 1.3f);
  auto& script = root.add<Level8ScriptPart2>();
  std::vector<Obj> trees = turntables::winterLandscape(root, script, mark, -5.6f);
  trees[0].onTap([&script] { script.Tree1(); });
  trees[1].onTap([&script] { script.Tree2(); });
  trees[2].onTap([&script] { script.Tree3(); });
  trees[3].onTap([&script] { script.Tree4(); });
  return root;
}

}  // namespace outwit::content::levels
