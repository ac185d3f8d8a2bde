/*
 * Recolours a scene's pictures, materials and texts from one theme index read from the store.
 */
#include "shared/colour_theme.h"

#include "platform/core/engine.h"
#include "platform/store/store.h"

namespace outwit {

int SpawnColors::themeFor(int stored) const {
  // With three colours, 2 stays 2, while 3 and -1 give 0.
  return stored >= 0 && static_cast<std::size_t>(stored) < colors.size() ? stored : 0;
}

void SpawnColors::onFirstActive() {
  // Without colours even the fallback index 0 is out of range.
  if (colors.empty()) return;
  const int c = themeFor(engine().store().getInt(colorKey));
  for (auto& img : colorImgs) {
    if (auto* i = img.get()) i->color = colors[static_cast<std::size_t>(c)];
  }
  for (auto& m : colorMaterials) {
    if (m) m->color = colors[static_cast<std::size_t>(c)];
  }
  for (auto& t : text) {
    if (auto* x = t.get()) x->color = c == 1 ? blackColor : whiteColor;
  }
}

}  // namespace outwit
