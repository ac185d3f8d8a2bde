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
#include "shared/palette.h"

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
  // A text that takes no pointer. It shrinks to fit its rectangle, down to 3/4 of its size
  // (UIText::minSize); a text that fits is drawn at `size`.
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

// --- The game's interface chrome ---

// Binds a button to an operation of a component; the button does nothing once the component is
// gone (a panel outliving its script never calls into freed memory).
template <class T>
std::function<void()> call(T& target, void (T::*op)()) {
  Ref<T> ref(&target);
  return [ref, op] {
    if (T* t = ref.get()) (t->*op)();
  };
}

// A fading part: a canvas group (driven by the clips' "alpha", starting at `alpha`) and its player.
AnimationPlayer& fading(const UiNode& n, float alpha = 1);

// A flat rounded plate that is a button.
UIImage& plate(UiNode& n, Color c, float radius, std::function<void()> onClick);

// A plate that stands off the screen on a soft shadow: the button is the node, the plate (the
// picture the colour theme paints) its child "<name>Plate" after the shadow "<name>Shadow".
UIImage& raisedPlate(UiNode& n, Color c, float radius, std::function<void()> onClick);

// A plate on a lip: a dark translucent rim on the node shows below the face (so it suits any
// theme colour); the face is the child "<name>Face", the node the button. Returns the face.
UIImage& lippedPlate(GameObject& o, Color c, float radius);

// A full-screen dim layer that takes every pointer, so nothing under a card can be pressed.
void dimLayer(UiNode& parent, const char* name, Color c);

// The white card of a panel, with its shaded border.
UIImage& card(GameObject& o, float radius = 64);

// A round counter badge: a coloured disc with a white rim, taking no pointer.
UIImage& badge(UiNode& n, Color c, float radius, float rim);

// The text colour for a plate of colour `plate`: white, or the ink where white stands out less
// (gold and the light theme take dark text).
Color inkOn(Color plate);

// A pill button with a label in the ink of its colour (inkOn) and an optional picture left of it.
UiNode pillButton(UiNode& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 pos, Color c, const std::string& text,
                  float textSize, std::function<void()> onClick, const char* picture = nullptr);

}  // namespace outwit::ui
