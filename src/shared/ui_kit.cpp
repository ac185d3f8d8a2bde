/*
 * Builds interface objects by adding components through a light handle, UiNode, and composes
 * plates, cards and buttons from those steps. A node holds just two pointers, so a copy is another
 * handle to the same object. Placement calls return the node for chaining, while calls that add a
 * component return that component for further settings. A node must be placed before raisedPlate,
 * which reads its size.
 */
#include "shared/ui_kit.h"

#include <cmath>

namespace outwit::ui {

namespace {
constexpr float kLabelMinShare = 0.75f;  // how far a label may shrink to fit
}  // namespace

UiNode UiNode::child(std::string name) const {
  GameObject& c = engine_->createObject(std::move(name), obj_);
  c.add<RectTransform>().stretch();
  return UiNode(*engine_, c);
}

// Adds the rectangle on first use, so at() and fill() also work on an object that has none yet.
RectTransform& UiNode::rect() const {
  if (auto* r = obj_->get<RectTransform>()) return *r;
  return obj_->add<RectTransform>();
}

UiNode& UiNode::at(Vec2 anchor, Vec2 size, Vec2 pos) {
  RectTransform& r = rect();
  // Both anchors on one point keep the size fixed in pixels, whatever the size of the parent.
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
  // A picture takes no pointer, so it does not block a button it decorates.
  img.raycastTarget = false;
  return img;
}

UIText& UiNode::label(std::string text, float size, Color c, bool bold) const {
  auto& t = obj_->add<UIText>(std::move(text), size);
  t.color = c;
  t.style.bold = bold;
  // The floor follows the requested size: a label of 40 may shrink to 30.
  t.minSize = size * kLabelMinShare;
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

// --- The game's interface chrome ---

AnimationPlayer& fading(const UiNode& n, float alpha) {
  n.group().alpha = alpha;
  return n.anim();
}

UIImage& plate(UiNode& n, Color c, float radius, std::function<void()> onClick) {
  UIImage& img = n.panel(c, radius);
  n.button(std::move(onClick));
  return img;
}

UIImage& raisedPlate(UiNode& n, Color c, float radius, std::function<void()> onClick) {
  // The shadow gets this size as a fixed copy, so resizing the node later leaves the shadow
  // behind, while the filled plate follows.
  const Vec2 size = n.rect().sizeDelta;
  const std::string& name = n->name();
  // Made before the plate so that it lies behind it, 10 pixels lower. It takes no pointer, so the
  // strip that sticks out is not part of the button.
  n.child(name + "Shadow").at({0.5f, 0.5f}, size, {0, -10}).panel(Color::rgb(20, 24, 40, 46), radius).raycastTarget = false;
  UIImage& img = n.child(name + "Plate").fill().panel(c, radius);
  Button& b = n.button(std::move(onClick));
  // The button sits on the node but the visible picture is a child, so the link has to be set
  // here.
  b.targetGraphic = &img;
  return img;
}

UIImage& lippedPlate(GameObject& o, Color c, float radius) {
  o.add<UIImage>(Color::rgb(20, 24, 40, 55), radius);
  GameObject& faceObj = o.engine().createObject(o.name() + "Face", &o);
  // The face stops 10 pixels above the node's bottom edge, which leaves a strip of the dark image
  // showing as the lip.
  faceObj.add<RectTransform>().stretch({0, 10}, {0, 0});
  auto& face = faceObj.add<UIImage>(c, radius);
  face.raycastTarget = false;
  auto& b = o.add<Button>();
  b.targetGraphic = &face;
  return face;
}

void dimLayer(UiNode& parent, const char* name, Color c) { parent.child(name).fill().panel(c); }

UIImage& card(GameObject& o, float radius) {
  auto& img = o.add<UIImage>(palette::kPaper, radius);
  img.borderWidth = 8;
  img.borderColor = palette::kPaperShade;
  return img;
}

UIImage& badge(UiNode& n, Color c, float radius, float rim) {
  auto& img = n.panel(c, radius);
  img.borderWidth = rim;
  img.borderColor = palette::kWhite;
  img.raycastTarget = false;
  return img;
}

namespace {
// Relative luminance, from 0 for black to 1 for white: each sRGB channel is made linear first,
// because the weights apply to light and not to encoded values.
float luminance(Color c) {
  auto channel = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}
}  // namespace

Color inkOn(Color plate) {
  // Contrast ratios (L1 + 0.05) / (L2 + 0.05) of white and of the ink against the plate.
  const float l = luminance(plate);
  // White has luminance 1, hence the 1.05. On kGold white reaches about 1.6 and the ink about 9,
  // so the ink wins; a tie goes to white. A plate darker than the ink gives an ink value below 1,
  // so white still wins.
  const float white = 1.05f / (l + 0.05f), ink = (l + 0.05f) / (luminance(palette::kInk) + 0.05f);
  return white >= ink ? palette::kWhite : palette::kInk;
}

UiNode pillButton(UiNode& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 pos, Color c, const std::string& text,
                  float textSize, std::function<void()> onClick, const char* picture) {
  UiNode b = parent.child(name).at(anchor, size, pos);
  // Needs the size set by at() just above; a radius of half the height makes the ends round.
  raisedPlate(b, c, size.y * 0.5f, std::move(onClick));
  if (picture) {
    const float h = size.y;
    // Everything scales with the height. At 100, the picture is 56 wide and centred 55 from the
    // left edge, so it ends at 83; the label starts at 90 and stops 22 short of the right edge.
    b.child(std::string(name) + "Picture").at({0, 0.5f}, {h * 0.56f, h * 0.56f}, {h * 0.55f, 0}).picture(picture);
    b.child(std::string(name) + "Label").fill({h * 0.9f, 0}, {h * 0.22f, 0}).label(text, textSize, inkOn(c), true);
  } else {
    b.child(std::string(name) + "Label").fill().label(text, textSize, inkOn(c), true);
  }
  return b;
}

}  // namespace outwit::ui
