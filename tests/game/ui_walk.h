#pragma once
// Walking a built scene's interface as the canvases draw it, for the layout and colour checks of
// the game's texts: every graphic in draw order (hidden panels included, as they look once shown),
// the plates a text is drawn on, and the colour they leave behind it.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/widgets.h"
#include "shared/palette.h"

namespace outwit::testing {

struct DrawnGraphic {
  GameObject* object;
  Graphic* graphic;
  GameObject* panel;  // the child of the root canvas it belongs to
  int canvasOrder;
};

namespace ui_walk_detail {

inline void walk(GameObject& o, GameObject* panel, int order, std::vector<DrawnGraphic>& out) {
  if (o.isPendingDestroy()) return;
  for (Graphic* g : o.getAll<Graphic>()) out.push_back({&o, g, panel, order});
  for (GameObject* c : o.children()) walk(*c, panel ? panel : c, order, out);
}

inline bool isAncestorOrSelf(const GameObject* a, const GameObject* of) {
  for (const GameObject* p = of; p; p = p->parent()) {
    if (p == a) return true;
  }
  return false;
}

}  // namespace ui_walk_detail

// Every graphic of the scene's root canvases, in the order they draw: canvases by sort order
// (then creation), parents before children, earlier siblings first. Inactive objects are included.
inline std::vector<DrawnGraphic> drawOrder(const Engine& e, int maxCanvasOrder = 1 << 30) {
  std::vector<std::pair<Canvas*, GameObject*>> roots;
  for (GameObject* o : e.allObjects()) {
    if (o->parent() || o->isPendingDestroy()) continue;
    if (auto* c = o->get<Canvas>(); c && c->sortOrder <= maxCanvasOrder) roots.emplace_back(c, o);
  }
  std::stable_sort(roots.begin(), roots.end(),
                   [](const auto& a, const auto& b) { return a.first->sortOrder < b.first->sortOrder; });
  std::vector<DrawnGraphic> out;
  for (auto& [canvas, obj] : roots) ui_walk_detail::walk(*obj, nullptr, canvas->sortOrder, out);
  return out;
}

// True when `o` would show whenever `viewer` shows: every object on its way up that is switched
// off, or faded out by its group, is also above (or is) the viewer.
inline bool showsWith(const GameObject& o, const GameObject& viewer) {
  for (const GameObject* p = &o; p; p = p->parent()) {
    if (ui_walk_detail::isAncestorOrSelf(p, &viewer)) return true;
    if (!p->activeSelf()) return false;
    if (auto* g = p->get<CanvasGroup>(); g && g->alpha <= 0.01f) return false;
  }
  return true;
}

inline bool isFlatImage(const Graphic* g) {
  auto* img = dynamic_cast<const UIImage*>(g);
  return img && img->sprite.empty() && img->color.a > 0.01f;
}

// The flat plates drawn before the graphic at `index` of `order`, in its own panel, that cover
// the point `at` and show whenever it shows: what it is drawn on, bottom first.
inline std::vector<const UIImage*> platesBehind(const std::vector<DrawnGraphic>& order, std::size_t index, Vec2 at) {
  std::vector<const UIImage*> out;
  const DrawnGraphic& me = order[index];
  for (std::size_t i = 0; i < index; ++i) {
    const DrawnGraphic& d = order[i];
    if (d.panel != me.panel || d.canvasOrder != me.canvasOrder || !isFlatImage(d.graphic)) continue;
    if (!showsWith(*d.object, *me.object)) continue;
    auto* rt = d.object->get<RectTransform>();
    if (!rt || !rt->screenRect().contains(at)) continue;
    out.push_back(static_cast<const UIImage*>(d.graphic));
  }
  return out;
}

// One colour over another by its alpha.
inline Color over(Color top, Color below) {
  const float a = std::clamp(top.a, 0.0f, 1.0f);
  return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a), 1};
}

// The colour the plates leave, laid over the level's backdrop.
inline Color composite(const std::vector<const UIImage*>& plates, Color base = palette::kBackdrop) {
  Color c = base;
  c.a = 1;
  for (const UIImage* p : plates) c = over(p->color, c);
  return c;
}

// WCAG relative luminance and contrast ratio.
inline float channelLuminance(float c) {
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
inline float luminance(Color c) {
  return 0.2126f * channelLuminance(c.r) + 0.7152f * channelLuminance(c.g) + 0.0722f * channelLuminance(c.b);
}
inline float contrastRatio(Color a, Color b) {
  const float la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The object's path below its root canvas, for messages ("OptionsPanel/OptionsCard/RateButton").
inline std::string pathOf(const GameObject& o) {
  std::string s = o.name();
  for (const GameObject* p = o.parent(); p && p->parent(); p = p->parent()) s = p->name() + "/" + s;
  return s;
}

}  // namespace outwit::testing
