#pragma once
// A small vocabulary for building screen-space UI in scene builders and templates:
//
//   UiNode card = root.child("Card").at({0.5f, 0.5f}, {880, 1000});
//   card.panel(palette::kPaper, 56);
//   card.child("Title").at({0.5f, 1}, {800, 120}, {0, -90}).label("Settings", 84, palette::kInk, true);
//   card.child("Close").at({1, 1}, {120, 120}, {-30, -30}).panel(c, 60);
//
// at() places a fixed-size rectangle with its centre on an anchor point of the parent (0..1),
// offset by `pos` pixels; fill() stretches it over the parent with insets.
#include <functional>
#include <string>

#include "platform/anim/player.h"
#include "platform/core/engine.h"
#include "platform/ui/widgets.h"

namespace outwit::ui {

class UiNode {
 public:
  UiNode(Engine& e, GameObject& o) : engine_(&e), obj_(&o) {}

  GameObject& object() const { return *obj_; }
  GameObject* operator->() const { return obj_; }
  Engine& engine() const { return *engine_; }

  // A child object with a rectangle (filling this one until placed).
  UiNode child(std::string name) const;

  // Centre at `anchor` of the parent, `size` pixels, moved by `pos`.
  UiNode& at(Vec2 anchor, Vec2 size, Vec2 pos = {0, 0});
  // Over the whole parent, shrunk by the insets.
  UiNode& fill(Vec2 insetMin = {0, 0}, Vec2 insetMax = {0, 0});
  UiNode& inactive();

  RectTransform& rect() const;
  UIImage& panel(Color c, float radius = 0) const;
  UIImage& picture(std::string emoji) const;
  UIText& label(std::string text, float size, Color c, bool bold = false) const;
  Button& button(std::function<void()> onClick) const;
  CanvasGroup& group() const;
  AnimationPlayer& anim() const;

 private:
  Engine* engine_;
  GameObject* obj_;
};

// A root canvas object, covering the screen.
UiNode canvas(Engine& e, std::string name, int sortOrder);

}  // namespace outwit::ui
