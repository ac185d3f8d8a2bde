// UI: rect transform layout, hit testing and pointer delivery, buttons, sliders, taps that fall
// through to the world, panels that fade out, and one click per press.
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/clip.h"
#include "platform/anim/player.h"
#include "platform/anim/tween.h"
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
  // Downs, ups and drags count events from all fingers alike, so two fingers on one object give
  // two downs. Tests compare these totals over several taps, since nothing resets them.
  int downs = 0, ups = 0, clicks = 0, drags = 0;
  // Pointer ids in the order of their downs. Ups, clicks and drags add nothing here.
  std::vector<int> ids;
  // Overwritten by a down and by a click, left alone by an up or a drag.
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

// Builds a fresh engine and host for each test, so objects, fingers and counters never carry over
// from one test to the next. The expected numbers assume a 1080 x 1920 screen with the origin at
// the bottom left, which puts the centre at {540, 960}.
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
    // Anchoring at the bottom-left corner makes the anchored position a plain screen point, as
    // long as the canvas fills the screen.
    o.add<RectTransform>().place({0, 0}, {size, size}, centre);
    // place() leaves the pivot at the anchor, here the bottom-left corner, so the pivot has to be
    // set after it. With the pivot in the middle, a 200 px widget at {540, 960} covers x 440..640
    // and y 860..1060.
    o.get<RectTransform>()->pivot = {0.5f, 0.5f};
    o.add<UIImage>(Color{1, 1, 1, 1});
    o.add<PointerLog>();
    return o;
  }
  // The object must carry a PointerLog, because the result of get is dereferenced without a check.
  // Objects from widget() have one.
  PointerLog& log(GameObject& o) { return *o.get<PointerLog>(); }
  // Runs one frame while the finger is down and one after it lifts, so the press and the release
  // are handled in separate frames. On return both have been delivered and the counters can be
  // read at once.
  void tap(Vec2 p, int finger = 0) {
    engine.input().fingerDown(finger, p);
    host.frame();
    // The up carries no position: the finger lifts where it was last put down or moved to.
    engine.input().fingerUp(finger);
    host.frame();
  }
  EventSystem& events() { return engine.facility<EventSystem>(); }

  // Declared before the host, which is built from a reference to it. Members are built in this
  // order and destroyed in reverse, so the engine outlives the host.
  Engine engine;
  HeadlessHost host{engine};
};

// ---------------------------------------------------------------- layout

TEST_F(UiTest, RectTransformLayout) {
  // Size is the span between the anchors plus sizeDelta. The corner is the point the pivot picks
  // between the anchors, plus the position, minus pivot times size. For the stretched row the
  // width is 1080 - 80 = 1000 and x is 0.5 * 1080 - 0.5 * 1000 = 40. For the top-centre row y is
  // 1920 - 50 - 80 = 1790.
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
    // The rects pile up under one canvas and share a name. That does no harm, as each is laid out
    // from its parent and not from its siblings.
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
  // Centred on the screen, the panel covers x 340..740 and y 760..1160.
  panel.add<RectTransform>().place({0.5f, 0.5f}, {400, 400});
  GameObject& child = engine.createObject("Child", &panel);
  child.add<RectTransform>().place({1, 1}, {100, 100});  // the panel's top-right corner
  Rect r = child.get<RectTransform>()->screenRect();
  // place() used the anchor as the pivot too, so the child's own top-right corner sits on the
  // panel's, at (740, 1160). Its lower-left corner is therefore 100 px less on both axes.
  EXPECT_NEAR(r.x, 740 - 100, 1e-3f);
  EXPECT_NEAR(r.y, 1160 - 100, 1e-3f);
  // The anchored position is the object's local position: moving it (as a clip does) moves both.
  panel.setLocalPosition({100, -50, 0});
  EXPECT_EQ(panel.get<RectTransform>()->anchoredPosition(), Vec2(100, -50));
  // The rect is asked for again with no frame in between, so the move must show at once: 640 + 100
  // = 740 and 1060 - 50 = 1010.
  r = child.get<RectTransform>()->screenRect();
  EXPECT_NEAR(r.x, 740, 1e-3f);
  EXPECT_NEAR(r.y, 1010, 1e-3f);
  // Scaling the panel by 0.5 about its centre shrinks the child towards that centre.
  panel.setLocalPosition({0, 0, 0});
  panel.setLocalScale({0.5f, 0.5f, 1});
  r = child.get<RectTransform>()->screenRect();
  // The child's left edge lay 100 px right of the panel's centre and now lies 50 px right of it,
  // at 590. Its width halves from 100 to 50.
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
  // Counts cannot go below zero, so a sum of 0 proves that neither widget was touched.
  EXPECT_EQ(log(under).downs + log(later).downs, 0);

  // Switching off the canvas object takes its widget out of hit testing, which leaves the two
  // overlapping widgets of the low canvas to compete.
  high.setActive(false);
  tap({540, 960});
  EXPECT_EQ(log(later).clicks, 1) << "later siblings lie over earlier ones";
  EXPECT_EQ(log(under).downs, 0);
  // Still the one down from the first tap: the inactive canvas received nothing from the second.
  EXPECT_EQ(log(onHigh).downs, 1);
  tap({100, 100});
  EXPECT_EQ(log(later).downs, 1) << "a tap beside every widget reaches none";
}

// What lies over the bottom widget decides whether it gets the tap.
TEST_F(UiTest, WhatTakesAndBlocksPointers) {
  // When bottomGetsIt and topGetsIt are both false, the top widget swallows the tap: it blocks
  // what lies below without receiving a click itself. That is the difference between not being
  // interactable, which still blocks, and not being a raycast target, which lets the tap through.
  // The setups capture nothing, so they fit a plain function pointer.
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
    // Each row gets its own engine, so a setup such as a disabled image cannot affect the next
    // row. The fixture's engine is not used in this test.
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
    // Made after Bottom with the same rect, so it lies over it as the later sibling.
    GameObject& top = make("Top");
    k.setup(top);
    e.input().fingerDown(0, {540, 960});
    h.frame();
    // Asked while the finger is still down and after a frame has handled it. The answer stays true
    // when Top lets the tap through, because the finger is then over Bottom.
    EXPECT_EQ(e.facility<EventSystem>().isPointerOverWidget(0), k.overWidget) << k.name;
    e.input().fingerUp(0);
    h.frame();
    EXPECT_EQ(bottom.get<PointerLog>()->clicks, k.bottomGetsIt ? 1 : 0) << k.name;
    // The log sits on the same object as the button or group under test, so a refused click must
    // not reach any component there, not just the Button.
    EXPECT_EQ(top.get<PointerLog>()->clicks, k.topGetsIt ? 1 : 0) << k.name;
  }
}

TEST_F(UiTest, ClickIsDownAndUpOnTheSameWidget) {
  GameObject& c = canvas();
  // A covers x 200..400 and B covers x 700..900, so the first move to x 500 is over neither and
  // the second, to x 800, is over B.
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
  // Two moves, each followed by its own frame, give two drags. They keep going to A after the
  // finger has left its rect.
  EXPECT_EQ(log(a).drags, 2) << "drags go to where the finger went down";
  EXPECT_EQ(log(a).ups, 1);
  EXPECT_EQ(log(a).clicks, 0);
  // B gets nothing, not even the up, although the finger lifted over it.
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
  // The lambdas refer to local counters, which is fine while the handlers run only inside this
  // test body.
  lb.onClick = [&] { ++leftClicks; };
  auto& rb = right.add<Button>();
  rb.onClick = [&] { ++rightClicks; };

  engine.input().fingerDown(0, {270, 500});
  engine.input().fingerDown(1, {810, 500});
  host.frame();
  EXPECT_TRUE(lb.isHeld());
  EXPECT_TRUE(rb.isHeld());
  // Comparing the whole list shows that each button saw its own finger and not the other one as
  // well.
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
  // The id -1 asks about the primary pointer. With no finger down there is none, and the answer is
  // false rather than an error.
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
  // A second frame after the lift, so the checks below see a state in which finger 1 is gone and
  // not the frame that handled its up.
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
  // The label fills the button and, as its child, lies over it. The finger therefore lands on the
  // label, and the press has to be passed up to the parent that has the Button.
  label.add<RectTransform>().stretch();
  label.add<UIText>("OK", 60);

  engine.input().fingerDown(0, {540, 960});
  host.frame();
  // Brings the tint up to date by hand, so the check does not depend on when the button would do
  // so itself.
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
  // Presses from code with no finger involved. The handler runs inside the call, since the count
  // is read straight afterwards without a frame.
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
  // The handle's anchors are left for the slider to drive; its size stays at this delta because
  // both anchors move together along x.
  hrt.sizeDelta = {60, 60};
  handle.add<UIImage>(Color{1, 1, 1, 1});
  auto& slider = s.add<Slider>();
  // The slider keeps a pointer to the handle's transform, so the handle has to exist for as long
  // as the slider uses it.
  slider.handleRect = &hrt;
  std::vector<float> seen;
  slider.onValueChanged = [&](float v) { seen.push_back(v); };

  engine.input().fingerDown(0, {340, 960});
  host.frame();
  // The slider starts at x 140 and is 800 wide, so a press at 340 gives (340 - 140) / 800 = 0.25.
  // The value is set by the press itself, before any drag.
  EXPECT_NEAR(slider.value(), 0.25f, 1e-4f);
  EXPECT_NEAR(hrt.anchorMin.x, 0.25f, 1e-4f) << "the handle sits at the value";
  engine.input().fingerMove(0, {2000, 960});  // beyond the end: clamped
  host.frame();
  EXPECT_EQ(slider.value(), 1.0f);
  engine.input().fingerUp(0);
  host.frame();
  // One call for the press and one for the drag; lifting the finger reports no further change.
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 1.0f}));
  // Pressing on the handle (a child) still drives the slider.
  Rect hr = hrt.screenRect();
  // The value is 1 at this point, so the handle stands at the right end. The finger then moves to
  // x 140, the slider's left edge, which gives (140 - 140) / 800 = 0.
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
  // Placed 10 units before the origin and looking along +z, so the middle of the screen looks
  // straight at the origin.
  cam.setPosition({0, 0, -10});
  cam.add<Camera>();
  GameObject& thing = engine.createObject("Thing");
  thing.add<PointerLog>();
  // A stand-in picker: anything whose ray passes within 1 unit of the origin hits the thing.
  events().setWorldPicker([&](const Ray& r) -> std::optional<EventSystem::WorldHit> {
    // Finds where the ray crosses the plane z = 0. The camera looks along z, so direction.z is not
    // zero for the taps used here. The centre tap crosses at the origin, at length 0, and counts
    // as a hit.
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
  // The point returned by the picker arrives in the event unchanged.
  EXPECT_NEAR(glm::length(log(thing).lastWorldPoint), 0.0f, 1e-3f);
  tap({100, 100});
  EXPECT_EQ(log(w).clicks, 1);
  EXPECT_EQ(log(thing).downs, 1) << "the widget over the world takes the tap";
  // Away from the corner widget, which covers 0..200 on both axes, and its ray passes more than 1
  // unit from the origin, so the picker returns nothing.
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
  // A 2-unit cube about the origin, so the face towards the camera is at z = -1, the depth checked
  // below.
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
  // The tap point is worked out from the zone's position, so the test holds no screen numbers that
  // depend on the camera's projection.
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

// ---------------------------------------------------------------- panels that fade out

// A panel (canvas group + animation player) holding a button, over a button on the screen below.
struct FadeFixture {
  // A plain struct and not a gtest fixture, so a table test can build a new one for each row. The
  // button handlers capture this, so an instance must not be copied or moved.
  Engine engine;
  HeadlessHost host{engine};
  GameObject* panel = nullptr;
  CanvasGroup* group = nullptr;
  AnimationPlayer* anim = nullptr;
  int panelClicks = 0, belowClicks = 0;

  FadeFixture() {
    GameObject& c = engine.createObject("Canvas");
    c.add<Canvas>();
    // Made before the panel and in the same place as PanelButton. As the earlier sibling it lies
    // underneath and gets a tap only when the panel lets it through.
    GameObject& below = engine.createObject("Below", &c);
    below.add<RectTransform>().place({0.5f, 0.5f}, {300, 300});
    below.add<UIImage>(Color{1, 1, 1, 1});
    below.add<Button>().onClick = [this] { ++belowClicks; };
    panel = &engine.createObject("Panel", &c);
    // The panel fills the screen but has no image, so it is the button inside it that takes or
    // blocks a tap.
    panel->add<RectTransform>().stretch();
    group = &panel->add<CanvasGroup>();
    anim = &panel->add<AnimationPlayer>();
    GameObject& btn = engine.createObject("PanelButton", panel);
    btn.add<RectTransform>().place({0.5f, 0.5f}, {300, 300});
    btn.add<UIImage>(Color{1, 1, 1, 1});
    btn.add<Button>().onClick = [this] { ++panelClicks; };
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) host.frame();
  }
  void tap() {
    engine.input().fingerDown(0, {540, 960});
    host.frame();
    engine.input().fingerUp(0);
    host.frame();
  }
};

// From the moment a fade towards alpha 0 starts, the panel neither takes nor blocks taps; it
// takes them again from the moment alpha is on its way up.
TEST(FadingPanel, TakesNoTapsFromTheStartOfAFadeOut) {
  // Thirty frames make half a second, so the host steps 60 frames a second. The frame counts in
  // the table follow from that: 10 frames are about 0.17 s and 60 are 1 s.
  constexpr int kHalfSecond = 30;
  struct Case {
    const char* name;
    std::function<void(FadeFixture&)> setup;
    bool panelTakesIt;
  } cases[] = {
      {"shown, no fade", [](FadeFixture&) {}, true},
      {"fade out just started", [](FadeFixture& f) { f.anim->play("FadeCanvasOut"); }, false},
      {"fade out half way",
       [](FadeFixture& f) {
         f.anim->play("FadeCanvasOut");
         f.frames(10);
       },
       false},
      {"fade out over, panel still active at alpha 0",
       [](FadeFixture& f) {
         f.anim->play("FadeCanvasOut");
         f.frames(kHalfSecond);
       },
       false},
      {"faded out, then fading in again",
       [](FadeFixture& f) {
         f.anim->play("FadeCanvasOut");
         f.frames(kHalfSecond);
         f.anim->play("FadeCanvasIn");
       },
       true},
      {"fade out stopped part way: still on its way out",
       [](FadeFixture& f) {
         f.anim->play("FadeCanvasOut");
         f.frames(5);
         // Stopping leaves alpha part way down. The panel must still let taps through, so the rule
         // cannot rest on whether a clip is playing.
         f.anim->stop();
       },
       false},
      {"faded out, then alpha raised by code",
       [](FadeFixture& f) {
         f.anim->play("FadeCanvasOut");
         f.frames(kHalfSecond);
         f.anim->stop();
         // Nothing is playing here, so the rise in alpha itself has to bring the panel back.
         f.group->alpha = 1;
       },
       true},
      {"a notice held on screen", [](FadeFixture& f) {
         f.anim->play("FadeCanvasInOut");
         // One second in, the notice is shown and its fade out has not begun.
         f.frames(60);
       },
       true},
      {"a notice past the start of its fade out",
       [](FadeFixture& f) {
         f.anim->play("FadeCanvasInOut");
         f.frames(163);  // 2.72 s of 3: the fade out began at 2.65 s
       },
       false},
      {"a game clip dimming to a quarter, not out",
       [](FadeFixture& f) {
         AnimationClip c("Dim");
         // Alpha falls from 1 to 0.25 over 0.3 s. It is on its way down as in a fade out, but it
         // does not end at 0, so the panel keeps its taps.
         c.floatChannel("alpha", Curve::smooth({{0, 1}, {0.3f, 0.25f}}));
         f.anim->addClip(std::move(c));
         f.anim->play("Dim");
       },
       true},
      {"a tween to alpha 0 just started",
       [](FadeFixture& f) { Tweens::fadeFloat(*f.group, "alpha", 0.0f, 0.35f); }, false},
      {"a tween to alpha 0.5", [](FadeFixture& f) { Tweens::fadeFloat(*f.group, "alpha", 0.5f, 0.35f); }, true},
      {"alpha set to 0 at once by a zero-length tween",
       [](FadeFixture& f) { Tweens::fadeFloat(*f.group, "alpha", 0.0f, 0.0f); }, false},
  };
  for (const Case& k : cases) {
    FadeFixture f;
    // A frame with the panel fully shown comes first, so a fade started by the setup begins from a
    // visible panel.
    f.host.frame();
    k.setup(f);
    f.tap();
    // Exactly one of the two buttons must be clicked. Checking both tells a tap that passes
    // through from one that is swallowed.
    EXPECT_EQ(f.panelClicks, k.panelTakesIt ? 1 : 0) << k.name;
    EXPECT_EQ(f.belowClicks, k.panelTakesIt ? 0 : 1) << k.name << ": the tap goes through to what is below";
  }
}

// The fade-out rule leaves the game's own settings alone: a group set not to block stays so
// through a fade in.
TEST(FadingPanel, FadesLeaveTheGroupsOwnSettingsAlone) {
  FadeFixture f;
  // Set before the fades, so a fade that switched this flag off and on again would leave it true
  // and be caught below.
  f.group->blocksRaycasts = false;
  f.anim->play("FadeCanvasOut");
  f.frames(30);
  f.anim->play("FadeCanvasIn");
  f.frames(30);
  EXPECT_FALSE(f.group->blocksRaycasts);
  EXPECT_TRUE(f.group->interactable);
  // The panel is visible again, yet the tap goes to the button below because the game's own flag
  // still says so.
  f.tap();
  EXPECT_EQ(f.panelClicks, 0);
  EXPECT_EQ(f.belowClicks, 1);
}

// A finger lifted in the same frame as the one whose click starts the fade out: the second
// finger's up already sees the panel fading.
TEST(FadingPanel, ASecondFingerInTheClosingFrameMissesThePanel) {
  FadeFixture f;
  GameObject& close = f.engine.createObject("CloseButton", f.panel);
  // Moved 600 px up from the centre, so its middle is at {540, 1560}, clear of the panel's other
  // button at {540, 960}.
  close.add<RectTransform>().place({0.5f, 0.5f}, {200, 200}, {0, 600});
  close.add<UIImage>(Color{1, 1, 1, 1});
  close.add<Button>().onClick = [&f] { f.anim->play("FadeCanvasOut"); };
  f.host.frame();
  f.engine.input().fingerDown(0, {540, 1560});
  f.engine.input().fingerDown(1, {540, 960});
  f.host.frame();
  // No frame runs between the two lifts, and finger 0 comes first. Its click starts the fade, so
  // finger 1, which went down on a button that was still live, must find the panel already closed
  // to it.
  f.engine.input().fingerUp(0);
  f.engine.input().fingerUp(1);
  f.host.frame();
  EXPECT_EQ(f.panelClicks, 0);
}

// ---------------------------------------------------------------- one click per press

TEST_F(UiTest, APressOfManyFingersClicksOnce) {
  // The defaults keep the table short: {S::Up} alone means finger 0. The position counts just for
  // Down and Move, and a Frame step uses neither finger nor position.
  struct Step {
    enum Kind { Down, Up, Cancel, Move, Frame } kind;
    int finger = 0;
    Vec2 at{540, 960};
  };
  using S = Step;
  // A press lasts from the first finger down on the button until the last one is gone, and gives
  // one click in all. The two-press row expects 2 because all fingers are up before finger 1 comes
  // down again.
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int clicks;
  } cases[] = {
      {"one finger", {{S::Down}, {S::Frame}, {S::Up}, {S::Frame}}, 1},
      {"two fingers down and up in the same frames",
       {{S::Down, 0}, {S::Down, 1}, {S::Frame}, {S::Up, 0}, {S::Up, 1}, {S::Frame}}, 1},
      {"two fingers lifted one after the other",
       {{S::Down, 0}, {S::Down, 1}, {S::Frame}, {S::Up, 0}, {S::Frame}, {S::Up, 1}, {S::Frame}}, 1},
      {"the second finger joins while the first holds",
       {{S::Down, 0}, {S::Frame}, {S::Down, 1}, {S::Frame}, {S::Up, 1}, {S::Frame}, {S::Up, 0}, {S::Frame}}, 1},
      {"three fingers",
       {{S::Down, 0}, {S::Down, 1}, {S::Down, 2}, {S::Frame}, {S::Up, 0}, {S::Up, 1}, {S::Up, 2}, {S::Frame}}, 1},
      {"the first finger slides off, the second lifts on it",
       {{S::Down, 0}, {S::Down, 1}, {S::Frame}, {S::Move, 0, {100, 100}}, {S::Frame}, {S::Up, 0}, {S::Frame}, {S::Up, 1},
        {S::Frame}},
       1},
      {"two presses one after the other",
       {{S::Down, 0}, {S::Down, 1}, {S::Frame}, {S::Up, 0}, {S::Up, 1}, {S::Frame}, {S::Down, 1}, {S::Frame}, {S::Up, 1},
        {S::Frame}},
       2},
      {"a cancelled finger, then the other lifts",
       {{S::Down, 0}, {S::Down, 1}, {S::Frame}, {S::Cancel, 1}, {S::Frame}, {S::Up, 0}, {S::Frame}}, 1},
  };
  for (const Case& k : cases) {
    Engine e;
    HeadlessHost h(e);
    GameObject& c = e.createObject("Canvas");
    c.add<Canvas>();
    GameObject& o = e.createObject("Button", &c);
    o.add<RectTransform>().place({0.5f, 0.5f}, {300, 300});
    o.add<UIImage>(Color{1, 1, 1, 1});
    int clicks = 0;
    o.add<Button>().onClick = [&] { ++clicks; };
    // Steps between two Frame entries reach the engine before the same frame, which is how a row
    // says that fingers act together.
    for (const Step& st : k.steps) {
      switch (st.kind) {
        case S::Down: e.input().fingerDown(st.finger, st.at); break;
        case S::Up: e.input().fingerUp(st.finger); break;
        case S::Cancel: e.input().fingerCancel(st.finger); break;
        case S::Move: e.input().fingerMove(st.finger, st.at); break;
        case S::Frame: h.frame(); break;
      }
    }
    EXPECT_EQ(clicks, k.clicks) << k.name;
  }
}

// The same holds for an object of the world taken through the picker.
TEST_F(UiTest, TwoFingersOnAWorldObjectClickItOnce) {
  GameObject& cam = engine.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.setPosition({0, 0, -10});
  cam.add<Camera>();
  GameObject& thing = engine.createObject("Thing");
  thing.add<PointerLog>();
  // Ignores the ray, so both fingers hit the object wherever they are.
  events().setWorldPicker([&](const Ray&) -> std::optional<EventSystem::WorldHit> {
    return EventSystem::WorldHit{&thing, {0, 0, 0}};
  });
  engine.input().fingerDown(0, {500, 900});
  engine.input().fingerDown(1, {580, 1000});
  host.frame();
  engine.input().fingerUp(0);
  engine.input().fingerUp(1);
  host.frame();
  // Down and up stay per finger; it is just the click that is merged into one.
  EXPECT_EQ(log(thing).downs, 2) << "every finger still goes down and up";
  EXPECT_EQ(log(thing).ups, 2);
  EXPECT_EQ(log(thing).clicks, 1);
}

// Once a click has asked for a scene load, no click is delivered until the load: neither by
// another finger on the same button nor on another button, in the same frame.
TEST(ClicksAndSceneLoads, NoClickWhileALoadIsPending) {
  struct Counts {
    int next = 0, other = 0;
  };
  // Static, so the scene function and its handlers can use it without a capture, and so the counts
  // survive the reload that replaces the buttons.
  static Counts counts;
  // A static keeps its values if the test runs again in the same process, so it is cleared first.
  counts = {};
  Engine e;
  HeadlessHost h(e);
  // Runs for the first load and again for the load the Next button asks for, building the canvas
  // and both buttons anew each time.
  auto scene = [](Engine& en) {
    GameObject& c = en.createObject("Canvas");
    c.add<Canvas>();
    auto button = [&](const char* name, Vec2 at, std::function<void()> fn) {
      GameObject& o = en.createObject(name, &c);
      // With the anchor at {0, 0} the pivot is there as well, so the given point is the button's
      // bottom-left corner and not its centre. Next covers x 300..600 and Other x 800..1100, both
      // from y 500 up.
      o.add<RectTransform>().place({0, 0}, {300, 300}, at);
      o.add<UIImage>(Color{1, 1, 1, 1});
      o.add<Button>().onClick = std::move(fn);
    };
    button("Next", {300, 500}, [&en] {
      ++counts.next;
      // Only asks for the load, unlike loadSceneNow below. The scene that holds this button stays
      // until the load takes place, after the other lifts of the frame have been dealt with.
      en.loadScene(0);
    });
    button("Other", {800, 500}, [] { ++counts.other; });
  };
  Build b;
  b.mode = "test";
  b.scenes.push_back({"Only", scene});
  e.setBuild(b);
  e.loadSceneNow(0);
  h.frame();
  // Two fingers on the loading button, a third on another button, all lifted in one frame.
  e.input().fingerDown(0, {300, 500});
  e.input().fingerDown(1, {310, 510});
  e.input().fingerDown(2, {800, 500});
  h.frame();
  // Lifted in this order within one frame: finger 0 clicks Next and asks for the load, then finger
  // 1 on the same button and finger 2 on Other both come too late.
  e.input().fingerUp(0);
  e.input().fingerUp(1);
  e.input().fingerUp(2);
  h.frame();
  EXPECT_EQ(counts.next, 1);
  EXPECT_EQ(counts.other, 0) << "the load was already asked for";
  // The load has been carried out by the end of that same frame, so nothing is pending any more.
  EXPECT_FALSE(e.sceneLoadPending());
  // After the load, clicks come again.
  e.input().fingerDown(2, {800, 500});
  h.frame();
  e.input().fingerUp(2);
  h.frame();
  EXPECT_EQ(counts.other, 1);
}

}  // namespace
