// UI: rect transform layout, hit testing and pointer delivery, buttons, sliders, and taps that
// fall through to the world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/headless/host.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"
#include "platform/ui/widgets.h"

using namespace outwit;

namespace {

// Counts the pointer events its object receives.
struct PointerLog : Component {
  int downs = 0, ups = 0, clicks = 0, drags = 0;
  std::vector<int> ids;
  Vec3 lastWorldPoint{0, 0, 0};
  void onPointerDown(const PointerEvent& e) override {
    ++downs;
    ids.push_back(e.pointerId);
    lastWorldPoint = e.worldPoint;
  }
  void onPointerUp(const PointerEvent&) override { ++ups; }
  void onPointerClick(const PointerEvent& e) override {
    ++clicks;
    lastWorldPoint = e.worldPoint;
  }
  void onPointerDrag(const PointerEvent&) override { ++drags; }
};

class UiTest : public ::testing::Test {
 protected:
  GameObject& canvas(int order = 0) {
    GameObject& c = engine.createObject("Canvas" + std::to_string(order));
    c.add<Canvas>().sortOrder = order;
    return c;
  }
  // A square image of `size` centred at a screen point, with a pointer log.
  GameObject& widget(GameObject& parent, const std::string& name, Vec2 centre, float size = 200) {
    GameObject& o = engine.createObject(name, &parent);
    o.add<RectTransform>().place({0, 0}, {size, size}, centre);
    o.get<RectTransform>()->pivot = {0.5f, 0.5f};
    o.add<UIImage>(Color{1, 1, 1, 1});
    o.add<PointerLog>();
    return o;
  }
  PointerLog& log(GameObject& o) { return *o.get<PointerLog>(); }
  void tap(Vec2 p, int finger = 0) {
    engine.input().fingerDown(finger, p);
    host.frame();
    engine.input().fingerUp(finger);
    host.frame();
  }
  EventSystem& events() { return engine.facility<EventSystem>(); }

  Engine engine;
  HeadlessHost host{engine};
};

// ---------------------------------------------------------------- layout

TEST_F(UiTest, RectTransformLayout) {
  struct Case {
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
    Rect expected;
  } cases[] = {
      // Fixed size at the centre.
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {440, 910, 200, 100}},
      // Top-centre with the pivot on the top edge, moved down.
      {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {300, 80}, {0, -50}, {390, 1790, 300, 80}},
      // Stretched across the bottom with 40 px inset on each side.
      {{0, 0}, {1, 0}, {0.5f, 0}, {-80, 150}, {0, 20}, {40, 20, 1000, 150}},
      // Filling the whole screen.
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1080, 1920}},
      // Bottom-left corner, pivot bottom-left.
      {{0, 0}, {0, 0}, {0, 0}, {120, 120}, {10, 10}, {10, 10, 120, 120}},
  };
  GameObject& c = canvas();
  for (const Case& k : cases) {
    GameObject& o = engine.createObject("W", &c);
    auto& rt = o.add<RectTransform>();
    rt.anchorMin = k.anchorMin;
    rt.anchorMax = k.anchorMax;
    rt.pivot = k.pivot;
    rt.sizeDelta = k.sizeDelta;
    rt.setAnchoredPosition(k.position);
    Rect r = rt.screenRect();
    EXPECT_NEAR(r.x, k.expected.x, 1e-3f);
    EXPECT_NEAR(r.y, k.expected.y, 1e-3f);
    EXPECT_NEAR(r.w, k.expected.w, 1e-3f);
    EXPECT_NEAR(r.h, k.expected.h, 1e-3f);
  }
}

TEST_F(UiTest, ChildrenFollowParentPositionAndScale) {
  GameObject& c = canvas();
  GameObject& panel = engine.createObject("Panel", &c);
  panel.add<RectTransform>().place({0.5f, 0.5f}, {400, 400});
  GameObject& child = engine.createObject("Child", &panel);
  child.add<RectTransform>().place({1, 1}, {100, 100});  // the panel's top-right corner
  Rect r = child.get<RectTransform>()->screenRect();
  EXPECT_NEAR(r.x, 740 - 100, 1e-3f);
  EXPECT_NEAR(r.y, 1160 - 100, 1e-3f);
  // The anchored position is the object's local position: moving it (as a clip does) moves both.
  panel.setLocalPosition({100, -50, 0});
  EXPECT_EQ(panel.get<RectTransform>()->anchoredPosition(), Vec2(100, -50));
  r = child.get<RectTransform>()->screenRect();
  EXPECT_NEAR(r.x, 740, 1e-3f);
  EXPECT_NEAR(r.y, 1010, 1e-3f);
  // Scaling the panel by 0.5 about its centre shrinks the child towards that centre.
  panel.setLocalPosition({0, 0, 0});
  panel.setLocalScale({0.5f, 0.5f, 1});
  r = child.get<RectTransform>()->screenRect();
  EXPECT_NEAR(r.x, 540 + (640 - 540) * 0.5f, 1e-3f);
  EXPECT_NEAR(r.w, 50, 1e-3f);
}

// ---------------------------------------------------------------- hit testing

TEST_F(UiTest, TopMostWidgetGetsThePointer) {
  GameObject& low = canvas(0);
  GameObject& high = canvas(5);
  // The higher canvas is made first: sort order, not creation, decides.
  GameObject& onHigh = widget(high, "OnHigh", {540, 960});
  GameObject& under = widget(low, "Under", {540, 960});
  GameObject& later = widget(low, "Later", {540, 960});
  tap({540, 960});
  EXPECT_EQ(log(onHigh).clicks, 1);
  EXPECT_EQ(log(under).downs + log(later).downs, 0);

  high.setActive(false);
  tap({540, 960});
  EXPECT_EQ(log(later).clicks, 1) << "later siblings lie over earlier ones";
  EXPECT_EQ(log(under).downs, 0);
  EXPECT_EQ(log(onHigh).downs, 1);
  tap({100, 100});
  EXPECT_EQ(log(later).downs, 1) << "a tap beside every widget reaches none";
}

// What lies over the bottom widget decides whether it gets the tap.
TEST_F(UiTest, WhatTakesAndBlocksPointers) {
  struct Case {
    const char* name;
    void (*setup)(GameObject& top);
    bool bottomGetsIt;
    bool topGetsIt;
    bool overWidget;
  } cases[] = {
      {"plain widget on top", [](GameObject&) {}, false, true, true},
      {"top inactive", [](GameObject& t) { t.setActive(false); }, true, false, true},
      {"top not a raycast target", [](GameObject& t) { t.get<UIImage>()->raycastTarget = false; }, true, false, true},
      {"top image disabled", [](GameObject& t) { t.get<UIImage>()->setEnabled(false); }, true, false, true},
      {"top button not interactable",
       [](GameObject& t) { t.add<Button>().interactable = false; }, false, false, true},
      {"top in a group that ignores pointers",
       [](GameObject& t) {
         auto& g = t.add<CanvasGroup>();
         g.alpha = 0;
         g.blocksRaycasts = false;
       },
       true, false, true},
      {"top in a group that is not interactable",
       [](GameObject& t) { t.add<CanvasGroup>().interactable = false; }, false, false, true},
  };
  for (const Case& k : cases) {
    Engine e;
    HeadlessHost h(e);
    GameObject& c = e.createObject("Canvas");
    c.add<Canvas>();
    auto make = [&](const char* n) -> GameObject& {
      GameObject& o = e.createObject(n, &c);
      o.add<RectTransform>().place({0.5f, 0.5f}, {300, 300});
      o.add<UIImage>(Color{1, 1, 1, 1});
      o.add<PointerLog>();
      return o;
    };
    GameObject& bottom = make("Bottom");
    GameObject& top = make("Top");
    k.setup(top);
    e.input().fingerDown(0, {540, 960});
    h.frame();
    EXPECT_EQ(e.facility<EventSystem>().isPointerOverWidget(0), k.overWidget) << k.name;
    e.input().fingerUp(0);
    h.frame();
    EXPECT_EQ(bottom.get<PointerLog>()->clicks, k.bottomGetsIt ? 1 : 0) << k.name;
    EXPECT_EQ(top.get<PointerLog>()->clicks, k.topGetsIt ? 1 : 0) << k.name;
  }
}

TEST_F(UiTest, ClickIsDownAndUpOnTheSameWidget) {
  GameObject& c = canvas();
  GameObject& a = widget(c, "A", {300, 960});
  GameObject& b = widget(c, "B", {800, 960});
  engine.input().fingerDown(0, {300, 960});
  host.frame();
  engine.input().fingerMove(0, {500, 960});
  host.frame();
  engine.input().fingerMove(0, {800, 960});
  host.frame();
  engine.input().fingerUp(0);
  host.frame();
  EXPECT_EQ(log(a).downs, 1);
  EXPECT_EQ(log(a).drags, 2) << "drags go to where the finger went down";
  EXPECT_EQ(log(a).ups, 1);
  EXPECT_EQ(log(a).clicks, 0);
  EXPECT_EQ(log(b).downs + log(b).ups + log(b).clicks, 0);
  // A cancelled touch ends with an up and no click.
  engine.input().fingerDown(0, {800, 960});
  host.frame();
  engine.input().fingerCancel(0);
  host.frame();
  EXPECT_EQ(log(b).ups, 1);
  EXPECT_EQ(log(b).clicks, 0);
}

TEST_F(UiTest, TwoFingersHoldTwoButtons) {
  GameObject& c = canvas();
  GameObject& left = widget(c, "Left", {270, 500});
  GameObject& right = widget(c, "Right", {810, 500});
  int leftClicks = 0, rightClicks = 0;
  auto& lb = left.add<Button>();
  lb.onClick = [&] { ++leftClicks; };
  auto& rb = right.add<Button>();
  rb.onClick = [&] { ++rightClicks; };

  engine.input().fingerDown(0, {270, 500});
  engine.input().fingerDown(1, {810, 500});
  host.frame();
  EXPECT_TRUE(lb.isHeld());
  EXPECT_TRUE(rb.isHeld());
  EXPECT_EQ(log(left).ids, std::vector<int>{0});
  EXPECT_EQ(log(right).ids, std::vector<int>{1});

  engine.input().fingerUp(0);
  host.frame();
  EXPECT_EQ(leftClicks, 1);
  EXPECT_FALSE(lb.isHeld());
  EXPECT_TRUE(rb.isHeld()) << "the other finger still holds its button";
  EXPECT_EQ(rightClicks, 0);
  engine.input().fingerUp(1);
  host.frame();
  EXPECT_EQ(rightClicks, 1);
}

TEST_F(UiTest, PointerOverWidgetPerPointer) {
  GameObject& c = canvas();
  widget(c, "W", {540, 960});
  EXPECT_FALSE(events().isPointerOverWidget(-1));
  EXPECT_FALSE(events().isPointerOverWidget(0));
  engine.input().fingerDown(1, {540, 960});  // on the widget
  engine.input().fingerDown(2, {100, 100});  // beside it
  host.frame();
  EXPECT_TRUE(events().isPointerOverWidget(1));
  EXPECT_FALSE(events().isPointerOverWidget(2));
  EXPECT_FALSE(events().isPointerOverWidget(0)) << "no such finger";
  EXPECT_TRUE(events().isPointerOverWidget(-1)) << "the primary pointer is the lowest finger, 1";
  engine.input().fingerUp(1);
  host.frame();
  host.frame();
  EXPECT_FALSE(events().isPointerOverWidget(1));
  EXPECT_FALSE(events().isPointerOverWidget(-1)) << "finger 2 is the primary pointer now";
  // Moving a finger over the widget makes it over, without any press on the widget.
  engine.input().fingerMove(2, {540, 960});
  host.frame();
  EXPECT_TRUE(events().isPointerOverWidget(2));
}

// ---------------------------------------------------------------- buttons and sliders

TEST_F(UiTest, ButtonLooksPressedWhileHeldAndLabelPressesIt) {
  GameObject& c = canvas();
  GameObject& btn = engine.createObject("Button", &c);
  btn.add<RectTransform>().place({0.5f, 0.5f}, {400, 150});
  auto& img = btn.add<UIImage>(Color{0.2f, 0.8f, 0.2f, 1});
  auto& b = btn.add<Button>();
  int clicks = 0;
  b.onClick = [&] { ++clicks; };
  GameObject& label = engine.createObject("Label", &btn);
  label.add<RectTransform>().stretch();
  label.add<UIText>("OK", 60);

  engine.input().fingerDown(0, {540, 960});
  host.frame();
  b.refreshLook();
  EXPECT_LT(img.tint.r, 1.0f) << "darker while held";
  EXPECT_EQ(events().pressedObject(0), &btn) << "the label's button takes the press";
  engine.input().fingerUp(0);
  host.frame();
  b.refreshLook();
  EXPECT_EQ(img.tint, b.normalTint);
  EXPECT_EQ(clicks, 1);

  b.interactable = false;
  tap({540, 960});
  EXPECT_EQ(clicks, 1);
  b.refreshLook();
  EXPECT_EQ(img.tint, b.disabledTint);
  b.press();
  EXPECT_EQ(clicks, 1) << "press() respects interactable";
  b.interactable = true;
  b.press();
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, SliderFollowsTheFinger) {
  GameObject& c = canvas();
  GameObject& s = engine.createObject("Slider", &c);
  s.add<RectTransform>().place({0.5f, 0.5f}, {800, 60});  // x 140..940
  s.add<UIImage>(Color{0.5f, 0.5f, 0.5f, 1});
  GameObject& handle = engine.createObject("Handle", &s);
  auto& hrt = handle.add<RectTransform>();
  hrt.sizeDelta = {60, 60};
  handle.add<UIImage>(Color{1, 1, 1, 1});
  auto& slider = s.add<Slider>();
  slider.handleRect = &hrt;
  std::vector<float> seen;
  slider.onValueChanged = [&](float v) { seen.push_back(v); };

  engine.input().fingerDown(0, {340, 960});
  host.frame();
  EXPECT_NEAR(slider.value(), 0.25f, 1e-4f);
  EXPECT_NEAR(hrt.anchorMin.x, 0.25f, 1e-4f) << "the handle sits at the value";
  engine.input().fingerMove(0, {2000, 960});  // beyond the end: clamped
  host.frame();
  EXPECT_EQ(slider.value(), 1.0f);
  engine.input().fingerUp(0);
  host.frame();
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 1.0f}));
  // Pressing on the handle (a child) still drives the slider.
  Rect hr = hrt.screenRect();
  engine.input().fingerDown(0, hr.center());
  engine.input().fingerMove(0, {140, 960});
  host.frame();
  host.frame();
  EXPECT_NEAR(slider.value(), 0.0f, 1e-4f);
}

// ---------------------------------------------------------------- the world under the UI

TEST_F(UiTest, TapsBesideWidgetsGoToTheWorld) {
  GameObject& cam = engine.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.setPosition({0, 0, -10});
  cam.add<Camera>();
  GameObject& thing = engine.createObject("Thing");
  thing.add<PointerLog>();
  // A stand-in picker: anything whose ray passes within 1 unit of the origin hits the thing.
  events().setWorldPicker([&](const Ray& r) -> std::optional<EventSystem::WorldHit> {
    float t = -r.origin.z / r.direction.z;
    Vec3 p = r.at(t);
    if (glm::length(p) > 1.0f) return std::nullopt;
    return EventSystem::WorldHit{&thing, p};
  });
  GameObject& c = canvas();
  GameObject& w = widget(c, "Corner", {100, 100});

  tap({540, 960});
  EXPECT_EQ(log(thing).downs, 1);
  EXPECT_EQ(log(thing).clicks, 1);
  EXPECT_NEAR(glm::length(log(thing).lastWorldPoint), 0.0f, 1e-3f);
  tap({100, 100});
  EXPECT_EQ(log(w).clicks, 1);
  EXPECT_EQ(log(thing).downs, 1) << "the widget over the world takes the tap";
  tap({900, 1700});
  EXPECT_EQ(log(thing).downs, 1) << "nothing there";
}

// With no picker set, taps go through the physics ray cast into colliders.
TEST_F(UiTest, TapsReachCollidersThroughPhysics) {
  GameObject& cam = engine.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.setPosition({0, 0, -10});
  cam.add<Camera>();
  engine.facility<Physics>();
  GameObject& box = engine.createObject("Box");
  box.add<BoxCollider>(Vec3{2, 2, 2});
  box.add<PointerLog>();
  GameObject& zone = engine.createObject("Zone");
  zone.setPosition({3, 0, 0});
  zone.add<SphereCollider>(0.5f).setTrigger(true);
  zone.add<PointerLog>();
  host.frame();

  Camera* c = Camera::main(engine);
  ASSERT_NE(c, nullptr);
  tap({540, 960});
  EXPECT_EQ(log(box).downs, 1);
  EXPECT_EQ(log(box).clicks, 1);
  EXPECT_NEAR(log(box).lastWorldPoint.z, -1.0f, 1e-3f) << "the ray meets the box's front face";
  Vec3 z = c->worldToScreen(zone.position());
  tap({z.x, z.y});
  EXPECT_EQ(log(zone).clicks, 1) << "triggers take taps too";
  // Down on the box, up beside it: up but no click.
  engine.input().fingerDown(0, {540, 960});
  host.frame();
  engine.input().fingerMove(0, {100, 1800});
  host.frame();
  engine.input().fingerUp(0);
  host.frame();
  EXPECT_EQ(log(box).downs, 2);
  EXPECT_EQ(log(box).ups, 2);
  EXPECT_EQ(log(box).drags, 1);
  EXPECT_EQ(log(box).clicks, 1);
  // A widget over the box takes the tap instead.
  GameObject& cv = canvas();
  GameObject& w = widget(cv, "Cover", {540, 960});
  tap({540, 960});
  EXPECT_EQ(log(w).clicks, 1);
  EXPECT_EQ(log(box).downs, 2);
}

}  // namespace
