// Physics facility: free fall under the time scale, kinematic switches, trigger and collision
// events, explosions, forces, queries, 2D bodies, the character controller, scene loads and
// determinism.
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/class_state.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/headless/host.h"
#include "platform/physics/physics.h"

using namespace outwit;

namespace {

// Builds small scenes in a headless engine, advances them and compares positions, velocities and
// event lists with values worked out by hand. Small components do the watching: one logs contacts,
// one counts physics steps and one runs a callable each frame. Fixture tests mostly advance by
// steps, because a frame and a step differ in length; several table tests build a new engine for
// each row, so that no body, gravity setting or event carries over. The last test runs two equal
// scenes and demands identical results.
constexpr float kG = 9.81f;

using Events = std::vector<std::string>;

// Records the trigger and collision events it receives, by the other collider's object name.
struct Contacts : Component {
  // Entries and exits in order of arrival, as "enter", "exit", "hit" or "part" followed by the
  // other object's name.
  Events events;
  // Stays are counted per object and kept out of the list, because they repeat with the steps and
  // would bury the order of the other events.
  std::map<std::string, int> stays;
  void onTriggerEnter(Collider& c) override { events.push_back("enter " + c.object().name()); }
  void onTriggerStay(Collider& c) override { ++stays[c.object().name()]; }
  void onTriggerExit(Collider& c) override { events.push_back("exit " + c.object().name()); }
  void onCollisionEnter(Collider& c) override { events.push_back("hit " + c.object().name()); }
  void onCollisionExit(Collider& c) override { events.push_back("part " + c.object().name()); }
};

// Counts steps from inside the engine. At 60 frames and 50 steps a second some frames hold no
// step, so a frame count alone does not tell how far the simulation has gone.
struct StepCounter : Component {
  int steps = 0;
  void onPhysicsStep() override { ++steps; }
};

// Runs a callable every frame.
struct EveryFrame : Component {
  std::function<void(EveryFrame&)> fn;
  // The callable stays public and may be replaced during a test, which the walking test does to
  // change a character's speed.
  explicit EveryFrame(std::function<void(EveryFrame&)> f) : fn(std::move(f)) {}
  void onFrame() override { fn(*this); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    class_state::resetAll();
    log::clear();
  }
  Physics& physics() { return engine.facility<Physics>(); }
  // The position is in world space even under a parent. A wheel made at (-5, -1, 0) below a cart
  // at (-5, 0, 0) is 1 under it, so moving the cart to the origin brings the wheel to (0, -1, 0).
  GameObject& object(const std::string& name, Vec3 pos, GameObject* parent = nullptr) {
    auto& o = engine.createObject(name, parent);
    o.setPosition(pos);
    return o;
  }
  GameObject& box(const std::string& name, Vec3 pos, Vec3 size = {1, 1, 1}, GameObject* parent = nullptr) {
    auto& o = object(name, pos, parent);
    o.add<BoxCollider>(size);
    return o;
  }
  GameObject& trigger(const std::string& name, Vec3 pos, Vec3 size = {1, 1, 1}, GameObject* parent = nullptr) {
    auto& o = box(name, pos, size, parent);
    o.get<BoxCollider>()->setTrigger(true);
    return o;
  }
  // Runs frames until `n` more physics steps have happened.
  void steps(int n) {
    // The counter object is created on the first call, so counting starts there and tests that
    // never call this have no extra object in their scene.
    auto* counter = counter_ ? counter_ : &engine.createObject("step counter").add<StepCounter>();
    counter_ = counter;
    int target = counter->steps + n;
    // Advances by whole frames, so the target could be passed if a frame held more than one step;
    // tests that need the exact number take the difference of two stepCount calls. The guard ends
    // the loop if steps stop coming, for instance at a time scale of zero.
    for (int guard = 0; counter->steps < target && guard < 100000; ++guard) host.frame();
  }
  // Gives 0 before the first call of steps, when there is no counter yet.
  int stepCount() { return counter_ ? counter_->steps : 0; }

  Engine engine;
  HeadlessHost host{engine};
  // Points into the engine's scene. The object is not marked to survive a scene load, so a test
  // that loads scenes has to advance by frames instead of calling steps.
  StepCounter* counter_ = nullptr;
};

// The tolerance is absolute and applies to each axis by itself, not to the length of the
// difference.
void expectVec(Vec3 actual, Vec3 expected, float tol) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

}  // namespace

// ---------------------------------------------------------------- time and gravity

// One second of game time is 50 steps whatever the time scale; the scale only changes how many
// real frames it takes (at 1.25, a real second holds 62 steps).
TEST(PhysicsTime, FreeFallFollowsGameTime) {
  struct Case {
    float scale;
    int frames;
    int steps;
  };
  // A frame is 1/60 s and a step 0.02 s. 48 frames at 1.25 make 48 / 60 * 1.25 = 1 s, or 50 steps;
  // 60 frames at 1.25 make 1.25 s, or 62.5 steps, of which 62 have run.
  const std::vector<Case> cases = {{1.0f, 60, 50}, {1.25f, 48, 50}, {0.5f, 120, 50}, {1.25f, 60, 62}};
  for (const auto& c : cases) {
    SCOPED_TRACE("time scale " + std::to_string(c.scale) + ", " + std::to_string(c.frames) + " frames");
    Engine e;
    HeadlessHost h(e);
    e.setTimeScale(c.scale);
    auto& ball = e.createObject("ball");
    ball.add<SphereCollider>(0.5f);
    auto& rb = ball.add<RigidBody>();
    auto& counter = ball.add<StepCounter>();
    h.frames(c.frames);
    ASSERT_EQ(counter.steps, c.steps);
    float t = static_cast<float>(counter.steps) * GameTime::kPhysicsStep;
    // For 50 steps t is 1 s and the drop 4.905 m. The stepped fall is 9.81 * 0.02 * 0.02 * (50 *
    // 51 / 2) = 5.003 m, so the excess of 0.098 fits the margin of 0.123.
    float drop = 0.5f * kG * t * t;
    // The step integrates velocity first, so it runs ahead by g t dt / 2 (2 % at one second).
    EXPECT_NEAR(ball.position().y, -drop, 0.025f * drop);
    EXPECT_NEAR(rb.velocity().y, -kG * t, 1e-3f);
    EXPECT_EQ(ball.position().x, 0.0f);
    EXPECT_EQ(ball.position().z, 0.0f);
  }
}

TEST_F(PhysicsTest, KinematicBodyIgnoresGravityUntilSwitched) {
  auto& crate = box("crate", {0, 0, 0});
  auto& rb = crate.add<RigidBody>(2.0f);
  // Set before the first step, so the body never gains any speed from gravity.
  rb.setKinematic(true);
  steps(50);
  EXPECT_EQ(crate.position(), Vec3(0, 0, 0));
  EXPECT_EQ(rb.velocity(), Vec3(0, 0, 0));

  // Moved by the game while kinematic: it follows its transform, nothing pulls it back.
  crate.setPosition({1, 2, 0});
  steps(10);
  EXPECT_EQ(crate.position(), Vec3(1, 2, 0));

  rb.setKinematic(false);
  // The jump to (1, 2, 0) made while kinematic must not turn into a velocity when the body is
  // released.
  EXPECT_EQ(rb.velocity(), Vec3(0, 0, 0));
  steps(50);
  EXPECT_NEAR(rb.velocity().y, -kG, 1e-3f);
  // The tolerance leaves room for the stepped fall, which runs about 0.1 m ahead of the exact
  // 4.905 m after one second.
  EXPECT_NEAR(crate.position().y, 2.0f - 0.5f * kG, 0.13f);
  EXPECT_EQ(crate.position().x, 1.0f);

  // Back to kinematic: it stops where it is.
  rb.setKinematic(true);
  float y = crate.position().y;
  EXPECT_EQ(rb.velocity(), Vec3(0, 0, 0));
  steps(20);
  EXPECT_EQ(crate.position().y, y);
}

// The most common move of the game: an object held kinematic over the floor is let go.
TEST_F(PhysicsTest, ReleasedBodyLandsOnTheFloorInsteadOfFallingThrough) {
  // The box is 1 high and centred at -0.5, so its top lies at y = 0 and a unit crate rests with
  // its centre at 0.5.
  auto& floor = box("floor", {0, -0.5f, 0}, {10, 1, 10});
  auto& floorLog = floor.add<Contacts>();
  auto& crate = box("crate", {0, 2, 0});
  auto& rb = crate.add<RigidBody>();
  rb.setKinematic(true);
  rb.setUseGravity(false);
  steps(10);
  rb.setUseGravity(true);
  // A kinematic body and a static floor raise no collision between them, so this pair has to start
  // counting at the moment the body turns dynamic.
  rb.setKinematic(false);
  // Falling the 1.5 m takes about 0.55 s, or 28 steps; the rest lets the crate settle.
  steps(100);
  EXPECT_NEAR(crate.position().y, 0.5f, 0.02f);
  // Exactly one hit: resting on the floor must not be reported as a series of new contacts.
  EXPECT_EQ(floorLog.events, (Events{"hit crate"}));
}

TEST_F(PhysicsTest, GravityIsGlobalAndRuntimeChangeable) {
  auto& a = box("a", {0, 0, 0});
  auto& ra = a.add<RigidBody>();
  auto& b = box("b", {5, 0, 0});
  auto& rb = b.add<RigidBody>();
  rb.setUseGravity(false);
  steps(25);
  // 25 steps are half a second, enough to fall about 1.2 m, so the bound is loose on purpose of
  // direction only.
  EXPECT_LT(a.position().y, -0.5f);
  EXPECT_EQ(b.position().y, 0.0f);
  physics().setGravity({0, 19.81f, 0});
  // Clears the speed gained while falling, so the speed read below comes from the new gravity
  // alone: 19.81 * 0.5 = 9.905.
  ra.setVelocity({0, 0, 0});
  steps(25);
  EXPECT_NEAR(ra.velocity().y, 19.81f * 0.5f, 1e-3f);
  // A body with gravity switched off must ignore the changed value as well as the first one.
  EXPECT_EQ(b.position().y, 0.0f);
}

TEST_F(PhysicsTest, GravityAndKeptBodiesSurviveSceneLoads) {
  Build build;
  build.scenes.push_back({"with keeper", [](Engine& e) {
                            auto& keeper = e.createObject("keeper");
                            keeper.add<SphereCollider>();
                            keeper.add<RigidBody>();
                            keeper.keepAcrossLoads();
                            auto& floor = e.createObject("floor");
                            // Far below the keeper, so the two never touch and the floor serves
                            // just to be counted and then removed.
                            floor.setPosition({0, -50, 0});
                            floor.add<BoxCollider>(Vec3(10, 1, 10));
                          }});
  build.scenes.push_back({"empty", [](Engine&) {}});
  engine.setBuild(build);
  engine.loadSceneNow(0);
  physics().setGravity({0, 19.81f, 0});
  host.frames(10);
  // The keeper's sphere and the floor's box; after the second load the floor's is gone and one is
  // left.
  EXPECT_EQ(physics().colliderCount(), 2u);
  engine.loadSceneNow(1);
  EXPECT_EQ(physics().gravity(), Vec3(0, 19.81f, 0));
  EXPECT_EQ(physics().bodyCount(), 1u);
  EXPECT_EQ(physics().colliderCount(), 1u);
  // Looked up again after the load, which also proves that the object itself survived.
  GameObject* keeper = engine.find("keeper");
  ASSERT_NE(keeper, nullptr);
  float y = keeper->position().y;
  host.frames(30);
  // Rising shows that the kept body is still simulated and obeys the gravity set before the load,
  // not merely that it is still registered.
  EXPECT_GT(keeper->position().y, y + 0.5f);
  EXPECT_GT(keeper->get<RigidBody>()->velocity().y, 0.0f);
}

// ---------------------------------------------------------------- forces

TEST_F(PhysicsTest, ForceModesChangeVelocityAsDefined) {
  struct Case {
    const char* name;
    std::function<void(RigidBody&)> push;
    float dv;  // velocity change along x after one step, 2 kg body
  };
  // For 10 units on 2 kg: a force gives 10 * 0.02 / 2 = 0.1, an acceleration leaves out the mass,
  // 10 * 0.02 = 0.2, an impulse leaves out the time, 10 / 2 = 5, and a velocity change leaves out
  // both. The blast is at half its radius, so 10 * (1 - 2.5 / 5) / 2 = 2.5.
  const std::vector<Case> cases = {
      {"force: 10 N for one 0.02 s step on 2 kg", [](RigidBody& b) { b.addForce({10, 0, 0}); }, 0.1f},
      {"acceleration: 10 m/s2 for one step", [](RigidBody& b) { b.addForce({10, 0, 0}, ForceMode::Acceleration); },
       0.2f},
      {"impulse: 10 N s on 2 kg", [](RigidBody& b) { b.addForce({10, 0, 0}, ForceMode::Impulse); }, 5.0f},
      {"velocity change", [](RigidBody& b) { b.addForce({10, 0, 0}, ForceMode::VelocityChange); }, 10.0f},
      {"explosion impulse at 2.5 of 5", [](RigidBody& b) { b.addExplosionForce(10, {-2.5f, 0, 0}, 5, 0, ForceMode::Impulse); },
       2.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    HeadlessHost h(e);
    auto& o = e.createObject("o");
    o.add<SphereCollider>();
    auto& rb = o.add<RigidBody>(2.0f);
    auto& counter = o.add<StepCounter>();
    rb.setUseGravity(false);
    rb.setAngularDrag(0);
    // This frame lasts 1/60 s, less than a step, so the scene has started but no step has run when
    // the push is made.
    h.frame();
    c.push(rb);
    while (counter.steps < 1) h.frame();
    EXPECT_NEAR(rb.velocity().x, c.dv, 1e-4f);
    // The figures for force and acceleration hold for exactly one step, so the reading must not
    // come later.
    EXPECT_EQ(counter.steps, 1);
  }
}

TEST_F(PhysicsTest, ConstantForceActsEveryStepAndKinematicBodiesIgnoreForces) {
  auto& a = box("a", {0, 0, 0});
  auto& ra = a.add<RigidBody>(2.0f);
  ra.setUseGravity(false);
  // Set once and applied in each step, unlike addForce, whose default mode acts for one step.
  ra.setConstantForce({4, 0, 0});
  auto& k = box("k", {5, 0, 0});
  auto& rk = k.add<RigidBody>();
  rk.setKinematic(true);
  steps(50);
  // 4 N on 2 kg for one second.
  EXPECT_NEAR(ra.velocity().x, 2.0f, 1e-3f);
  // Neither an impulse nor a velocity set by hand may move a kinematic body, so the position is
  // compared exactly.
  rk.addForce({100, 0, 0}, ForceMode::Impulse);
  rk.setVelocity({3, 0, 0});
  steps(10);
  EXPECT_EQ(k.position(), Vec3(5, 0, 0));
}

TEST_F(PhysicsTest, FrozenAxesDoNotMove) {
  struct Case {
    const char* name;
    uint8_t freeze;
    bool expectFalls;
    bool expectTurns;
  };
  const std::vector<Case> cases = {
      {"free", FreezeNone, true, true},
      {"rotation frozen", FreezeRotation, true, false},
      {"height frozen", FreezePositionY, false, true},
      {"everything frozen", FreezeAll, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    HeadlessHost h(e);
    auto& o = e.createObject("o");
    o.add<BoxCollider>();
    auto& rb = o.add<RigidBody>();
    rb.setConstraints(c.freeze);
    // A twist about z gives the body something to turn with; without it, frozen and free rotation
    // would look the same.
    rb.addTorque({0, 0, 5}, ForceMode::Impulse);
    // Half a second of free fall is about 1.2 m, far beyond the 0.1 that counts as falling.
    h.frames(30);
    EXPECT_EQ(o.position().y < -0.1f, c.expectFalls);
    EXPECT_EQ(std::abs(rb.angularVelocity().z) > 0.1f, c.expectTurns);
    // Compared exactly: a body with frozen rotation has to keep its starting orientation without
    // the slightest drift.
    EXPECT_EQ(o.rotation() != identityQuat(), c.expectTurns);
  }
}

// ---------------------------------------------------------------- explosions

// 1 kg (unless stated) bodies around a blast at the origin of power 10 and radius 5; the velocity
// change is power * (1 - d / radius) / mass along the direction from the centre lowered by upForce.
TEST(PhysicsExplosion, LinearFallOffLoweredCentreAndOneImpulsePerCollider) {
  struct Case {
    const char* name;
    Vec3 at;
    float upForce;
    float mass;
    int colliders;
    bool kinematic;
    // The number that explode returns: one for each collider pushed, not for each body.
    int impulses;
    Vec3 dv;
  };
  // The fall-off uses the distance to the real centre, and the lowered centre gives just the
  // direction. In the lifting row the distance 3 gives strength 4, and 4 * 3 / sqrt(10) = 3.7947;
  // measuring from the lowered centre would give about 3.68 instead of 4.
  const std::vector<Case> cases = {
      // 10 * (1 - 2.5 / 5) = 5 along +x.
      {"half way out", {2.5f, 0, 0}, 0, 1, 1, false, 1, {5, 0, 0}},
      // 10 * (1 - 4 / 5) = 2 along -z.
      {"near the edge behind", {0, 0, -4}, 0, 1, 1, false, 1, {0, 0, -2}},
      // 10 * (1 - 3 / 5) = 4 along (3, 1, 0) / sqrt(10).
      {"lowered centre lifts", {3, 0, 0}, 1, 1, 1, false, 1, {3.7947f, 1.2649f, 0}},
      // At the centre: full strength, straight up from the lowered centre.
      {"at the centre", {0, 0, 0}, 1, 1, 1, false, 1, {0, 10, 0}},
      {"heavier body", {2.5f, 0, 0}, 0, 2, 1, false, 1, {2.5f, 0, 0}},
      {"two colliders, two impulses", {2.5f, 0, 0}, 0, 1, 2, false, 2, {10, 0, 0}},
      // Its collider reaches into the sphere but its centre of mass does not.
      {"centre beyond the radius", {5.3f, 0, 0}, 0, 1, 1, false, 0, {0, 0, 0}},
      {"out of reach", {7, 0, 0}, 0, 1, 1, false, 0, {0, 0, 0}},
      {"kinematic", {2.5f, 0, 0}, 0, 1, 1, true, 0, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    auto& o = e.createObject("target");
    o.setPosition(c.at);
    if (c.colliders == 1) {
      o.add<SphereCollider>(0.5f);
    } else {
      // The pair sits evenly above and below the object's origin, so the two pushes of 5 add up to
      // 10 straight along x.
      o.add<SphereCollider>(0.5f, Vec3(0, 0.5f, 0));
      o.add<SphereCollider>(0.5f, Vec3(0, -0.5f, 0));
    }
    auto& rb = o.add<RigidBody>(c.mass);
    rb.setKinematic(c.kinematic);
    // A static collider in the blast gets nothing and changes nothing.
    e.createObject("wall").add<BoxCollider>();
    auto& physics = e.facility<Physics>();
    // No frame has run: the blast has to find colliders that were just created and change
    // velocities within the call.
    EXPECT_EQ(physics.explode({0, 0, 0}, 10, 5, c.upForce), c.impulses);
    expectVec(rb.velocity(), c.dv, 1e-3f);
  }
}

// ---------------------------------------------------------------- events

TEST_F(PhysicsTest, TriggerMovedByItsParentIntoAKinematicBody) {
  auto& block = box("block", {0, 0, 0});
  // The block needs a body for the pair to be watched as body against trigger, and being kinematic
  // keeps it from falling out of place.
  block.add<RigidBody>().setKinematic(true);
  auto& blockLog = block.add<Contacts>();
  auto& carrier = object("carrier", {-5, 0, 0});
  // The zone has no body of its own and moves solely because its parent does.
  auto& zone = trigger("zone", {-5, 0, 0}, {1, 1, 1}, &carrier);
  auto& zoneLog = zone.add<Contacts>();

  steps(5);
  EXPECT_TRUE(zoneLog.events.empty());
  // The unit boxes are now 0.3 apart at their centres and overlap by 0.7 along x.
  carrier.setPosition({0.3f, 0, 0});
  // Takes the steps that really ran, so the stay count below does not depend on how steps fall
  // into frames.
  int before = stepCount();
  steps(8);
  int inside = stepCount() - before;
  EXPECT_EQ(zoneLog.events, (Events{"enter block"}));
  EXPECT_EQ(blockLog.events, (Events{"enter zone"}));
  // The step that finds the pair reports the entry; every later one a stay.
  EXPECT_EQ(zoneLog.stays["block"], inside - 1);
  EXPECT_EQ(blockLog.stays["zone"], inside - 1);
  carrier.setPosition({-5, 0, 0});
  steps(5);
  EXPECT_EQ(zoneLog.events, (Events{"enter block", "exit block"}));
  EXPECT_EQ(blockLog.events, (Events{"enter zone", "exit zone"}));
  // Unchanged since the zone left: the step that reports the exit must not add another stay.
  EXPECT_EQ(zoneLog.stays["block"], inside - 1);
}

TEST_F(PhysicsTest, EventsReachTheColliderObjectAndItsBodyObject) {
  auto& cart = object("cart", {-5, 0, 0});
  // The cart has a body but no collider, so whatever its log receives can come only through the
  // wheel's collider.
  cart.add<RigidBody>().setKinematic(true);
  auto& cartLog = cart.add<Contacts>();
  auto& wheel = object("wheel", {-5, -1, 0}, &cart);
  wheel.add<SphereCollider>(0.5f);
  auto& wheelLog = wheel.add<Contacts>();
  auto& zone = trigger("zone", {0, -1, 0});
  auto& zoneLog = zone.add<Contacts>();
  steps(2);
  // Carries the wheel from (-5, -1, 0) to (0, -1, 0), right into the zone.
  cart.setPosition({0, 0, 0});
  steps(2);
  EXPECT_EQ(wheelLog.events, (Events{"enter zone"}));
  EXPECT_EQ(cartLog.events, (Events{"enter zone"}));
  // The zone is told about the collider that entered, so it sees the wheel's name and gets one
  // event, although two objects on the other side are notified.
  EXPECT_EQ(zoneLog.events, (Events{"enter wheel"}));
  ASSERT_NE(wheel.get<SphereCollider>()->attachedBody(), nullptr);
  EXPECT_EQ(&wheel.get<SphereCollider>()->attachedBody()->object(), &cart);
}

// A collider that stops being there while inside a trigger leaves it.
TEST(PhysicsEvents, LeavingATriggerWithoutMoving) {
  struct Case {
    const char* name;
    std::function<void(Engine&, GameObject& block, GameObject& zone)> act;
    // Watches the side that the action leaves in place; a destroyed block would take its own log
    // with it.
    bool watchZone;  // the zone's log (else the block's)
    Events expected;
  };
  const std::vector<Case> cases = {
      {"collider disabled", [](Engine&, GameObject& b, GameObject&) { b.get<BoxCollider>()->setEnabled(false); },
       true, {"enter block", "exit block"}},
      {"object deactivated", [](Engine&, GameObject& b, GameObject&) { b.setActive(false); }, true,
       {"enter block", "exit block"}},
      {"object destroyed", [](Engine& e, GameObject& b, GameObject&) { e.destroy(&b); }, true,
       {"enter block", "exit block"}},
      {"collider destroyed", [](Engine& e, GameObject& b, GameObject&) { e.destroy(b.get<BoxCollider>()); }, true,
       {"enter block", "exit block"}},
      {"trigger disabled", [](Engine&, GameObject&, GameObject& z) { z.get<BoxCollider>()->setEnabled(false); },
       false, {"enter zone", "exit zone"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    HeadlessHost h(e);
    auto& block = e.createObject("block");
    block.add<BoxCollider>();
    block.add<RigidBody>().setKinematic(true);
    auto& blockLog = block.add<Contacts>();
    auto& zone = e.createObject("zone");
    zone.setPosition({0.5f, 0, 0});
    zone.add<BoxCollider>().setTrigger(true);
    auto& zoneLog = zone.add<Contacts>();
    h.frames(6);
    Contacts& watched = c.watchZone ? zoneLog : blockLog;
    // The overlap must have been reported before the action, or a missing exit would prove
    // nothing.
    ASSERT_EQ(watched.events.size(), 1u);
    c.act(e, block, zone);
    // One frame has to be enough for the exit. The six frames after it check that the exit is not
    // reported twice.
    h.frame();
    EXPECT_EQ(watched.events, c.expected);
    h.frames(6);
    EXPECT_EQ(watched.events, c.expected);
  }
}

TEST_F(PhysicsTest, ReenabledColliderEntersAgain) {
  auto& block = box("block", {0, 0, 0});
  block.add<RigidBody>().setKinematic(true);
  auto& zone = trigger("zone", {0, 0, 0});
  auto& log = zone.add<Contacts>();
  steps(3);
  // Switching the collider off ends the overlap though nothing moves, so switching it on again has
  // to count as a fresh entry and not as a stay.
  block.get<BoxCollider>()->setEnabled(false);
  steps(3);
  block.get<BoxCollider>()->setEnabled(true);
  steps(3);
  EXPECT_EQ(log.events, (Events{"enter block", "exit block", "enter block"}));
}

TEST_F(PhysicsTest, CollisionEnterAndExitAndTriggersDoNotCollide) {
  auto& floor = box("floor", {0, -0.5f, 0}, {10, 1, 10});
  auto& floorLog = floor.add<Contacts>();
  // The trigger spans y from 1.5 to 2.5, so the ball of radius 0.5 overlaps it while its centre is
  // between 3 and 1.
  auto& mist = trigger("mist", {0, 2, 0}, {4, 1, 4});
  auto& mistLog = mist.add<Contacts>();
  auto& ball = object("ball", {0, 4, 0});
  ball.add<SphereCollider>(0.5f);
  auto& rb = ball.add<RigidBody>();
  auto& ballLog = ball.add<Contacts>();
  // The 3.5 m to the floor take about 0.85 s, or 42 steps, which leaves more than a second to
  // settle.
  steps(100);
  // It fell through the trigger and came to rest on the floor.
  EXPECT_NEAR(ball.position().y, 0.5f, 0.02f);
  EXPECT_EQ(ballLog.events, (Events{"enter mist", "exit mist", "hit floor"}));
  EXPECT_EQ(floorLog.events, (Events{"hit ball"}));
  EXPECT_EQ(mistLog.events, (Events{"enter ball", "exit ball"}));
  // Thrown up at 4 m/s, the ball is about 0.6 m off the floor after 10 steps. It peaks near 0.8 m,
  // where it reaches into the trigger again, so from here on just the floor's log is compared.
  rb.setVelocity({0, 4, 0});
  steps(10);
  EXPECT_EQ(floorLog.events, (Events{"hit ball", "part ball"}));
  steps(100);
  EXPECT_EQ(floorLog.events, (Events{"hit ball", "part ball", "hit ball"}));
}

// Kinematic and static solids touch each other without collision events.
TEST_F(PhysicsTest, NoCollisionEventsWithoutADynamicBody) {
  auto& wall = box("wall", {0, 0, 0});
  auto& wallLog = wall.add<Contacts>();
  // Overlaps the wall by half its width, so the lack of events cannot come from a lack of contact.
  auto& k = box("k", {0.5f, 0, 0});
  k.add<RigidBody>().setKinematic(true);
  auto& kLog = k.add<Contacts>();
  steps(5);
  EXPECT_TRUE(wallLog.events.empty());
  EXPECT_TRUE(kLog.events.empty());
}

// A body with more colliders than Bullet keeps contact points for (four per pair of objects)
// inside one trigger: each collider enters, and each stays in every step.
TEST_F(PhysicsTest, EveryColliderOfABodyReportsItsOwnPair) {
  auto& zone = trigger("zone", {0, 0, 0}, {8, 8, 8});
  auto& zoneLog = zone.add<Contacts>();
  auto& body = object("body", {0, 0, 0});
  // Without gravity the body stays put, and all parts remain inside the zone for the whole run.
  body.add<RigidBody>().setUseGravity(false);
  Events expected;
  for (int i = 0; i < 6; ++i) {
    std::string name = "part" + std::to_string(i);
    // The parts stand 1 apart from x = -2.5 to 2.5, inside the zone's reach of 4 to either side.
    auto& part = object(name, {static_cast<float>(i) - 2.5f, 0, 0}, &body);
    if (i % 2) {
      part.add<BoxCollider>(Vec3(0.5f, 0.5f, 0.5f));
    } else {
      part.add<SphereCollider>(0.3f);
    }
    // Entries are expected in the order in which the parts were created, so the order is checked
    // along with the count.
    expected.push_back("enter " + name);
  }
  int before = stepCount();
  steps(20);
  int n = stepCount() - before;
  EXPECT_EQ(zoneLog.events, expected);
  // The first step reports the entry and the remaining n - 1 a stay, for each part separately.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(zoneLog.stays["part" + std::to_string(i)], n - 1) << i;
}

// The wind maker (a 2D body carrying a trigger) loosens a kinematic object, which falls into the
// catch zone below: the common "released at run time" path, driven from a trigger callback.
TEST_F(PhysicsTest, TriggerCallbackReleasesAKinematicBody) {
  // Changes its own body from inside a trigger callback, while the engine is still delivering
  // events. The flag makes the release happen once, however many wind triggers arrive.
  struct Loosen : Component {
    bool loose = false, out = false;
    void onTriggerEnter(Collider& c) override {
      if (c.object().compareTag("windArea") && !loose) {
        loose = true;
        auto* rb = object().get<RigidBody>();
        rb->setUseGravity(true);
        rb->setKinematic(false);
      }
      if (c.object().compareTag("Out")) out = true;
    }
  };
  auto& petal = box("petal", {0, 0, 0}, {0.3f, 0.3f, 0.3f});
  auto& prb = petal.add<RigidBody>();
  prb.setKinematic(true);
  prb.setUseGravity(false);
  auto& loosen = petal.add<Loosen>();
  // Its top lies at y = -5.5, so the petal has to fall about 5.3 m to touch it, which takes a
  // little over a second.
  auto& out = trigger("out", {0, -6, 0}, {20, 1, 4});
  out.setTag("Out");
  auto& wind = object("wind", {-3, 0, 0});
  wind.setTag("windArea");
  // A 2D trigger has to notice a 3D box, so both kinds must be able to meet in one world.
  wind.add<CircleCollider2D>(0.5f).setTrigger(true);
  auto& wrb = wind.add<RigidBody2D>();
  wrb.setUseGravity(false);
  wind.add<EveryFrame>([&](EveryFrame& self) {
    Vec3 p = self.object().position();
    // The speed is five times the distance left, so the wind starts at 15 m/s and slows down as it
    // nears the origin. It touches the petal about 0.65 away, after roughly 0.3 s, well within the
    // 30 steps.
    self.object().get<RigidBody2D>()->setVelocity(Vec2(-p.x, -p.y) * 5.0f);
  });
  steps(30);
  EXPECT_TRUE(loosen.loose);
  EXPECT_FALSE(prb.isKinematic());
  steps(100);
  EXPECT_TRUE(loosen.out);
  EXPECT_LT(petal.position().y, -4.0f);
}

// ---------------------------------------------------------------- sleep and wake

TEST(PhysicsSleep, SleepingBodyWakesWhenItsWorldChanges) {
  struct Case {
    const char* name;
    std::function<void(Engine&, GameObject& crate, GameObject& floor)> act;
    float expectedDy;  // sign of the movement afterwards: -1 falls, 0 rests, 1 rises
  };
  // Three rows change something other than the crate, which therefore has to be woken from
  // outside; the last one switches the crate itself back and forth with no step in between.
  const std::vector<Case> cases = {
      {"floor disabled", [](Engine&, GameObject&, GameObject& f) { f.get<BoxCollider>()->setEnabled(false); }, -1},
      {"floor moved away by its parent", [](Engine&, GameObject&, GameObject& f) { f.parent()->setPosition({30, 0, 0}); },
       -1},
      {"gravity turned upwards", [](Engine& e, GameObject&, GameObject&) { e.facility<Physics>().setGravity({0, 19.81f, 0}); },
       1},
      {"kinematic and back", [](Engine&, GameObject& c, GameObject&) {
         c.get<RigidBody>()->setKinematic(true);
         c.get<RigidBody>()->setKinematic(false);
       },
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    HeadlessHost h(e);
    auto& base = e.createObject("base");
    // Hangs below a base object, so that one row can move the floor without touching the floor
    // itself.
    auto& floor = e.createObject("floor", &base);
    floor.setPosition({0, -0.5f, 0});
    floor.add<BoxCollider>(Vec3(10, 1, 10));
    auto& crate = e.createObject("crate");
    crate.setPosition({0, 0.5f, 0});
    crate.add<BoxCollider>();
    auto& rb = crate.add<RigidBody>();
    h.seconds(4);
    // A crate that was still awake would react anyway, and the row would prove nothing about
    // waking.
    ASSERT_TRUE(rb.isSleeping());
    float y = crate.position().y;
    c.act(e, crate, floor);
    // Half a second moves a free crate by about 1.2 m down, or 2.5 m up under the turned gravity,
    // so 0.3 tells movement from settling.
    h.seconds(0.5f);
    if (c.expectedDy < 0) {
      EXPECT_LT(crate.position().y, y - 0.3f);
    } else if (c.expectedDy > 0) {
      EXPECT_GT(crate.position().y, y + 0.3f);
    } else {
      // Support is still there, so the crate must neither sink into the floor nor jump off it.
      EXPECT_NEAR(crate.position().y, y, 0.01f);
      EXPECT_FALSE(rb.isKinematic());
    }
  }
}

// ---------------------------------------------------------------- queries

TEST_F(PhysicsTest, RayAndSphereQueriesFindTheRightColliders) {
  box("near", {0, 0, 5});
  box("far", {0, 0, 10});
  trigger("zone", {0, 0, 2});
  auto& big = box("big", {3, 0, 5});
  // Doubling the unit box puts its near face at z = 5 - 1 = 4, the distance that the scale row
  // expects.
  big.setLocalScale({2, 2, 2});
  auto& cart = box("cart", {-3, 0, 5});
  cart.add<RigidBody>().setKinematic(true);
  // Stands in front of the cart's own box: the sphere begins at z = 3.5 and the box at 4.5, so a
  // ray from the front meets the wheel first.
  auto& wheel = object("wheel", {-3, 0, 4}, &cart);
  wheel.add<SphereCollider>(0.5f);
  auto& mover = object("mover", {6, 0, 0});
  box("plate", {6, 0, 5}, {1, 1, 1}, &mover);
  steps(1);
  // Moved after the last step: queries see the new place at once.
  mover.setPosition({9, 0, 0});

  struct RayCase {
    const char* name;
    Vec3 origin;
    Vec3 dir;
    float maxDistance;
    bool triggers;
    const char* hit;  // object name, or null for no hit
    float distance;
    // Object that holds the body of the collider hit, or null when the collider is static. For the
    // wheel it is the cart, not the object that was hit.
    const char* body;
  };
  // Distances are to the near face, for instance 5 - 0.5 = 4.5. The trigger row passes a direction
  // of length 2 and still expects 2 - 0.5 = 1.5, so distances are in world units whatever the
  // length of the direction. The short ray ends at 4, before that face.
  const std::vector<RayCase> rays = {
      {"first of two boxes, trigger skipped", {0, 0, 0}, {0, 0, 1}, Physics::kRayLimit, false, "near", 4.5f, nullptr},
      {"trigger when asked", {0, 0, 0}, {0, 0, 2}, Physics::kRayLimit, true, "zone", 1.5f, nullptr},
      {"scale applies to the shape", {3, 0, 0}, {0, 0, 1}, Physics::kRayLimit, false, "big", 4.0f, nullptr},
      {"child collider of a body", {-3, 0, 0}, {0, 0, 1}, Physics::kRayLimit, false, "wheel", 3.5f, "cart"},
      {"collider of the body itself, from behind", {-3, 0, 20}, {0, 0, -1}, Physics::kRayLimit, false, "cart", 14.5f,
       "cart"},
      {"follows a moved parent", {9, 0, 0}, {0, 0, 1}, Physics::kRayLimit, false, "plate", 4.5f, nullptr},
      {"old place is empty", {6, 0, 0}, {0, 0, 1}, Physics::kRayLimit, false, nullptr, 0, nullptr},
      {"too short", {0, 0, 0}, {0, 0, 1}, 4.0f, false, nullptr, 0, nullptr},
      {"pointing away", {0, 0, 0}, {0, 0, -1}, Physics::kRayLimit, true, nullptr, 0, nullptr},
  };
  for (const auto& r : rays) {
    SCOPED_TRACE(r.name);
    auto hit = physics().raycast(r.origin, r.dir, r.maxDistance, r.triggers);
    if (!r.hit) {
      EXPECT_FALSE(hit.has_value());
      continue;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->name(), r.hit);
    EXPECT_EQ(&hit->collider->object(), hit->object);
    EXPECT_NEAR(hit->distance, r.distance, 2e-3f);
    Vec3 unit = glm::normalize(r.dir);
    expectVec(hit->point, r.origin + unit * r.distance, 2e-3f);
    // Each ray meets its surface head-on, so the normal is the ray's direction reversed.
    expectVec(hit->normal, -unit, 1e-3f);
    if (r.body) {
      ASSERT_NE(hit->body, nullptr);
      EXPECT_EQ(hit->body->object().name(), r.body);
    } else {
      EXPECT_EQ(hit->body, nullptr);
    }
  }

  struct SphereCase {
    const char* name;
    Vec3 centre;
    float radius;
    bool triggers;
    std::vector<std::string> found;
  };
  // In the second row the big box is 0.5 away and the near one 1.0, yet the near one comes first:
  // the order is that of creation, not of distance. The child row's small sphere ends at z = 3.9,
  // short of the cart's box at 4.5.
  const std::vector<SphereCase> spheres = {
      {"one box", {0, 0, 5}, 0.6f, true, {"near"}},
      {"between two boxes, in creation order", {1.5f, 0, 5}, 1.1f, true, {"near", "big"}},
      {"trigger", {0, 0, 2}, 0.6f, true, {"zone"}},
      {"trigger left out", {0, 0, 2}, 0.6f, false, {}},
      {"child collider only", {-3, 0, 3.8f}, 0.1f, true, {"wheel"}},
      {"moved with its parent", {9, 0, 5}, 0.2f, true, {"plate"}},
      {"empty space", {0, 10, 0}, 1.0f, true, {}},
  };
  for (const auto& s : spheres) {
    SCOPED_TRACE(s.name);
    std::vector<std::string> names;
    for (Collider* c : physics().overlapSphere(s.centre, s.radius, s.triggers)) names.push_back(c->object().name());
    EXPECT_EQ(names, s.found);
  }
}

TEST_F(PhysicsTest, BadQueriesAreLoggedAndFindNothing) {
  box("near", {0, 0, 5});
  // A direction of length zero cannot be normalised, so the query has to refuse it and not divide
  // by its length.
  EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 0}).has_value());
  EXPECT_TRUE(log::contains("Ray cast"));
  // Centred on the box, so the empty result can come only from the negative radius.
  EXPECT_TRUE(physics().overlapSphere({0, 0, 5}, -1).empty());
  EXPECT_TRUE(log::contains("Sphere overlap"));
  // A negative mass becomes 1 on creation, and setting 0 afterwards also leaves 1, so the body
  // never has a mass that cannot be divided by.
  auto& rb = engine.createObject("b").add<RigidBody>(-3);
  EXPECT_EQ(rb.mass(), 1.0f);
  rb.setMass(0);
  EXPECT_EQ(rb.mass(), 1.0f);
  EXPECT_TRUE(log::contains("mass must be positive"));
}

// ---------------------------------------------------------------- hierarchy

TEST_F(PhysicsTest, DetachingKeepsWorldPoseAndBody) {
  auto& set = object("set", {0, 0, 0});
  // Turns by 3 degrees in each frame for the rest of the test, so anything still attached to the
  // set keeps moving.
  set.add<EveryFrame>([](EveryFrame& self) { self.object().rotate({0, 0, 3}); });
  auto& apple = object("apple", {2, 0, 0}, &set);
  apple.add<SphereCollider>(0.3f);
  auto& rb = apple.add<RigidBody>();
  rb.setKinematic(true);
  auto& leaf = box("leaf", {-2, 0, 0}, {0.5f, 0.5f, 0.5f}, &set);
  steps(20);
  // The kinematic apple and the static leaf turned with the set.
  Vec3 before = apple.position();
  EXPECT_GT(before.y, 0.1f);
  // Aimed at the leaf's current place: a static collider has to follow its turning parent in
  // queries too.
  auto hit = physics().raycast(leaf.position() + Vec3(0, 0, -5), {0, 0, 1});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object, &leaf);

  // The world position is checked at once and again after five steps, in which the set turns on
  // and would drag along an apple that was still attached.
  apple.setParent(nullptr);
  expectVec(apple.position(), before, 1e-5f);
  steps(5);
  expectVec(apple.position(), before, 1e-5f);
  // Changing the parent must neither drop the body from the world nor part it from its collider.
  EXPECT_TRUE(rb.inWorld());
  EXPECT_EQ(apple.get<SphereCollider>()->attachedBody(), &rb);
  rb.setKinematic(false);
  steps(25);
  EXPECT_LT(apple.position().y, before.y - 0.5f);
  // The apple was swinging with the set earlier, but falls straight down: none of that motion may
  // come back as speed on release.
  EXPECT_NEAR(apple.position().x, before.x, 1e-4f);
}

TEST_F(PhysicsTest, ChildColliderDetachedFromItsBodyBecomesStatic) {
  auto& cart = box("cart", {0, 0, 0});
  auto& rb = cart.add<RigidBody>();
  rb.setUseGravity(false);
  auto& pole = box("pole", {0, 2, 0}, {0.2f, 2, 0.2f}, &cart);
  steps(1);
  // The pole has no body of its own, so it belongs to the one on its parent.
  EXPECT_EQ(pole.get<BoxCollider>()->attachedBody(), &rb);
  pole.setParent(nullptr);
  rb.setVelocity({5, 0, 0});
  // At 5 m/s the cart covers about 1 m in these 10 steps.
  steps(10);
  EXPECT_EQ(pole.get<BoxCollider>()->attachedBody(), nullptr);
  EXPECT_GT(cart.position().x, 0.5f);
  // Looks for the pole where it stood. Being 0.2 wide, it would have been missed by this ray had
  // it travelled the metre with the cart.
  auto hit = physics().raycast({0, 2, -5}, {0, 0, 1});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object, &pole);
  EXPECT_EQ(hit->body, nullptr);
}

// ---------------------------------------------------------------- 2D

TEST_F(PhysicsTest, TwoDimensionalBodyStaysInItsPlane) {
  auto& ramp = object("ramp", {0, 0, 0});
  ramp.setLocalEuler({0, 0, 15});
  ramp.add<BoxCollider2D>(Vec2(20, 1));
  auto& ball = object("ball", {0, 3, 0});
  ball.add<CircleCollider2D>(0.5f);
  auto& rb = ball.add<RigidBody2D>();
  // Speed along z, and the spin about x and y set below, would leave the plane; a 2D body has to
  // discard them and keep just the spin about z.
  rb.setVelocity(Vec3(0, 0, 3));
  rb.setAngularVelocity({2, 3, 1});
  auto& dish = object("dish", {3, 4, 0});
  // Lands tilted against the ramp, so its contacts push it off-centre and tempt it to turn out of
  // the plane.
  dish.setLocalEuler({0, 0, 30});
  dish.add<BoxCollider2D>(Vec2(1, 0.3f));
  dish.add<RigidBody2D>();
  steps(100);
  for (GameObject* o : {&ball, &dish}) {
    SCOPED_TRACE(o->name());
    // Compared exactly, because even a tiny drift would add up over many steps and part the
    // bodies.
    EXPECT_EQ(o->position().z, 0.0f);
    EXPECT_EQ(o->rotation().x, 0.0f);
    EXPECT_EQ(o->rotation().y, 0.0f);
    EXPECT_EQ(o->get<RigidBody2D>()->velocity().z, 0.0f);
    // Still on the ramp.
    EXPECT_GT(o->position().y, -3.0f);
  }
  // The ball rolled down the slope (towards -x: the ramp rises towards +x).
  EXPECT_LT(ball.position().x, -0.5f);
  EXPECT_NE(ball.rotation(), identityQuat());
}

// ---------------------------------------------------------------- character controller

class ControllerTest : public PhysicsTest {
 protected:
  // The base part runs first, so that the log and class state are cleared before the ground is
  // made. The ground's top is at y = 0.
  void SetUp() override {
    PhysicsTest::SetUp();
    box("ground", {0, -0.5f, 0}, {60, 1, 60});
  }
  // A walker at x = 0 standing on the ground (capsule of height 2 and radius 0.5).
  CharacterController& walker(Vec3 speed) {
    // The capsule reaches 1 below its centre, so the hero starts 0.2 above the ground and has to
    // fall first.
    auto& hero = object("hero", {0, 1.2f, 0});
    auto& cc = hero.add<CharacterController>(0.5f, 2.0f);
    // The speed is copied because it is a parameter and ends with this call. The controller is
    // taken by reference, which holds as long as the hero keeps its component.
    hero.add<EveryFrame>([speed, &cc](EveryFrame& self) {
      cc.simpleMove(speed);
      // Kept as a tag, so a test can still see the touch after later moves have renewed the
      // controller's own flag.
      if (cc.touchingSides()) self.object().setTag("touched sides");
    });
    return cc;
  }
};

TEST_F(ControllerTest, FallsLandsAndWalks) {
  auto& cc = walker({0, 0, 0});
  host.seconds(1);
  EXPECT_TRUE(cc.isGrounded());
  EXPECT_NEAR(cc.object().position().y, 1.0f, 0.03f);
  EXPECT_EQ(cc.object().position().x, 0.0f);
  // Replaces the callable instead of adding a second component, which would move the hero twice in
  // each frame.
  cc.object().get<EveryFrame>()->fn = [&cc](EveryFrame&) { cc.simpleMove({2, 0, 0}); };
  host.seconds(1);
  EXPECT_NEAR(cc.object().position().x, 2.0f, 0.05f);
  EXPECT_NEAR(cc.object().position().y, 1.0f, 0.03f);
  EXPECT_TRUE(cc.isGrounded());
  EXPECT_NEAR(cc.velocity().x, 2.0f, 0.01f);
}

TEST_F(ControllerTest, StopsAtWallsAndCeilings) {
  // The near face is at 3 - 0.5 = 2.5, so a capsule of radius 0.5 stops with its centre near 2.0;
  // unhindered it would have walked 8 m.
  box("wall", {3, 2, 0}, {1, 4, 10});
  auto& cc = walker({4, 0, 0});
  host.seconds(2);
  // Stopped a skin short of the wall face at x = 2.5.
  EXPECT_NEAR(cc.object().position().x, 2.0f, 0.03f);
  EXPECT_TRUE(cc.object().compareTag("touched sides"));
  EXPECT_TRUE(cc.isGrounded());

  // The underside is at 2.6 - 0.1 = 2.5 and the hero's head near 2.0, which leaves room for half
  // of the 1 m move. No frame runs in between, so the move has to see the new box at once.
  box("ceiling", {2, 2.6f, 0}, {3, 0.2f, 3});
  unsigned flags = cc.move({0, 1, 0});
  EXPECT_TRUE(flags & CharacterController::Above);
  EXPECT_TRUE(cc.touchingAbove());
  EXPECT_LT(cc.object().position().y + 1.0f, 2.5f);
}

TEST_F(ControllerTest, SlopeLimitDecidesWhatCanBeClimbed) {
  struct Case {
    float angle;
    float limit;
    bool climbs;
  };
  // The last two rows use the same 60 degree ramp and differ just in the limit, so the limit and
  // not the shape decides the outcome.
  for (const auto& c : std::vector<Case>{{25, 45, true}, {60, 45, false}, {60, 70, true}}) {
    SCOPED_TRACE("ramp of " + std::to_string(c.angle) + " degrees, limit " + std::to_string(c.limit));
    Engine e;
    HeadlessHost h(e);
    auto& ground = e.createObject("ground");
    ground.setPosition({0, -0.5f, 0});
    ground.add<BoxCollider>(Vec3(60, 1, 60));
    // A plank rising towards +x from x = 2.
    float a = c.angle * kDegToRad;
    auto& ramp = e.createObject("ramp");
    ramp.setLocalEuler({0, 0, c.angle});
    // Goes 5 up the slope from (2, 0), half the plank's length, then 0.1 inwards, half its
    // thickness, so that its top surface starts exactly at ground level. For 25 degrees the centre
    // is at about (6.57, 2.02).
    ramp.setPosition({2 + 5 * std::cos(a) + 0.1f * std::sin(a), 5 * std::sin(a) - 0.1f * std::cos(a), 0});
    ramp.add<BoxCollider>(Vec3(10, 0.2f, 6));
    auto& hero = e.createObject("hero");
    hero.setPosition({0, 1.05f, 0});
    auto& cc = hero.add<CharacterController>(0.5f, 2.0f);
    cc.setSlopeLimit(c.limit);
    hero.add<EveryFrame>([&cc](EveryFrame&) { cc.simpleMove({2, 0, 0}); });
    h.seconds(3);
    // The centre is at about 1.0 on level ground, so 2.0 means a climb of a metre, while the other
    // bounds mean that the hero got stuck at the foot.
    if (c.climbs) {
      EXPECT_GT(hero.position().y, 2.0f);
    } else {
      EXPECT_LT(hero.position().y, 1.3f);
      EXPECT_LT(hero.position().x, 2.5f);
    }
  }
}

TEST_F(ControllerTest, ActsAsAColliderForTriggers) {
  // The gate has no body, and neither has the hero, so the controller alone must be enough to set
  // off triggers.
  auto& gate = trigger("gate", {2, 1, 0}, {0.5f, 2, 4});
  auto& log = gate.add<Contacts>();
  auto& cc = walker({3, 0, 0});
  host.seconds(2);
  // Beyond the gate, which ends at x = 2.25: a trigger reports the controller but does not stop
  // it.
  EXPECT_GT(cc.object().position().x, 4.0f);
  EXPECT_EQ(log.events, (Events{"enter hero", "exit hero"}));
}

TEST_F(ControllerTest, MoveOnAnInactiveControllerIsLogged) {
  auto& cc = walker({0, 0, 0});
  // No frame runs in this test, so the walker's own callable never moves it and the logged line
  // stems from the direct call below.
  cc.setEnabled(false);
  Vec3 p = cc.object().position();
  cc.move({1, 0, 0});
  EXPECT_EQ(cc.object().position(), p);
  EXPECT_TRUE(log::contains("inactive character controller"));
}

// ---------------------------------------------------------------- determinism

namespace {

// A pile of boxes and balls dropped onto a floor, a kinematic paddle sweeping through them and
// a trigger counting what enters it.
struct Pile {
  // Owned by the pile, so that two piles can exist side by side with nothing in common but the
  // process.
  Engine engine;
  HeadlessHost host{engine};
  std::vector<GameObject*> bodies;
  Contacts* zoneLog = nullptr;
  // Everything is derived from the loop index and nothing from chance or the clock, so two piles
  // start out identical.
  Pile() {
    auto& floor = engine.createObject("floor");
    floor.setPosition({0, -0.5f, 0});
    floor.add<BoxCollider>(Vec3(20, 1, 20));
    auto& zone = engine.createObject("zone");
    zone.setPosition({0, 0.5f, 0});
    zone.add<BoxCollider>(Vec3(2, 1, 2)).setTrigger(true);
    zoneLog = &zone.add<Contacts>();
    for (int i = 0; i < 30; ++i) {
      auto& o = engine.createObject("body" + std::to_string(i));
      // Spreads the bodies over 5 columns and 3 rows, each 0.6 higher than the last so that they
      // drop in turn. Body 7 starts at (2 * 0.7 - 1.4, 1 + 7 * 0.6, 1 * 0.5 - 0.5) = (0, 5.2, 0).
      o.setPosition({static_cast<float>(i % 5) * 0.7f - 1.4f, 1.0f + static_cast<float>(i) * 0.6f,
                     static_cast<float>(i % 3) * 0.5f - 0.5f});
      o.setLocalEuler({static_cast<float>(i * 17), static_cast<float>(i * 29), 0});
      // Mixing shapes, and masses from 1 to 4 below, makes for varied contacts, in which a
      // difference in order would soon show.
      if (i % 2) {
        o.add<BoxCollider>(Vec3(0.6f, 0.4f, 0.5f));
      } else {
        o.add<SphereCollider>(0.3f);
      }
      o.add<RigidBody>(1.0f + static_cast<float>(i % 4));
      bodies.push_back(&o);
    }
    auto& paddle = engine.createObject("paddle");
    paddle.setPosition({-4, 0.5f, 0});
    paddle.add<BoxCollider>(Vec3(0.3f, 1, 4));
    paddle.add<RigidBody>().setKinematic(true);
    // At 0.05 a frame the paddle travels 12 m in 240 frames, from x = -4 to 8, and so passes
    // through the whole pile.
    paddle.add<EveryFrame>([](EveryFrame& self) { self.object().translate({0.05f, 0, 0}, Space::World); });
  }
};

}  // namespace

TEST(PhysicsDeterminism, SameSceneSameSteps) {
  // Both exist before either runs, and one runs completely before the other, so state shared
  // between engines would show as a difference.
  Pile a, b;
  a.host.frames(240);
  b.host.frames(240);
  ASSERT_EQ(a.bodies.size(), b.bodies.size());
  bool moved = false;
  for (std::size_t i = 0; i < a.bodies.size(); ++i) {
    SCOPED_TRACE(a.bodies[i]->name());
    // Exact equality is the point here: a tolerance would hide the small differences that grow
    // over a longer run.
    EXPECT_EQ(a.bodies[i]->position(), b.bodies[i]->position());
    EXPECT_EQ(a.bodies[i]->rotation(), b.bodies[i]->rotation());
    // The lowest body starts at exactly 1.0, so any body below that has moved and the comparison
    // is not between two scenes at rest.
    moved = moved || a.bodies[i]->position().y < 1.0f;
  }
  EXPECT_TRUE(moved);
  // Two empty logs would be equal as well, so something must have entered the zone for the next
  // check to mean anything.
  EXPECT_FALSE(a.zoneLog->events.empty());
  EXPECT_EQ(a.zoneLog->events, b.zoneLog->events);
}
