#pragma once
// The pictures of the 30 quiz items, indexed like the item table: an emoji each, and for the
// three kitchen machines no emoji shows (the refrigerator, the microwave, the blender) a picture
// drawn from plates.
#include <array>

#include "platform/core/object.h"
#include "shared/ui_kit.h"

namespace outwit::botmatch {

// The emoji of each item ("" for the three drawn ones).
extern const std::array<const char*, 30> kItemPictures;

// The drawn picture of item 5, 6 or 7 as an inactive child of `card`, about `size` pixels square.
GameObject& drawnItem(ui::UiNode card, int item, float size);

}  // namespace outwit::botmatch
