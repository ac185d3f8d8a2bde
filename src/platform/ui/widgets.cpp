/*
 * Lays out and paints UI widgets and turns pointer events into button clicks and slider values.
 * Each object has a local rectangle, worked out from its parent's by anchors, and a map from local
 * to screen coordinates that carries the scales of its ancestors. Anchors therefore work on
 * unscaled rectangles, and screen positions come from applying the map last. Graphics draw
 * themselves into a rectangle given by the caller, with the inherited alpha and scale passed in.
 * Buttons change a graphic's tint, while sliders move the anchors of their fill and handle, so the
 * next layout query shows the new value.
 */
#include "platform/ui/widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_layout.h"

namespace outwit {

// A negative scale swaps the two corners, so the smaller one becomes the origin and the size stays
// positive.
Rect UiMap::apply(const Rect& r) const {
  Vec2 a = apply(r.min()), b = apply(r.max());
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

namespace ui_layout {

bool isRootCanvas(const GameObject& o) {
  if (!o.get<Canvas>()) return false;
  for (const GameObject* p = o.parent(); p; p = p->parent()) {
    if (p->get<Canvas>()) return false;
  }
  return true;
}

// The object's scale goes into the map and not into `local`, so children lay themselves out in
// unscaled units. An object without a RectTransform hands on its parent's frame unchanged, its own
// scale included in what is ignored.
void childFrame(const GameObject& o, const Rect& parentLocal, const UiMap& parentMap, Rect& local, UiMap& map) {
  const RectTransform* rt = o.get<RectTransform>();
  if (!rt) {
    local = parentLocal;
    map = parentMap;
    return;
  }
  local = rt->rectIn(parentLocal);
  Vec2 pivotPt = local.min() + rt->pivot * Vec2{local.w, local.h};
  Vec3 s3 = o.localScale();
  Vec2 k{s3.x, s3.y};
  // Scaling must leave the pivot where it is. With an identity parent, pivot x 100 and scale 2,
  // the offset is 100 - 200 = -100, so 100 maps to 100 and 110 maps to 120.
  map.offset = parentMap.offset + parentMap.scale * (pivotPt - k * pivotPt);
  map.scale = parentMap.scale * k;
}

// Recurses up to the root canvas, which takes the whole screen whatever its own RectTransform
// says. With no canvas above, the topmost object is laid out against the screen.
void frameOf(const GameObject& o, Rect& local, UiMap& map) {
  const Rect screen{0, 0, kScreenWidth, kScreenHeight};
  if (isRootCanvas(o)) {
    local = screen;
    map = UiMap{};
    return;
  }
  Rect parentLocal = screen;
  UiMap parentMap;
  if (o.parent()) frameOf(*o.parent(), parentLocal, parentMap);
  childFrame(o, parentLocal, parentMap, local, map);
}

}  // namespace ui_layout

// ---------------------------------------------------------------- RectTransform

Vec2 RectTransform::anchoredPosition() const {
  Vec3 p = object().localPosition();
  return {p.x, p.y};
}

void RectTransform::setAnchoredPosition(Vec2 p) {
  Vec3 cur = object().localPosition();
  object().setLocalPosition({p.x, p.y, cur.z});
}

// The insets are margins from the parent's edges. In a parent 200 wide starting at 0, insets 10
// and 30 give sizeDelta -40 and position -10, so rectIn returns 10 to 170.
RectTransform& RectTransform::stretch(Vec2 insetMin, Vec2 insetMax) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  sizeDelta = -(insetMin + insetMax);
  setAnchoredPosition((insetMin - insetMax) * 0.5f);
  return *this;
}

// Anchor and pivot are the same point, so with anchor (1, 1) and position 0 the widget's max
// corner lies on the parent's max corner.
RectTransform& RectTransform::place(Vec2 anchor, Vec2 size, Vec2 position) {
  anchorMin = anchorMax = pivot = anchor;
  sizeDelta = size;
  setAnchoredPosition(position);
  return *this;
}

// The size is the span between the anchors plus sizeDelta: equal anchors make sizeDelta the whole
// size, and spread anchors make the widget grow with its parent.
Rect RectTransform::rectIn(const Rect& parent) const {
  Vec2 pmin = parent.min(), psize{parent.w, parent.h};
  Vec2 aMin = pmin + anchorMin * psize;
  Vec2 aMax = pmin + anchorMax * psize;
  Vec2 size = (aMax - aMin) + sizeDelta;
  Vec2 ref = aMin + (aMax - aMin) * pivot;
  Vec2 pos = ref + anchoredPosition() - pivot * size;
  return {pos.x, pos.y, size.x, size.y};
}

Rect RectTransform::screenRect() const {
  Rect local;
  UiMap map;
  ui_layout::frameOf(object(), local, map);
  return map.apply(local);
}

// ---------------------------------------------------------------- Canvas, CanvasGroup

void Canvas::onEnable() { engine().facility<EventSystem>(); }

bool CanvasGroup::setFloatChannel(std::string_view name, float v) {
  if (name != "alpha") return false;
  alpha = v;
  return true;
}

std::optional<float> CanvasGroup::floatChannel(std::string_view name) const {
  if (name != "alpha") return std::nullopt;
  return alpha;
}

// Judged by where the alpha is heading, not by its present value, so the group counts as fading
// out from the first moment of the fade. A later heading above the limit clears the flag.
void CanvasGroup::channelHeading(std::string_view name, float towards) {
  if (name != "alpha") return;
  fadingOut_ = towards <= kFadedOutAlpha;
  fadeAlpha_ = alpha;
}

// ---------------------------------------------------------------- Graphic

Color Graphic::drawColor(float alpha) const {
  // Each alpha is clamped before they are multiplied, so an overshooting one cannot cancel a fade:
  // 2 with a group alpha of 0.5 gives 0.5, not 1.
  Color c = multiply(color, tint);
  c.a = std::clamp(c.a, 0.0f, 1.0f) * std::clamp(alpha, 0.0f, 1.0f);
  return c;
}

bool Graphic::setFloatChannel(std::string_view name, float v) {
  if (name != "alpha") return false;
  color.a = v;
  return true;
}

std::optional<float> Graphic::floatChannel(std::string_view name) const {
  if (name != "alpha") return std::nullopt;
  return color.a;
}

bool Graphic::setColorChannel(std::string_view name, Color c) {
  if (name != "color") return false;
  color = c;
  return true;
}

std::optional<Color> Graphic::colorChannel(std::string_view name) const {
  if (name != "color") return std::nullopt;
  return color;
}

// ---------------------------------------------------------------- UIImage

bool UIImage::paintsOpaque(float alpha) const {
  return sprite.empty() && fill == Fill::None && cornerRadius <= 0 && borderWidth <= 0 && drawColor(alpha).a >= 1.0f;
}

bool UIImage::paintsSeeThrough(float alpha) const {
  const float a = drawColor(alpha).a;
  return sprite.empty() && fill == Fill::None && cornerRadius <= 0 && borderWidth <= 0 && a > 0 && a < 1.0f;
}

// Returns how many rectangles of `out` were filled. Rounded corners leave a cross of two
// overlapping bars: 100 by 40 with radius 10 gives 80 by 40 and 100 by 20.
int UIImage::opaqueCross(const Rect& r, float alpha, Rect out[2]) const {
  if (!sprite.empty() || fill != Fill::None || drawColor(alpha).a < 1.0f) return 0;
  if (borderWidth > 0) {
    Color bc = multiply(borderColor, tint);
    if (bc.a < 1.0f) return 0;
  }
  // Held to half the shorter side, otherwise a large radius would make the bars' sizes negative.
  const float rad = std::min(cornerRadius, std::min(r.w, r.h) * 0.5f);
  if (rad <= 0) {
    out[0] = r;
    return 1;
  }
  out[0] = {r.x + rad, r.y, r.w - 2 * rad, r.h};
  out[1] = {r.x, r.y + rad, r.w, r.h - 2 * rad};
  return 2;
}

void UIImage::draw(Painter& p, const Rect& r, float alpha, Vec2 scale) const {
  Color c = drawColor(alpha);
  if (c.a <= 0 || r.w <= 0 || r.h <= 0) return;
  float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  if (fill != Fill::None && amount <= 0) return;
  float k = std::min(std::abs(scale.x), std::abs(scale.y));
  Rect shown = r;
  if (fill == Fill::Horizontal) shown.w *= amount;
  if (fill == Fill::Vertical) shown.h *= amount;
  // A partly filled picture is drawn at its full rectangle and clipped to the filled part, so it
  // is cut off and not squeezed.
  if (!sprite.empty()) {
    bool clipped = fill == Fill::Horizontal || fill == Fill::Vertical;
    if (clipped) p.clip(shown);
    float turn = object().localEuler().z;
    if (preserveAspect) {
      p.emoji(sprite, r, c, turn);
    } else {
      RenderResources::Tex t = p.resources().emoji(sprite, static_cast<int>(std::ceil(r.h * p.scaleY())));
      if (t) p.texture(t.tex, r, c, turn);
    }
    if (clipped) p.clearClip();
    return;
  }
  float radius = cornerRadius * k;
  // A full radial fill skips the pie and is painted as an ordinary panel, with its corners and
  // border.
  if (fill == Fill::Radial && amount < 1.0f) {
    p.clip(r);
    float sweep = amount * 360.0f;
    // The radius is half the diagonal plus 1, so the pie reaches the corners and the clip trims
    // it: a 30 by 40 panel gets 26. The sweep ends at 90 degrees, so an amount of 0.25 runs from 0
    // to 90.
    p.pie(r.center(), std::hypot(r.w, r.h) * 0.5f + 1, 90.0f - sweep, sweep, c);
    p.clearClip();
    return;
  }
  if (borderWidth > 0) {
    // The border fades with the panel and its groups.
    Color bc = multiply(borderColor, tint);
    bc.a = std::clamp(bc.a, 0.0f, 1.0f) * std::clamp(alpha, 0.0f, 1.0f) * std::clamp(color.a, 0.0f, 1.0f);
    float bw = borderWidth * k;
    // The panel colour fills only the area inside the border, so a see-through border does not
    // blend with it. Taking the border width off the radius keeps both curves concentric.
    Rect inner{shown.x + bw, shown.y + bw, shown.w - 2 * bw, shown.h - 2 * bw};
    p.roundedRect(inner, std::max(radius - bw, 0.0f), c);
    p.roundedFrame(shown, radius, bw, bc);
    return;
  }
  p.roundedRect(shown, radius, c);
}

bool UIImage::setFloatChannel(std::string_view name, float v) {
  if (name == "fill") {
    fillAmount = v;
    return true;
  }
  return Graphic::setFloatChannel(name, v);
}

std::optional<float> UIImage::floatChannel(std::string_view name) const {
  if (name == "fill") return fillAmount;
  return Graphic::floatChannel(name);
}

// ---------------------------------------------------------------- UIText

float UIText::drawnSize(const Painter& p, const Rect& r) const {
  if (minSize <= 0 || minSize >= style.size || text.empty()) return style.size;
  Fit& f = fit_;
  // Keeps the last fit and measures again only when an input differs. Anything new that affects
  // the fitted size must join this comparison, or a stale size is drawn.
  if (f.text != text || f.size != style.size || f.minSize != minSize || f.w != r.w || f.h != r.h ||
      f.pixels != p.scaleY() || f.wrap != style.wrap || f.bold != style.bold || f.lineSpacing != style.lineSpacing) {
    f = {text, style.size, minSize, r.w, r.h, p.scaleY(), style.wrap, style.bold, style.lineSpacing,
         p.fitTextSize(text, style, r, minSize)};
  }
  return f.result;
}

// Fitting ignores the scale, so a widget that is animated in scale keeps its line breaks and grows
// evenly: 200 by 50 at scale 2 is fitted as 100 by 25, and a fitted size of 20 is drawn at 40. The
// height is divided by scale.y, so callers must rule out zero first, as paintedBounds and draw do.
TextStyle UIText::drawnStyle(const Painter& p, const Rect& r, Vec2 scale) const {
  const float k = std::abs(scale.y);
  TextStyle s = style;
  if (minSize > 0) {
    // Fitted at the widget's own size: the rectangle without its scale.
    const Rect unscaled{r.x, r.y, r.w / std::max(std::abs(scale.x), 1e-6f), r.h / k};
    s.size = drawnSize(p, unscaled);
  }
  s.size *= k;
  s.outlineWidth *= k;
  s.shadowOffset *= k;
  return s;
}

Rect UIText::paintedBounds(const Painter& p, const Rect& r, Vec2 scale) const {
  if (text.empty() || std::abs(scale.y) <= 0) return r;
  const TextStyle s = drawnStyle(p, r, scale);
  const Vec2 block = p.measureText(text, s, s.wrap ? r.w : 0);
  // The block is aligned in the box as textBox aligns it; lines may run past it either way.
  const float kx = s.halign == HAlign::Left ? 0.0f : (s.halign == HAlign::Center ? 0.5f : 1.0f);
  const float ky = s.valign == VAlign::Top ? 0.0f : (s.valign == VAlign::Middle ? 0.5f : 1.0f);
  // Text 140 wide centred in a box 100 wide starts 20 before the box and ends 20 after it.
  const float x0 = std::min(r.x, r.x + (r.w - block.x) * kx);
  const float y0 = std::min(r.y, r.y + (r.h - block.y) * (1.0f - ky));
  const float x1 = std::max(r.x + r.w, x0 + block.x), y1 = std::max(r.y + r.h, y0 + block.y);
  const float pad = s.outlineWidth + std::max(std::abs(s.shadowOffset.x), std::abs(s.shadowOffset.y)) + s.size * 0.25f;
  return {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
}

void UIText::draw(Painter& p, const Rect& r, float alpha, Vec2 scale) const {
  if (text.empty()) return;
  Color c = drawColor(alpha);
  if (c.a <= 0) return;
  float k = std::abs(scale.y);
  if (k <= 0) return;
  TextStyle s = drawnStyle(p, r, scale);
  s.color = c;
  // Outline and shadow have alphas of their own, so they are multiplied by the same fade as the
  // letters and vanish with them.
  float a = std::clamp(alpha, 0.0f, 1.0f) * std::clamp(color.a * tint.a, 0.0f, 1.0f);
  s.outlineColor.a *= a;
  s.shadowColor.a *= a;
  p.textBox(text, r, s);
}

// ---------------------------------------------------------------- Button

void Button::refreshLook() {
  Graphic* g = targetGraphic.get();
  if (!g) g = object().get<Graphic>();
  if (!g) return;
  g->tint = !interactable ? disabledTint : (isHeld() ? pressedTint : normalTint);
}

void Button::press() {
  if (interactable && isLive() && onClick) onClick();
}

void Button::onPointerDown(const PointerEvent& e) {
  if (!interactable) return;
  heldBy_.insert(e.pointerId);
  refreshLook();
}

// Does not ask for `interactable`: a button switched off while held must still forget the finger.
// Erasing an id that was not recorded does nothing.
void Button::onPointerUp(const PointerEvent& e) {
  heldBy_.erase(e.pointerId);
  refreshLook();
}

void Button::onPointerClick(const PointerEvent&) {
  if (interactable && onClick) onClick();
}

// Forgets the held fingers, so the button does not come back with its pressed tint.
void Button::onDisable() {
  heldBy_.clear();
  refreshLook();
}

// ---------------------------------------------------------------- Slider

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

// The value and layout are updated before the callback, so the handler sees the new state. Layout
// runs even for an unchanged value, since the range may have changed.
void Slider::setValue(float v, bool notify) {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  bool changed = v != value_;
  value_ = v;
  layout();
  if (changed && notify && onValueChanged) onValueChanged(value_);
}

void Slider::layout() {
  float n = normalizedValue();
  if (RectTransform* f = fillRect.get()) {
    f->anchorMin.x = 0;
    f->anchorMax.x = n;
  }
  if (RectTransform* h = handleRect.get()) {
    h->anchorMin.x = n;
    h->anchorMax.x = n;
  }
}

void Slider::onEnable() { layout(); }

// Uses the on-screen rectangle, so ancestors' scales count. For a slider from x 100, 200 wide, a
// touch at 150 gives 0.25, which is 2 in a range of 0 to 8. Dragging past an end holds the value
// there.
void Slider::setFromScreen(Vec2 p) {
  RectTransform* rt = object().get<RectTransform>();
  if (!rt || !interactable) return;
  Rect r = rt->screenRect();
  if (r.w <= 0) return;
  float t = std::clamp((p.x - r.x) / r.w, 0.0f, 1.0f);
  setValue(minValue + (maxValue - minValue) * t);
}

void Slider::onPointerDown(const PointerEvent& e) { setFromScreen(e.position); }
void Slider::onPointerDrag(const PointerEvent& e) { setFromScreen(e.position); }

}  // namespace outwit
