/*
 * Builds a demonstration scene through the engine: a camera with a sky, a shadow-catching floor,
 * primitive shapes, emoji sprites, outlined text, particles, a circling ball with a trail, and a
 * canvas of widgets. Objects are created and configured once; afterwards the only code here that
 * runs each frame is the component that moves the ball. UI objects are parented to the canvas or
 * to one another, so their rectangles are laid out inside their parent's.
 */
#include "platform/render/showcase.h"

#include <cmath>

#include "platform/render/effects.h"
#include "platform/render/render_facility.h"
#include "platform/render/renderers.h"
#include "platform/ui/widgets.h"

namespace outwit {

namespace {

// Circles its object round a centre point, a full turn every `period` seconds.
struct Circler : Component {
  // The centre, radius and period may be changed at any time, as the next frame reads them afresh.
  // The period is a divisor and must not be zero.
  Vec3 centre{0, 0, 0};
  float radius = 1, period = 3, phase = 0;
  void onFrame() override {
    // The angle comes from the engine's clock instead of being added up frame by frame, so uneven
    // frames cause no drift. With a period of 2.5 and phase 0, 0.625 seconds is a quarter turn,
    // which puts the object at centre + (0, 0, radius).
    float a = phase + static_cast<float>(engine().time().time) / period * 2.0f * kPi;
    object().setPosition(centre + Vec3(std::cos(a) * radius, 0, std::sin(a) * radius));
  }
};

// Creates a shadow-casting primitive with a material of its own, so a caller can change that
// material without altering the other shapes.
GameObject& shape(Engine& e, const char* name, Primitive p, Color c, Vec3 pos, Vec3 scale, Vec3 euler = {0, 0, 0}) {
  GameObject& o = e.createObject(name);
  o.setPosition(pos);
  o.setLocalScale(scale);
  o.setEuler(euler);
  auto& r = o.add<MeshRenderer>(p, Material::make(c));
  r.castShadows = ShadowMode::On;
  return o;
}

GameObject& uiObject(Engine& e, const char* name, GameObject& parent) { return e.createObject(name, &parent); }

}  // namespace

void buildRenderShowcase(Engine& e) {
  RenderFacility& rf = e.facility<RenderFacility>();
  // Shadows are flattened onto this height, so it has to agree with the top of the floor below.
  rf.groundY = 0;

  GameObject& camObj = e.createObject("Main Camera");
  camObj.setTag("MainCamera");
  camObj.setPosition({0, 4.2f, -10.5f});
  camObj.setEuler({17, 0, 0});
  auto& cam = camObj.add<Camera>();
  cam.clear = Camera::Clear::Sky;
  cam.fieldOfView = 60;

  GameObject& floor = e.createObject("Floor");
  // For a box one unit tall, the scale of 0.2 puts the top at -0.1 + 0.1 = 0, level with groundY.
  floor.setPosition({0, -0.1f, 2});
  floor.setLocalScale({12, 0.2f, 20});
  auto& floorR = floor.add<MeshRenderer>(Primitive::Box, Material::make(Color::rgb(134, 196, 112)));
  // Moves the floor into the group drawn before the shadows; in the main group it would be painted
  // over them.
  floorR.receiveShadows = true;

  shape(e, "Box", Primitive::Box, Color::rgb(229, 57, 53), {-3.2f, 0.6f, 1.5f}, {1.2f, 1.2f, 1.2f}, {0, 30, 0});
  shape(e, "Sphere", Primitive::Sphere, Color::rgb(30, 136, 229), {-1.2f, 0.7f, 2.5f}, {1.4f, 1.4f, 1.4f});
  shape(e, "Cylinder", Primitive::Cylinder, Color::rgb(253, 216, 53), {1.0f, 0.8f, 2.2f}, {1.0f, 0.8f, 1.0f});
  shape(e, "Capsule", Primitive::Capsule, Color::rgb(142, 36, 170), {3.0f, 1.0f, 1.8f}, {0.9f, 0.7f, 0.9f},
        {0, 0, 20});
  GameObject& quad = shape(e, "Quad", Primitive::Quad, Color::rgb(255, 152, 0), {2.6f, 2.6f, 5.5f}, {2.2f, 2.2f, 1});
  // Only this quad loses its shading, since shape() made the material for it alone.
  quad.get<MeshRenderer>()->material()->unlit = true;

  GameObject& cow = e.createObject("Cow");
  // The sprite is centred on its position, so a height of 0.9 stands a picture 1.8 units tall on
  // the ground. The tree below does the same with 1.6 and 3.2.
  cow.setPosition({-0.6f, 0.9f, -0.6f});
  auto& cowR = cow.add<SpriteRenderer>("\xF0\x9F\x90\x84", 1.8f);  // cow
  cowR.castShadows = ShadowMode::On;

  GameObject& tree = e.createObject("Tree");
  tree.setPosition({-3.6f, 1.6f, 6.0f});
  tree.add<SpriteRenderer>("\xF0\x9F\x8C\xB3", 3.2f).castShadows = ShadowMode::On;  // deciduous tree

  GameObject& title = e.createObject("Title");
  title.setPosition({0, 4.3f, 4.0f});
  auto& t = title.add<TextRenderer>("Outwit", 1.3f);
  t.bold = true;
  t.color = Color::rgb(255, 255, 255);
  // A share of the text size, unlike the heading's outline further down, which is given as 6
  // beside a font size of 96.
  t.outlineWidth = 0.07f;
  t.outlineColor = Color::rgb(40, 53, 147);

  GameObject& confetti = e.createObject("Confetti");
  confetti.setPosition({0, 1.5f, 1.0f});
  auto& ps = confetti.add<ParticleSystem>(ParticleSystem::Preset::Confetti);
  ps.playOnEnable = true;

  GameObject& smoke = e.createObject("Smoke");
  smoke.setPosition({1.0f, 1.7f, 2.2f});
  smoke.add<ParticleSystem>(ParticleSystem::Preset::Smoke).playOnEnable = true;

  GameObject& ball = e.createObject("Ball");
  ball.setLocalScale({0.4f, 0.4f, 0.4f});
  auto& circ = ball.add<Circler>();
  circ.centre = {0.8f, 0.3f, -1.6f};
  circ.radius = 1.6f;
  circ.period = 2.5f;
  // The same point the circling gives at time zero with phase 0: cos 0 = 1 and sin 0 = 0, so the
  // offset is the radius along x.
  ball.setPosition(circ.centre + Vec3(circ.radius, 0, 0));
  ball.add<MeshRenderer>(Primitive::Sphere, Material::make(Color::rgb(255, 112, 67))).castShadows = ShadowMode::On;
  auto& trail = ball.add<TrailRenderer>();
  trail.time = 0.6f;
  trail.startWidth = 0.3f;
  trail.startColor = Color::rgb(255, 235, 59, 230);
  // Alpha 0 at the tail lets the trail fade out instead of ending in a hard edge.
  trail.endColor = Color::rgb(255, 87, 34, 0);

  // --- UI ---
  GameObject& canvasObj = e.createObject("Canvas");
  canvasObj.add<Canvas>();

  GameObject& heading = uiObject(e, "Heading", canvasObj);
  heading.add<RectTransform>().place({0.5f, 1.0f}, {900, 140}, {0, -150});
  auto& ht = heading.add<UIText>("Level 1", 96);
  ht.style.bold = true;
  ht.style.outlineWidth = 6;
  ht.style.outlineColor = Color::rgb(33, 33, 33);
  ht.raycastTarget = false;

  GameObject& panel = uiObject(e, "Panel", canvasObj);
  auto& prt = panel.add<RectTransform>();
  // The anchors span 6% to 94% of the canvas width and sizeDelta adds nothing to it, so the panel
  // is 0.88 * 1080 = 950.4 wide on the logical screen. Vertically both anchors sit at the bottom
  // edge, so there 420 is the full height.
  prt.anchorMin = {0.06f, 0};
  prt.anchorMax = {0.94f, 0};
  prt.pivot = {0.5f, 0};
  prt.sizeDelta = {0, 420};
  prt.setAnchoredPosition({0, 90});
  auto& pimg = panel.add<UIImage>(Color::rgb(255, 255, 255, 235), 48);
  pimg.borderWidth = 6;
  pimg.borderColor = Color::rgb(63, 81, 181);

  GameObject& hint = uiObject(e, "Hint", panel);
  auto& hrt = hint.add<RectTransform>();
  hrt.anchorMin = {0, 0.5f};
  hrt.anchorMax = {1, 1};
  // Negative sizes shrink the rectangle from its anchors, here the panel's upper half: 80 narrower
  // and 30 shorter, which leaves a margin round the wrapped text.
  hrt.sizeDelta = {-80, -30};
  hrt.setAnchoredPosition({0, -10});
  auto& htx = hint.add<UIText>("Maybe the answer is not where you look first?", 50);
  htx.color = Color::rgb(33, 33, 33);
  htx.style.wrap = true;

  GameObject& button = uiObject(e, "OkButton", panel);
  button.add<RectTransform>().place({0.8f, 0.25f}, {260, 120});
  button.add<UIImage>(Color::rgb(76, 175, 80), 60);
  button.add<Button>();
  GameObject& label = uiObject(e, "Label", button);
  // Fills the button, so the label follows if the button's size changes.
  label.add<RectTransform>().stretch();
  auto& lt = label.add<UIText>("OK", 60);
  lt.style.bold = true;

  GameObject& star = uiObject(e, "Star", panel);
  star.add<RectTransform>().place({0.1f, 0.25f}, {120, 120});
  star.add<UIImage>("\xE2\xAD\x90");  // star

  GameObject& slider = uiObject(e, "Volume", panel);
  slider.add<RectTransform>().place({0.39f, 0.25f}, {300, 40});
  slider.add<UIImage>(Color::rgb(200, 200, 200), 20);
  GameObject& fill = uiObject(e, "Fill", slider);
  auto& frt = fill.add<RectTransform>();
  frt.anchorMin = {0, 0};
  // The right anchor sets how much of the bar is filled, with no extra size added.
  frt.anchorMax = {0.5f, 1};
  frt.sizeDelta = {0, 0};
  fill.add<UIImage>(Color::rgb(63, 81, 181), 20);
  GameObject& handle = uiObject(e, "Handle", slider);
  auto& hdl = handle.add<RectTransform>();
  // Both anchors meet in one point, so the knob keeps its 64 by 64 size whatever the bar's.
  hdl.anchorMin = hdl.anchorMax = {0.5f, 0.5f};
  hdl.sizeDelta = {64, 64};
  auto& knob = handle.add<UIImage>(Color::rgb(255, 255, 255), 32);
  knob.borderWidth = 5;
  knob.borderColor = Color::rgb(63, 81, 181);
  auto& sl = slider.add<Slider>();
  // The slider is given the addresses of components on its child objects, so those children must
  // stay alive while it uses them. Both are connected before the value is set.
  sl.fillRect = &frt;
  sl.handleRect = &hdl;
  sl.setValue(0.65f, false);
}

}  // namespace outwit
