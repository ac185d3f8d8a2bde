#include "levels/swipe_scrolls/scene.h"

#include <utility>

#include "shared/palette.h"

namespace outwit::content::swipe {

Obj promptOnBand(Obj& root, std::string line, float size) {
  // In front of the touch plane, from just under the prompt to above the top of the screen.
  constexpr float kZ = -1.0f, kBottom = 3.0f, kTop = 6.2f;
  root.child("PromptBand").at(0, (kBottom + kTop) * 0.5f, kZ).rect(8.0f, kTop - kBottom, palette::kBackdrop).order(kBandOrder);
  return prompt(root, std::move(line), size).order(kPromptOrder);
}

}  // namespace outwit::content::swipe
