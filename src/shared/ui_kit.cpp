#include "shared/ui_kit.h"

namespace outwit::ui {

UiNode UiNode::child(std::string name) const {
  GameObject& c = engine_->createObject(std::move(name), obj_);
  c.add<RectTransform>().stretch();
  return UiNode(*engine_, c);
}

RectTransform& UiNode::rect() const {
  if (auto* r = obj_->get<RectTransform>()) return *r;
  return obj_->add<RectTransform>();
}

UiNode& UiNode::at(Vec2 anchor, Vec2 size, Vec2 pos) {
  RectTransform& r = rect();
  r.anchorMin = r.anchorMax = anchor;
  r.pivot = {0.5f, 0.5f};
  r.sizeDelta = size;
  r.setAnchoredPosition(pos);
  return *this;
}

UiNode& UiNode::fill(Vec2 insetMin, Vec2 insetMax) {
  rect().stretch(insetMin, insetMax);
  return *this;
}

UiNode& UiNode::inactive() {
  obj_->setActive(false);
  return *this;
}

UIImage& UiNode::panel(Color c, float radius) const { return obj_->add<UIImage>(c, radius); }

UIImage& UiNode::picture(std::string emoji) const {
  auto& img = obj_->add<UIImage>(std::move(emoji));
  img.raycastTarget = false;
  return img;
}

UIText& UiNode::label(std::string text, float size, Color c, bool bold) const {
  auto& t = obj_->add<UIText>(std::move(text), size);
  t.color = c;
  t.style.bold = bold;
  t.raycastTarget = false;
  return t;
}

Button& UiNode::button(std::function<void()> onClick) const {
  auto& b = obj_->add<Button>();
  b.onClick = std::move(onClick);
  return b;
}

CanvasGroup& UiNode::group() const { return obj_->add<CanvasGroup>(); }

AnimationPlayer& UiNode::anim() const { return obj_->add<AnimationPlayer>(); }

UiNode canvas(Engine& e, std::string name, int sortOrder) {
  GameObject& o = e.createObject(std::move(name));
  o.add<Canvas>().sortOrder = sortOrder;
  return UiNode(e, o);
}

}  // namespace outwit::ui
