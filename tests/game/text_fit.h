#pragma once
// Whether a built scene's interface texts fit: each text of the root canvases, measured with the
// real font as the renderer lays it out (wrapping and best fit included), must fit its box, stay
// on the plate under it and keep clear of the pictures and texts shown with it. Widgets whose
// text the game sets while it runs are checked with every text they can show.
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/ui_walk.h"
#include "platform/core/engine.h"
#include "platform/headless/offscreen.h"
#include "platform/render/painter.h"
#include "platform/ui/widgets.h"

namespace outwit::testing {

constexpr float kSlack = 0.5f;       // logical pixels of rounding a box may be short by
constexpr float kPictureGap = 0;     // a label may come up to the picture beside it, not over it

inline bool inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.x + inner.w <= outer.x + outer.w + kSlack &&
         inner.y + inner.h <= outer.y + outer.h + kSlack;
}
inline bool overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w - kSlack && b.x < a.x + a.w - kSlack && a.y < b.y + b.h - kSlack && b.y < a.y + a.h - kSlack;
}
inline Rect grown(const Rect& r, float by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }
inline std::string describe(const Rect& r) {
  std::ostringstream s;
  s << r.w << " x " << r.h << " at (" << r.x << ", " << r.y << ")";
  return s.str();
}

// Where a laid-out block of `size` sits in `box` by the style's alignment.
inline Rect placed(Vec2 size, const Rect& box, const TextStyle& st) {
  const float kx = st.halign == HAlign::Left ? 0.0f : (st.halign == HAlign::Center ? 0.5f : 1.0f);
  const float ky = st.valign == VAlign::Bottom ? 0.0f : (st.valign == VAlign::Middle ? 0.5f : 1.0f);
  return {box.x + (box.w - size.x) * kx, box.y + (box.h - size.y) * ky, size.x, size.y};
}

// Texts a widget (by object name) can show, beside the one it shows now.
using TextVariants = std::map<std::string, std::vector<std::string>>;

class TextFitChecker {
 public:
  OffscreenRenderer target{1080, 1920};
  Painter painter{target.renderer(), SDL_Rect{0, 0, 1080, 1920}};
  std::vector<std::string> faults;

  // The block `text` takes in the widget's rectangle, at the size the widget draws it: its lines'
  // boxes, or for a single line the font's size (the space above and below its letters is free).
  Rect blockOf(const UIText& t, const Rect& box) {
    TextStyle st = t.style;
    st.size = t.drawnSize(painter, box);
    Vec2 m = painter.measureText(t.text, st, st.wrap ? box.w : 0);
    if (painter.layoutLines(t.text, st, st.wrap ? box.w : 0).size() == 1) m.y = st.size;
    return placed(m, box, st);
  }

  // Checks one widget showing its current text: it fits its rectangle, stays on the plate under
  // it, keeps clear of the pictures beside it and of the texts shown with it.
  void checkWidget(const std::vector<DrawnGraphic>& order, std::size_t index, const std::string& what) {
    auto& t = *static_cast<UIText*>(order[index].graphic);
    if (t.text.empty()) return;
    GameObject& o = *order[index].object;
    const Rect box = o.get<RectTransform>()->screenRect();
    const Rect block = blockOf(t, box);
    const std::string name = pathOf(o) + " \"" + t.text + "\"" + what;
    if (block.w > box.w + kSlack || block.h > box.h + kSlack) {
      faults.push_back(name + ": needs " + describe(block) + ", its box is " + describe(box));
      return;
    }
    if (auto plates = platesBehind(order, index, box.center()); !plates.empty()) {
      const Rect plate = plates.back()->object().get<RectTransform>()->screenRect();
      if (!inside(block, plate)) {
        faults.push_back(name + ": runs off " + plates.back()->object().name() + " (" + describe(block) + " on " +
                         describe(plate) + ")");
      }
    }
    if (!o.parent()) return;
    for (GameObject* sib : o.parent()->children()) {
      if (sib == &o || !showsWith(*sib, o)) continue;
      auto* rt = sib->get<RectTransform>();
      if (!rt) continue;
      if (auto* img = sib->get<UIImage>(); img && !img->sprite.empty()) {
        if (overlaps(grown(rt->screenRect(), kPictureGap), block)) {
          faults.push_back(name + ": touches the picture " + sib->name() + " (" + describe(block) + " by " +
                           describe(rt->screenRect()) + ")");
        }
      }
      if (auto* other = sib->get<UIText>(); other && !other->text.empty() && showsWith(o, *sib)) {
        const Rect otherBlock = blockOf(*other, rt->screenRect());
        if (overlaps(otherBlock, block)) {
          faults.push_back(name + ": runs into " + sib->name() + " \"" + other->text + "\"");
        }
      }
    }
  }

  // Checks every text of `engine`'s interface; widgets whose text the game sets while it runs are
  // checked with every text they can show. Fails the test when fewer than `atLeast` texts were
  // found (the interface was not built).
  void checkInterface(Engine& engine, const TextVariants& variants, std::size_t atLeast = 100) {
    const std::vector<DrawnGraphic> order = drawOrder(engine);
    std::size_t texts = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
      auto* t = dynamic_cast<UIText*>(order[i].graphic);
      if (!t) continue;
      ++texts;
      auto v = variants.find(order[i].object->name());
      if (v == variants.end()) {
        checkWidget(order, i, "");
        continue;
      }
      const std::string kept = t->text;
      for (std::size_t k = 0; k < v->second.size(); ++k) {
        t->text = v->second[k];
        checkWidget(order, i, "");
      }
      t->text = kept;
    }
    EXPECT_GE(texts, atLeast) << "the interface was not built";
  }

  void report(const char* what) {
    std::string all;
    for (const auto& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " " << what << " do not fit:" << all;
  }
};

}  // namespace outwit::testing
