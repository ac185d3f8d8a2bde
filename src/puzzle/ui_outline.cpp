/*
 * Applies the outline to the object's image, its text or both; switching off sets the width to 0.
 */
#include "puzzle/ui_outline.h"

#include "platform/ui/widgets.h"

namespace outwit {

void UIOutline::apply(bool on) {
  if (auto* img = object().get<UIImage>()) {
    img->borderWidth = on ? width : 0;
    img->borderColor = color;
  }
  if (auto* text = object().get<UIText>()) {
    text->style.outlineWidth = on ? width : 0;
    text->style.outlineColor = color;
  }
}

}  // namespace outwit
