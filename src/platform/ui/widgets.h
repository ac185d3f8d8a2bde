#pragma once
// Screen-space UI. A Canvas object holds the UI; its descendants carry a RectTransform that
// places them inside their parent's rectangle (anchors, pivot, size), in the logical 1080 x 1920
// screen. A widget's anchored position is its object's local position (x, y), so animation clips
// that move local position move widgets; its local scale (x, y) scales it and its children about
// its pivot. Widgets draw and take pointers only while their object is active in the hierarchy.
//
// Draw order: canvases by sort order (then creation order), inside a canvas parents before
// children and later siblings over earlier ones. Pointers hit the top-most widget first.
#include <functional>
#include <set>
#include <string>

#include "platform/anim/heading.h"
#include "platform/core/channels.h"
#include "platform/core/object.h"
#include "platform/render/painter.h"

namespace outwit {

// Maps a widget's local UI space to the screen: screen = offset + scale * local.
struct UiMap {
  Vec2 offset{0, 0};
  Vec2 scale{1, 1};
  Vec2 apply(Vec2 p) const { return offset + scale * p; }
  Rect apply(const Rect& r) const;
};

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};  // size beyond the anchors' span (the size itself when anchors meet)

  Vec2 anchoredPosition() const;
  void setAnchoredPosition(Vec2 p);

  // Fills the parent (anchors 0..1, no extra size, centred).
  RectTransform& stretch(Vec2 insetMin = {0, 0}, Vec2 insetMax = {0, 0});
  // Fixed size at an anchor point: anchors and pivot at `anchor` (0..1 of the parent).
  RectTransform& place(Vec2 anchor, Vec2 size, Vec2 position = {0, 0});

  // Its rectangle inside a parent rectangle, in the parent's local space.
  Rect rectIn(const Rect& parent) const;
  // Its rectangle on screen (logical pixels).
  Rect screenRect() const;
};

// The root of a UI tree, drawn over the world.
class Canvas : public Component {
 public:
  int sortOrder = 0;
  void onEnable() override;
};

// Multiplies the alpha of everything below it; can make a subtree ignore pointers.
//
// A group that is fading out takes no pointers: from the moment an animation (a clip or a tween
// of its "alpha" channel) starts taking alpha to kFadedOutAlpha or below, the subtree neither
// takes nor blocks pointers, as with blocksRaycasts and interactable off, so a closing panel
// cannot be tapped while it fades. It takes pointers again as soon as alpha is raised: by a fade
// in (at its start, like the fade out) or by code setting alpha above where the fade left it.
// interactable and blocksRaycasts themselves are the game's own settings and are left alone.
class CanvasGroup : public Component, public ChannelTarget, public ChannelHeading {
 public:
  static constexpr float kFadedOutAlpha = 0.01f;

  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  // True while an animation is fading the group out (see above).
  bool fadingOut() const { return fadingOut_ && alpha <= fadeAlpha_; }
  // What the event system reads: the settings above, with a fade out turning both off.
  bool takesInteraction() const { return interactable && !fadingOut(); }
  bool takesRaycasts() const { return blocksRaycasts && !fadingOut(); }

  bool setFloatChannel(std::string_view name, float v) override;
  std::optional<float> floatChannel(std::string_view name) const override;
  void channelHeading(std::string_view name, float towards) override;

 private:
  bool fadingOut_ = false;
  float fadeAlpha_ = 0;  // alpha when the fade last said where it was going
};

// Something a canvas draws: an image or a text.
class Graphic : public Component, public ChannelTarget {
 public:
  Color color{1, 1, 1, 1};
  // Takes pointers (and blocks what lies below it).
  bool raycastTarget = true;
  // Set by a button to show its pressed or disabled look; multiplies the colour.
  Color tint{1, 1, 1, 1};

  // Draws into `r` (screen rectangle) with the groups' alpha; `scale` is the widget's scale.
  virtual void draw(Painter& p, const Rect& r, float alpha, Vec2 scale) const = 0;

  // Channels: "color", "alpha" (the colour's alpha).
  bool setFloatChannel(std::string_view name, float v) override;
  std::optional<float> floatChannel(std::string_view name) const override;
  bool setColorChannel(std::string_view name, Color c) override;
  std::optional<Color> colorChannel(std::string_view name) const override;

 protected:
  Color drawColor(float alpha) const;
};

// A flat colour panel (rounded corners, optional border) or an emoji picture, tinted.
class UIImage : public Graphic {
 public:
  enum class Fill { None, Horizontal, Vertical, Radial };

  UIImage() = default;
  explicit UIImage(Color c, float radius = 0) : cornerRadius(radius) { color = c; }
  explicit UIImage(std::string emoji) : sprite(std::move(emoji)) {}

  std::string sprite;  // an emoji; empty: a flat colour panel
  float cornerRadius = 0;
  float borderWidth = 0;
  Color borderColor{0, 0, 0, 1};
  bool preserveAspect = true;  // emoji keep their shape inside the rectangle
  Fill fill = Fill::None;
  float fillAmount = 1.0f;  // shown share: from the left, the bottom, or clockwise from the top

  void draw(Painter& p, const Rect& r, float alpha, Vec2 scale) const override;

  // True when drawn at `alpha` over `r` it paints every pixel of `r` in one opaque colour (a flat
  // square panel, not cut, not faded): nothing drawn before it under `r` can show.
  bool paintsOpaque(float alpha) const;
  // A flat square panel that paints see-through (a dim layer behind a card).
  bool paintsSeeThrough(float alpha) const;
  // The parts of `r` it surely paints opaque when drawn at `alpha`: a flat panel (an opaque border
  // allowed) covers `r` but for its rounded corners, so the cross of `r` narrowed by the corner
  // radius once across and once up. Returns how many of `out` it filled (0: none).
  int opaqueCross(const Rect& r, float alpha, Rect out[2]) const;
  // Channels: those of Graphic plus "fill".
  bool setFloatChannel(std::string_view name, float v) override;
  std::optional<float> floatChannel(std::string_view name) const override;
};

// Text in DejaVu Sans inside its rectangle: aligned, optionally word-wrapped, outlined, shadowed.
class UIText : public Graphic {
 public:
  UIText() = default;
  explicit UIText(std::string t, float size = 48) : text(std::move(t)) { style.size = size; }

  std::string text;
  TextStyle style;  // its colour is ignored: the Graphic colour is used
  // Best fit: when above 0, a text that does not fit its rectangle at style.size is drawn at the
  // largest size down to this one that fits (see Painter::fitTextSize).
  float minSize = 0;

  // The size it is drawn at inside the screen rectangle `r` (the widget's scale left out).
  float drawnSize(const Painter& p, const Rect& r) const;

  void draw(Painter& p, const Rect& r, float alpha, Vec2 scale) const override;
  // A rectangle holding every pixel draw() paints for `r` and `scale`: the box, or the lines
  // where they run past it, with the outline and the shadow.
  Rect paintedBounds(const Painter& p, const Rect& r, Vec2 scale) const;

 private:
  // The style draw() lays the text out with (size, outline and shadow scaled), colour aside.
  TextStyle drawnStyle(const Painter& p, const Rect& r, Vec2 scale) const;
  struct Fit {
    std::string text;
    float size = 0, minSize = 0, w = -1, h = -1, pixels = 0;
    bool wrap = false, bold = false;
    float lineSpacing = 0, result = 0;
  };
  mutable Fit fit_;  // the last best fit, so a text that stays the same is not measured again
};

// A widget that reacts to pointers: buttons and sliders.
class Selectable : public Component {
 public:
  bool interactable = true;
};

// Calls onClick when a pointer goes down and up on it. Darker while held; greyed when not
// interactable. A button that is not interactable still blocks pointers but ignores them.
class Button : public Selectable {
 public:
  std::function<void()> onClick;
  Color normalTint{1, 1, 1, 1};
  Color pressedTint{0.72f, 0.72f, 0.72f, 1};
  Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
  // The graphic that shows the look; null: the first graphic on the button's object.
  Ref<Graphic> targetGraphic;
  // The event system's press feedback is given for this button (false: it has a voice of its own).
  bool pressFeedback = true;

  bool isHeld() const { return !heldBy_.empty(); }
  std::size_t pointersHolding() const { return heldBy_.size(); }
  // Puts the current look onto the target graphic (the canvas does this before drawing).
  void refreshLook();
  // Presses the button as a click would (used by replays' "press NAME").
  void press();

  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onPointerClick(const PointerEvent& e) override;
  void onDisable() override;

 private:
  std::set<int> heldBy_;
};

// A value between minValue and maxValue set by dragging along its rectangle (left to right).
// `fillRect` (stretched to the value) and `handleRect` (placed at it) are optional children.
class Slider : public Selectable {
 public:
  float minValue = 0, maxValue = 1;
  std::function<void(float)> onValueChanged;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;

  float value() const { return value_; }
  // Sets the value (clamped); calls onValueChanged when it changes and `notify` is set.
  void setValue(float v, bool notify = true);
  float normalizedValue() const;

  void onEnable() override;
  void onPointerDown(const PointerEvent& e) override;
  void onPointerDrag(const PointerEvent& e) override;

 private:
  void setFromScreen(Vec2 p);
  void layout();
  float value_ = 0;
};

}  // namespace outwit
