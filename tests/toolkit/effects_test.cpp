// The swipe blade and the presentation components: the blade cuts along a fast stroke and not a
// slow one, ignores presses on the interface and leaves its trail for 2 s; rub-to-dissolve; the
// noise shake; the sky and floor choosers.
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/core/random.h"
#include "platform/render/effects.h"
#include "platform/render/material.h"
#include "platform/render/render_facility.h"
#include "platform/render/renderers.h"
#include "platform/ui/widgets.h"
#include "toolkit/blade.h"
#include "toolkit/effects.h"
#include "toolkit_fixture.h"

using namespace outwit;
using namespace outwit::toolkit_test;

namespace {

class BladeTest : public ToolkitTest {
 protected:
  Blade& blade() {
    GameObject& o = object("Blade", {0, 0, 0});
    auto& rb = o.add<RigidBody2D>();
    rb.setKinematic(true);
    rb.setUseGravity(false);
    o.add<CircleCollider2D>(0.3f);
    auto& b = o.add<Blade>();
    // The blade calls this factory for each new cut. The engine creates the trail, and the
    // returned pointer passes no ownership.
    b.bladeTrailPrefab = [](Engine& e) {
      GameObject& t = e.createObject("BladeTrail");
      t.add<TrailRenderer>();
      return &t;
    };
    host.frame();
    return b;
  }
  // A button over the bottom left of the screen.
  void button() {
    GameObject& canvas = object("Canvas", {0, 0, 0});
    canvas.add<Canvas>();
    GameObject& b = object("Button", {0, 0, 0}, &canvas);
    b.add<RectTransform>().place({0, 0}, {400, 400}, {200, 200});
    b.add<UIImage>(Color{1, 1, 1, 1});
    b.add<Button>();
  }
  // The blade has two states: `isCutting` says that a stroke is under way, while the enabled
  // collider says that the blade cuts in this frame. A slow stroke has the first without the
  // second.
  bool cutting(const Blade& b) const { return b.circleCollider->enabled(); }
};

TEST_F(BladeTest, CutsAlongAFastStrokeButNotASlowOne) {
  Blade& b = blade();
  EXPECT_EQ(b.fingerID, 0);
  // Pixels per frame of the stroke (about 166 pixels per unit at the blade's depth; one frame is
  // 1/48 s of game time): the blade cuts when distance x frame time exceeds 0.001.
  struct Case {
    float pixelsPerFrame;
    bool cuts;
  };
  // At 4 pixels a frame the product is 4/166/48, about 0.0005, below the limit; at 15 it is about
  // 0.0019, above it. The change comes near 8 pixels a frame, so the cases stay clear of it on
  // both sides.
  for (Case c : {Case{1, false}, Case{4, false}, Case{15, true}, Case{120, true}}) {
    SCOPED_TRACE(c.pixelsPerFrame);
    // Starts five steps to the left, so that each stroke ends at x = 540 whatever its speed.
    Vec2 p{540 - 5 * c.pixelsPerFrame, 960};
    down(p);
    EXPECT_TRUE(b.isCutting);
    EXPECT_FALSE(cutting(b)) << "no cut on the press itself";
    for (int i = 0; i < 5; ++i) {
      p.x += c.pixelsPerFrame;
      move(p);
      EXPECT_EQ(cutting(b), c.cuts) << "frame " << i;
      Vec3 world = cam->screenToWorld({p.x, p.y, 10});
      EXPECT_NEAR(b.object().position().x, world.x, 1e-3f) << "the blade is under the finger";
      EXPECT_NEAR(b.object().position().y, world.y, 1e-3f);
    }
    // A frame without movement makes the distance 0, and the collider goes off although the finger
    // is still down.
    host.frame();  // the finger rests
    EXPECT_FALSE(cutting(b)) << "a resting finger does not cut";
    up();
    EXPECT_FALSE(b.isCutting);
    EXPECT_FALSE(cutting(b));
  }
}

TEST_F(BladeTest, EachCutLeavesATrailThatGoesTwoSecondsAfterTheLift) {
  Blade& b = blade();
  down({300, 900});
  GameObject* trail = b.currentBladeTrail.get();
  ASSERT_NE(trail, nullptr);
  EXPECT_EQ(trail->parent(), &b.object());
  move({500, 900});
  up();
  // A `Ref` turns empty when its object is destroyed, whereas the plain pointer would dangle. The
  // checks at 1.9 s and 2.1 s enclose the 2 s that the trail remains.
  Ref<GameObject> kept = trail;
  gameSeconds(1.9f);
  EXPECT_TRUE(kept);
  gameSeconds(0.2f);
  EXPECT_FALSE(kept);
  down({300, 900});
  EXPECT_NE(b.currentBladeTrail.get(), nullptr) << "a new trail for the next cut";
}

TEST_F(BladeTest, PressesAndReleasesOverTheInterfaceAreIgnored) {
  Blade& b = blade();
  button();
  down({200, 200});
  EXPECT_FALSE(b.isCutting) << "a button press starts no cut";
  EXPECT_FALSE(b.currentBladeTrail);
  up();

  down({700, 1200});
  ASSERT_TRUE(b.isCutting);
  // The stroke begins clear of the button and ends on it. The ignored release leaves `isCutting`
  // set until a later press and release, both off the interface, clears it.
  move({300, 300});
  move({200, 200});
  up();
  EXPECT_TRUE(b.isCutting) << "a release over a button leaves the blade cutting";
  down({700, 1200});
  up();
  EXPECT_FALSE(b.isCutting);
}

class RubTest : public ToolkitTest {
 protected:
  rotObj& rubbable(Vec3 pos, std::shared_ptr<Material> mat) {
    GameObject& o = box("Stain", pos, {2, 2, 0.2f});
    auto& r = o.add<rotObj>();
    r.material = std::move(mat);
    return r;
  }
  // Rubs back and forth over `centre` for `seconds` of game time.
  void rub(Vec2 centre, float seconds) {
    double until = engine.time().time + seconds;
    // `move` must run a frame, because that is what advances the clock and ends this loop. The
    // finger swings 40 pixels to either side, about a quarter of a unit, and so stays on the
    // 2-unit-wide box.
    for (int i = 0; engine.time().time < until; ++i) move(centre + Vec2(i % 2 ? 40.0f : -40.0f, 0));
  }
};

TEST_F(RubTest, RubbingLowersTheSharedCutoffAQuarterPerSecond) {
  auto mat = Material::make({1, 1, 1, 1});
  // A value other than 1, so that the check after the first frame proves a reset and not an
  // untouched default.
  rotObj::value = 0.3f;  // left over from an earlier level
  rotObj& r = rubbable({0, 0, 0}, mat);
  host.frame();
  EXPECT_FLOAT_EQ(rotObj::value.get(), 1.0f) << "reset on first activation";
  Vec2 at = screenOf({0, 0, 0});
  down(at);
  host.frames(3);
  EXPECT_FLOAT_EQ(rotObj::value.get(), 1.0f) << "a press without rubbing dissolves nothing";
  rub(at, 2);
  EXPECT_TRUE(r.showDissolve);
  // Two seconds at 0.25 per second take the value from 1 to 0.5. The further 2.5 s take off 0.625,
  // which leaves about -0.125 and so crosses zero.
  EXPECT_NEAR(rotObj::value.get(), 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(mat->getFloat(Material::kCutoff, -1), rotObj::value.get());
  rub(at, 2.5f);
  EXPECT_LT(rotObj::value.get(), 0.0f) << "there is no lower bound";

  // Moving off the object stops the rubbing; so does lifting the finger.
  move(screenOf({3, 3, 0}));
  EXPECT_FALSE(r.showDissolve);
  float v = rotObj::value.get();
  host.frames(10);
  EXPECT_FLOAT_EQ(rotObj::value.get(), v);
  // The finger has stayed down since the first press, so coming back onto the object is enough to
  // resume the rubbing.
  move(at);
  rub(at, 0.2f);
  ASSERT_TRUE(r.showDissolve);
  up();
  v = rotObj::value.get();
  host.frames(10);
  EXPECT_FLOAT_EQ(rotObj::value.get(), v);
}

TEST_F(RubTest, EveryRubbedInstanceLowersTheSameValueAndANewOneResetsIt) {
  auto matA = Material::make({1, 1, 1, 1});
  auto matB = Material::make({1, 1, 1, 1});
  rubbable({-1.5f, 0, 0}, matA);
  rubbable({1.5f, 0, 0}, matB);
  host.frame();
  Vec2 a = screenOf({-1.5f, 0, 0});
  down(a);
  rub(a, 1);
  up();
  Vec2 b = screenOf({1.5f, 0, 0});
  down(b);
  rub(b, 1);
  up();
  // The value is static, so each rub takes 0.25 off the same number: 1 - 0.25 - 0.25 = 0.5.
  // Creating a third instance puts it back to 1 for all of them.
  EXPECT_NEAR(rotObj::value.get(), 0.5f, 0.03f) << "two rubs of 1 s lowered one value";
  EXPECT_FLOAT_EQ(matB->getFloat(Material::kCutoff, -1), rotObj::value.get());
  rubbable({0, 3, 0}, Material::make({1, 1, 1, 1}));
  host.frame();
  EXPECT_FLOAT_EQ(rotObj::value.get(), 1.0f);
}

TEST_F(ToolkitTest, ShakeWobblesOnlyTheSwitchedAxesWithinTheMagnitude) {
  GameObject& a = object("A", {5, 5, 5});
  // Switched off before the component is added, so that the fields are set by the time the first
  // activation fills in the target and the random start.
  a.setActive(false);
  auto& sa = a.add<AnimeDashShake>();
  sa.Magnitude = 0.5f;
  sa.Speed = 3;
  GameObject& b = object("B", {0, 0, 0});
  b.setActive(false);
  auto& sb = b.add<AnimeDashShake>();
  sb.Magnitude = 0.5f;
  sb.Speed = 3;
  a.setActive(true);
  b.setActive(true);
  EXPECT_EQ(sa.Target.get(), &a) << "its own transform when left empty";
  EXPECT_GE(sa.randomStart, -1000.0f);
  EXPECT_LE(sa.randomStart, 1000.0f);
  EXPECT_NE(sa.randomStart, sb.randomStart);

  std::vector<float> xs;
  bool differ = false;
  for (int i = 0; i < 60; ++i) {
    host.frame();
    Vec3 p = a.localPosition();
    // The object began at (5, 5, 5), so staying within 0.5 of zero shows that the shake overwrites
    // the local position instead of adding to it.
    EXPECT_LE(std::abs(p.x), 0.5f);
    EXPECT_LE(std::abs(p.y), 0.5f);
    EXPECT_EQ(p.z, 0.0f) << "z position is not shaken (and is set to 0)";
    Vec3 e = a.localEuler();
    // Goes through `deltaAngle` because a small negative rotation may be read back as nearly 360
    // degrees.
    EXPECT_NEAR(deltaAngle(0, e.z), 0, 1e-3f) << "no z rotation";
    EXPECT_NEAR(deltaAngle(0, e.x), p.x, 1e-3f) << "the x rotation shares the x noise";
    EXPECT_EQ(a.localScale(), Vec3(1, 1, 1));
    xs.push_back(p.x);
    differ = differ || glm::length(a.localPosition() - b.localPosition()) > 1e-4f;
  }
  EXPECT_TRUE(differ) << "two shakes enabled together differ";
  float lo = *std::min_element(xs.begin(), xs.end()), hi = *std::max_element(xs.begin(), xs.end());
  EXPECT_GT(hi - lo, 0.01f) << "it wobbles";
}

TEST_F(ToolkitTest, ShakeYAndZShareOneNoiseValueOnEverySwitchedChannel) {
  GameObject& o = object("O", {0, 0, 0});
  o.setActive(false);
  auto& s = o.add<AnimeDashShake>();
  s.pZ = s.sX = s.sY = s.sZ = true;
  o.setActive(true);
  host.frames(7);
  Vec3 p = o.localPosition();
  EXPECT_EQ(p.y, p.z);
  EXPECT_EQ(o.localScale(), p) << "scale takes the same (a, b, b)";
  // The noise is a function of the total time, so the number of frames run does not matter. `2 * n
  // - 1` stretches noise from 0..1 to -1..1: a noise of 0.75 gives half the magnitude. Swapping
  // the two arguments gives the separate value that y and z share.
  float t = s.randomStart + s.Speed * static_cast<float>(engine.time().time);
  EXPECT_NEAR(p.x, (2 * perlinNoise(t, 0) - 1) * s.Magnitude, 1e-4f);
  EXPECT_NEAR(p.y, (2 * perlinNoise(0, t) - 1) * s.Magnitude, 1e-4f);
}

TEST_F(ToolkitTest, SkyTurnsSlowlyAndTheSkyChooserTakesTheSecondSky) {
  auto two = std::make_shared<Sky>();
  two->top = Color::rgb(10, 20, 30);
  auto& chooser = object("Sky", {0, 0, 0}).add<SkyBoxScript>();
  chooser.skyOne = std::make_shared<Sky>();
  chooser.skyTwo = two;
  chooser.skyThree = std::make_shared<Sky>();
  object("Turner", {0, 0, 0}).add<RotateSky>();
  host.frame();
  auto& rf = engine.facility<RenderFacility>();
  EXPECT_EQ(rf.sky(), two);
  gameSeconds(10);
  // The angle follows the total time and is not counted from the start of the ten seconds: 1.2
  // degrees per second gives about 12, hence the lower bound of 11.9.
  EXPECT_NEAR(rf.sky()->rotation, 1.2f * static_cast<float>(engine.time().time), 1e-3f);
  EXPECT_GT(rf.sky()->rotation, 11.9f);
}

TEST_F(ToolkitTest, FloorShowsTheStoredSpriteOrTheFirstOneOutsideTheTable) {
  struct Case {
    int floor;  // -100: never written
    int shown;
  };
  const std::vector<std::string> sprites = {"grass", "sand", "snow"};
  // Three sprites make 0 to 2 valid. A stored 3 is the first index past the end, and -1 lies
  // before the start; both fall back to sprite 0, as does a missing key.
  for (Case c : {Case{-100, 0}, Case{0, 0}, Case{2, 2}, Case{3, 0}, Case{7, 0}, Case{-1, 0}}) {
    SCOPED_TRACE(c.floor);
    store->deleteAll();
    if (c.floor != -100) store->setInt("Floor", c.floor);
    GameObject& o = object("Floor", {0, -3, 0});
    auto& rend = o.add<SpriteRenderer>();
    // The object stays inactive until the renderer and the sprite list are assigned, because the
    // choice is made once it becomes active.
    o.setActive(false);
    auto& fs = o.add<FloorScript>();
    fs.floorRend = &rend;
    fs.floorSprites = sprites;
    o.setActive(true);
    host.frame();
    EXPECT_EQ(rend.emoji(), sprites[static_cast<std::size_t>(c.shown)]);
    // The fallback affects what is shown and not what is stored: a stored 7 still reads 7
    // afterwards, and a missing key stays missing.
    EXPECT_EQ(store->hasKey("Floor"), c.floor != -100) << "the key is not rewritten";
    EXPECT_EQ(store->getInt("Floor"), c.floor == -100 ? 0 : c.floor);
    engine.destroy(&o);
    host.frame();
  }
}

}  // namespace
