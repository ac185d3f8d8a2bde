// Explosions, forces and hazards: the blast by its definition, the slow-motion beats that end at
// 1.25, the bomb zones and breakable box, wind, friction, the shake detector and the small
// contact sounds.
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

#include "platform/render/effects.h"
#include "platform/render/renderers.h"
#include "shared/flags.h"
#include "shared/refs.h"
#include "toolkit/explosions.h"
#include "toolkit/forces.h"
#include "toolkit/wind.h"
#include "toolkit_fixture.h"

using namespace outwit;
using namespace outwit::toolkit_test;

namespace {

// Put on the same object as a sound script, it proves that a contact really happened, so a test
// can tell "silent" from "never touched".
struct Hits : Component {
  int hits = 0;
  void onCollisionEnter(Collider&) override { ++hits; }
};

// Counts the physics steps that really ran. Frames and physics steps have different lengths, so
// the wind and friction tests scale their expected values by this count instead of by the number
// of frames.
struct StepCounter : Component {
  int steps = 0;
  void onPhysicsStep() override { ++steps; }
};

// Fixture for blasts and forces. Its bodies are weightless and have mass 1, so an impulse can be
// read straight off as a velocity, and expectedKick gives the value to compare it with.
class ExplosionTest : public ToolkitTest {
 protected:
  // A free body (no gravity) of mass 1 with a small box.
  RigidBody& ball(const std::string& name, Vec3 pos) {
    // The two false arguments make the body non-kinematic and gravity-free: a kinematic body would
    // ignore the impulse, and gravity would add a downward velocity to the one being measured.
    return bodyBox(name, pos, false, false, "Untagged", {0.2f, 0.2f, 0.2f});
  }
  // The impulse the blast definition gives a body of mass 1 at `p`.
  static Vec3 expectedKick(Vec3 p, Vec3 centre, float power, float radius, float up) {
    // The distance is taken from the real centre, but the direction starts `up` units below it, so
    // the lift tilts the push without weakening it. With power 10, radius 5 and up 1, a body at
    // (2.5, 0, 0) gets half the power along (2.5, 1, 0), about (4.64, 1.86, 0).
    float d = glm::length(p - centre);
    // From the radius outwards the factor below would be zero or negative, and a negative one
    // would pull bodies in.
    if (d >= radius) return {0, 0, 0};
    Vec3 dir = p - (centre - Vec3(0, up, 0));
    // At the exact centre `dir` is (0, up, 0), so the result is full power straight up. This needs
    // a non-zero `up`; with zero there would be no direction to normalize.
    return glm::normalize(dir) * power * (1 - d / radius);
  }
  // Compares axis by axis, so a failure names the component that is off.
  static void expectVec(Vec3 a, Vec3 b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
  }
  ExplosionScript& bombAt(Vec3 p) {
    GameObject& b = object("Bomb", p);
    auto& ex = b.add<ExplosionScript>();
    // The script takes its blast position from a separate reference, which here points back at the
    // object that carries it.
    ex.bomb = &b;
    return ex;
  }
};

TEST_F(ExplosionTest, BlastPushesBodiesAwayFallingLinearlyToTheRadius) {
  ExplosionScript& ex = bombAt({0, 0, 0});
  RigidBody& centre = ball("Centre", {0, 0, 0});
  RigidBody& half = ball("Half", {2.5f, 0, 0});
  // At 4.9 of 5 units the factor is 1 - 4.9 / 5 = 0.02, an impulse of about 0.2. That is why the
  // checks below ask for a speed above 0 but under 0.25.
  RigidBody& edge = ball("Edge", {0, 0, 4.9f});
  RigidBody& far = ball("Far", {8, 0, 0});
  RigidBody& frozen = bodyBox("Kinematic", {0, 2, 0}, true, false);
  box("Wall", {-1, -1, 0});  // static: nothing to push, nothing breaks
  GameObject& flat = object("Flat", {0, -2, 0});
  flat.add<CircleCollider2D>(0.2f);
  auto& flatBody = flat.add<RigidBody2D>();
  flatBody.setUseGravity(false);
  host.frame();

  ex.ExplodeFunc();
  expectVec(centre.velocity(), {0, 10, 0}, 1e-3f, "full impulse at the centre, lifted straight up");
  expectVec(half.velocity(), expectedKick({2.5f, 0, 0}, {0, 0, 0}, 10, 5, 1), 1e-3f, "half way");
  EXPECT_LT(glm::length(edge.velocity()), 0.25f) << "almost nothing at the edge";
  EXPECT_GT(glm::length(edge.velocity()), 0.0f);
  EXPECT_EQ(far.velocity(), Vec3(0, 0, 0));
  // The kinematic body is judged by its position over the following frames, because the rule is
  // that the blast must not move it at all.
  Vec3 kinematicAt = frozen.object().position();
  EXPECT_EQ(flatBody.velocity2D(), Vec2(0, 0)) << "2D bodies are not pushed";
  host.frames(3);
  EXPECT_EQ(frozen.object().position(), kinematicAt);
}

// The blast works per collider, not per body: a body made of two colliders is pushed twice. At 2
// units one impulse is 10 * (1 - 2 / 5) = 6 along (2, 1, 0), about (5.37, 2.68, 0), so the twin on
// the other side must reach about (-10.73, 5.37, 0).
TEST_F(ExplosionTest, OneImpulsePerColliderAndEveryCallExplodesAgain) {
  ExplosionScript& ex = bombAt({0, 0, 0});
  RigidBody& single = ball("Single", {2, 0, 0});
  // The same body shape on the other side, made of two colliders on children.
  GameObject& twin = object("Twin", {-2, 0, 0});
  // The parts sit evenly on both sides of the twin's origin, so the shape is balanced and mirrors
  // the single body across the bomb. The tight tolerance holds only if both impulses are worked
  // out from the body's position: measured from each part, the x total would be about 0.04
  // smaller.
  for (float dz : {-0.15f, 0.15f}) object("Part", {-2, 0, dz}, &twin).add<BoxCollider>(Vec3(0.1f, 0.1f, 0.1f));
  auto& twinBody = twin.add<RigidBody>();
  twinBody.setUseGravity(false);
  host.frame();
  ex.ExplodeFunc();
  Vec3 one = single.velocity();
  Vec3 two = twinBody.velocity();
  EXPECT_NEAR(two.x, -2 * one.x, 1e-3f);
  EXPECT_NEAR(two.y, 2 * one.y, 1e-3f);
  // No frame runs between the two calls, so the body has not moved and the second impulse equals
  // the first. It also shows that the script has no once-only guard.
  ex.ExplodeFunc();
  EXPECT_NEAR(single.velocity().x, 2 * one.x, 1e-3f);
}

TEST_F(ExplosionTest, ExplodeFuncBeatRunsAtPointTwoForAQuarterSecondThenRestores) {
  ExplosionScript& ex = bombAt({0, 0, 0});
  host.frame();
  ex.ExplodeFunc();
  EXPECT_FLOAT_EQ(engine.timeScale(), 0.2f);
  // The heavy pulse comes with the blast itself; the light one is added only when the slow beat
  // ends, as the later check shows.
  EXPECT_EQ(haptics().kinds(), std::vector<HapticKind>{HapticKind::HeavyImpact});
  // 0.05 s of game time at 0.2 is 0.25 s of real time: 15 frames.
  host.frames(13);
  EXPECT_FLOAT_EQ(engine.timeScale(), 0.2f);
  // 13 and 4 frames make 17, just past the 15 the beat lasts, so the two checks close in on its
  // end from both sides.
  host.frames(4);
  EXPECT_FLOAT_EQ(engine.timeScale(), 1.25f);
  EXPECT_EQ(haptics().kinds(), (std::vector<HapticKind>{HapticKind::HeavyImpact, HapticKind::LightImpact}));
  // Two overlapping beats still end at 1.25.
  ex.ExplodeFunc();
  host.frames(5);
  // The second beat starts while the scale is still 0.2. A beat that put back whatever scale it
  // found would leave the game slow, so the end value has to be a fixed one.
  ex.ExplodeFunc();
  host.frames(40);
  EXPECT_FLOAT_EQ(engine.timeScale(), 1.25f);
}

// Detonate uses a radius of 1 and an impulse of 10. At 0.5 units half of it is left, along (0.5,
// 1, 0), which gives about (2.24, 4.47, 0): mostly upwards, since the lift is twice the sideways
// distance. Unlike ExplodeFunc it neither slows the game nor pulses.
TEST_F(ExplosionTest, LighterExplosionPushesOnlyWithinOneUnitWithTwiceItsPower) {
  GameObject& b = object("Bomb", {0, 0, 0});
  auto& ex = b.add<Explosion>();
  ex.bomb = &b;
  RigidBody& near = ball("Near", {0.5f, 0, 0});
  RigidBody& out = ball("Out", {1.5f, 0, 0});
  host.frame();
  ex.Detonate();
  expectVec(near.velocity(), expectedKick({0.5f, 0, 0}, {0, 0, 0}, 10, 1, 1), 1e-3f, "twice the stored power");
  EXPECT_EQ(out.velocity(), Vec3(0, 0, 0));
  EXPECT_FLOAT_EQ(engine.timeScale(), 1.25f);
  EXPECT_EQ(haptics().total(), 0u);
}

// Covers everything a win in this zone sets off. Apart from the return to normal speed, the
// results are read right after the trigger call with no frame in between, so they must all happen
// inside the handler.
TEST_F(ExplosionTest, BombZoneWinsWithABang) {
  GameObject& z = zone("Bomb", {0, 0, 0});
  auto& bz = z.add<ExplosionBombSuccess>();
  GameObject& fuse = object("Fuse", {0, 1, 0});
  auto& fuseFx = fuse.add<ParticleSystem>(ParticleSystem::Preset::Smoke);
  // A looping effect would not run out by itself, so finding it silent later means the zone
  // stopped it.
  fuseFx.settings.loop = true;
  fuseFx.play();
  auto& blastFx = object("Blast", {0, 0, 0}).add<ParticleSystem>(ParticleSystem::Preset::Sparks);
  auto& look = z.add<MeshRenderer>(Primitive::Sphere);
  auto& look2 = object("Crate", {0, 0, 0}).add<MeshRenderer>();
  GameObject& hidden = object("Lid", {0, 3, 0});
  RigidBody& dropped = bodyBox("Shelf", {0, 4, 0}, true, false);
  RigidBody& pushed = ball("Pushed", {2, 0, 0});
  GameObject& mark = object("Checkmark", {0, 0, 0});
  mark.setActive(false);
  auto& caption = object("Caption", {0, 0, 0}).add<TextRenderer>("tick tock");
  auto& src = z.add<AudioSource>();
  // All three switches are on, so one run covers the hidden object, the released body and the
  // second renderer together.
  bz.GOBool = bz.useGravityBool = bz.secondRendBool = true;
  bz.GO = &hidden;
  bz.rb = &dropped;
  bz.meshRend = &look;
  bz.meshRend2 = &look2;
  bz.particles = &blastFx;
  bz.particles2 = &fuseFx;
  bz.audioSource = &src;
  bz.clip = {sound("blast")};
  bz.checkmarkGO = &mark;
  bz.txt = &caption;
  bz.bomb = &z;
  host.frame();

  // The handler is called directly and the boxes stand far from the zone at the origin, so physics
  // adds no entries of its own. An untagged box must leave the level unsolved.
  bz.onTriggerEnter(*box("Dud", {9, 9, 9}, {1, 1, 1}, "Untagged").get<BoxCollider>());
  EXPECT_FALSE(BalloonMainScriptFlags::gameFinished);
  GameObject& flame = box("Flame", {9, 9, 9}, {1, 1, 1}, "Success");
  bz.onTriggerEnter(*flame.get<BoxCollider>());
  EXPECT_TRUE(BalloonMainScriptFlags::gameFinished);
  EXPECT_TRUE(mark.activeSelf());
  EXPECT_FALSE(hidden.activeSelf());
  EXPECT_FALSE(dropped.isKinematic());
  ASSERT_EQ(audio().timesPlayed("blast"), 1u);
  EXPECT_FLOAT_EQ(audio().lastPlayed()->volume, 0.4f);
  EXPECT_FLOAT_EQ(engine.timeScale(), 0.1f);
  EXPECT_TRUE(blastFx.isEmitting());
  EXPECT_FALSE(fuseFx.isEmitting());
  EXPECT_FALSE(look.enabled());
  EXPECT_FALSE(look2.enabled());
  EXPECT_EQ(caption.text, "BOOM!");
  EXPECT_EQ(haptics().kinds(), std::vector<HapticKind>{HapticKind::HeavyImpact});
  expectVec(pushed.velocity(), expectedKick({2, 0, 0}, {0, 0, 0}, 10, 5, 1), 1e-3f, "the blast");
  // 40 frames are about two thirds of a second of real time, enough for the slow beat at 0.1 to
  // run out and the speed to return to 1.25.
  host.frames(40);
  EXPECT_FLOAT_EQ(engine.timeScale(), 1.25f);
  bz.onTriggerEnter(*flame.get<BoxCollider>());
  EXPECT_EQ(audio().timesPlayed("blast"), 1u) << "once";
}

// This bomb reacts to the "Player" tag and not to "Bot". It shows the text and the effect and
// switches itself off, but gives no impulse.
TEST_F(ExplosionTest, RunnerBombBangsWithoutAPush) {
  GameObject& b = zone("TNT", {0, 0, 0});
  auto& bomb = b.add<ExplosionBomb>();
  // The effect and the text are objects of their own, not children of the bomb, so they stay
  // active after the bomb is switched off.
  auto& fx = object("Fx", {0, 0, 0}).add<ParticleSystem>();
  GameObject& textObj = object("Text", {0, 1, 0});
  auto& text = textObj.add<TextRenderer>("");
  AnimationPlayer* textAnim = libraryPlayer(textObj, "FadeCanvasIn");
  // Only 0.5 units away and free to move, so even the small radius used by Detonate would have
  // reached it.
  RigidBody& near = ball("Near", {0.5f, 0, 0});
  bomb.txt = &text;
  bomb.textAnim = Ref(textAnim);
  bomb.particles = &fx;
  bomb.thisGO = &b;
  bomb.boxCol = b.get<BoxCollider>();
  host.frame();
  bomb.onTriggerEnter(*box("Bot", {9, 9, 9}, {1, 1, 1}, "Bot").get<BoxCollider>());
  EXPECT_TRUE(b.activeSelf());
  bomb.onTriggerEnter(*box("Runner", {9, 9, 9}, {1, 1, 1}, "Player").get<BoxCollider>());
  EXPECT_FALSE(b.activeSelf());
  EXPECT_FALSE(b.get<BoxCollider>()->enabled());
  EXPECT_EQ(text.text, "BOOM!");
  EXPECT_TRUE(refs::isPlaying(textAnim));
  EXPECT_TRUE(fx.isEmitting());
  EXPECT_EQ(haptics().kinds(), std::vector<HapticKind>{HapticKind::MediumImpact});
  EXPECT_EQ(near.velocity(), Vec3(0, 0, 0));
}

// The first hit swaps the look for the pieces and turns the collider off at once, while the crate
// object itself stays active until its timed sequence ends.
TEST_F(ExplosionTest, BreakableBoxBlinksItsPiecesOnceAndVanishes) {
  GameObject& crate = zone("Crate", {0, 0, 0});
  auto& hb = crate.add<HitBoxScriptBreak>();
  GameObject& pieces = object("Pieces", {0, 0, 0});
  pieces.setActive(false);
  GameObject& mark = object("Exclamation", {0, 1, 0});
  auto& look = crate.add<MeshRenderer>(Primitive::Box);
  auto& src = crate.add<AudioSource>();
  hb.isBreak = true;
  hb.piecesGO = &pieces;
  hb.exclamationMarkGO = &mark;
  hb.thisGO = &crate;
  hb.meshRend = &look;
  hb.boxCol = crate.get<BoxCollider>();
  hb.audioSource = &src;
  hb.sound = sound("thud");
  host.frame();
  GameObject& runner = box("Runner", {9, 9, 9}, {1, 1, 1}, "Player");
  // Taken just before the hit, so the sample times below count from the hit and not from the start
  // of the test.
  double t0 = engine.time().time;
  hb.onTriggerEnter(*runner.get<BoxCollider>());
  EXPECT_TRUE(pieces.activeSelf());
  EXPECT_FALSE(mark.activeSelf());
  EXPECT_FALSE(look.enabled());
  EXPECT_FALSE(crate.get<BoxCollider>()->enabled());
  ASSERT_EQ(audio().timesPlayed("thud"), 1u);
  EXPECT_FLOAT_EQ(audio().lastPlayed()->volume, 0.1f);
  // Sample the pieces and the box over time: shown, hidden at 2 s, shown at 2.2 s, box gone at 2.4 s.
  struct Sample {
    double at;
    bool pieces, crate;
  };
  // Each sample lies 0.1 s away from the nearest change, so rounding to whole frames cannot tip it
  // to the wrong side.
  const Sample samples[] = {{1.9, true, true}, {2.1, false, true}, {2.3, true, true}, {2.5, true, false}};
  for (Sample s : samples) {
    // Advances only by what is still missing to the sample time. Waiting fixed amounts would add
    // up the overshoot of every wait, since time moves in whole frames.
    gameSeconds(static_cast<float>(t0 + s.at - engine.time().time));
    EXPECT_EQ(pieces.activeSelf(), s.pieces) << s.at;
    EXPECT_EQ(crate.activeSelf(), s.crate) << s.at;
  }
}

// The first hit uses the box up even when it may not break. Turning isBreak on afterwards changes
// nothing: the next hit shows no pieces and gives no pulse.
TEST_F(ExplosionTest, UnbreakableBoxStillIgnoresEveryLaterHit) {
  GameObject& crate = zone("Crate", {0, 0, 0});
  auto& hb = crate.add<HitBoxScriptBreak>();
  GameObject& pieces = object("Pieces", {0, 0, 0});
  pieces.setActive(false);
  hb.piecesGO = &pieces;
  GameObject& runner = box("Runner", {9, 9, 9}, {1, 1, 1}, "Player");
  hb.onTriggerEnter(*runner.get<BoxCollider>());
  EXPECT_EQ(haptics().total(), 0u);
  hb.isBreak = true;
  hb.onTriggerEnter(*runner.get<BoxCollider>());
  EXPECT_FALSE(pieces.activeSelf());
  EXPECT_EQ(haptics().total(), 0u);
}

TEST_F(ExplosionTest, WindPushesDynamicBodiesInsideAlongItsForwardAxis) {
  GameObject& area = zone("Wind", {0, 0, 0}, {4, 4, 4});
  // Turned a quarter, so the wind's own forward differs from the world's; a push along a fixed
  // world axis would fail the sideways check.
  area.setEuler({0, 90, 0});
  auto& w = area.add<WindArea2>();
  w.Strength = 3;
  w.thisTrans = &area;
  RigidBody& leaf = ball("Leaf", {0, 0, 0});
  RigidBody& outside = ball("Outside", {0, 5, 0});
  RigidBody& stuck = bodyBox("Stuck", {1, 1, 0}, true, false, "Untagged", {0.2f, 0.2f, 0.2f});
  auto& counter = object("Counter", {0, 0, 0}).add<StepCounter>();
  // Lets the zone take in the bodies before the start speed is read, so the measured span holds
  // only full steps of wind.
  host.frames(3);
  int s0 = counter.steps;
  Vec3 v0 = leaf.velocity();
  host.frames(10);
  int steps = counter.steps - s0;
  Vec3 dv = leaf.velocity() - v0;
  Vec3 fwd = area.forward();
  // Force times time over mass: 3 N for a 0.02 s step adds 0.06 to a 1 kg body, so ten steps give
  // 0.6. The tolerance is below one step's share, so a step without wind would show.
  EXPECT_NEAR(glm::dot(dv, fwd), 3.0f * 0.02f * static_cast<float>(steps), 0.02f) << "Strength newtons on 1 kg";
  // Subtracting the part along the wind leaves the sideways rest, which must be zero.
  EXPECT_NEAR(glm::length(dv - fwd * glm::dot(dv, fwd)), 0, 1e-3f) << "only along the wind";
  EXPECT_EQ(outside.velocity(), Vec3(0, 0, 0));
  EXPECT_EQ(stuck.object().position(), Vec3(1, 1, 0));
}

TEST_F(ExplosionTest, FrictionRemovesItsShareOfVelocityEveryStep) {
  RigidBody& puck = ball("Puck", {0, 0, 0});
  GameObject& o = puck.object();
  // Off while the joint is added, so Friction already has its value when the component first
  // becomes active.
  o.setActive(false);
  auto& f = o.add<FrictionJoint3D>();
  f.Friction = 0.1f;
  o.setActive(true);
  auto& counter = object("Counter", {0, 0, 0}).add<StepCounter>();
  host.frame();
  puck.setVelocity({10, 0, 0});
  int s0 = counter.steps;
  host.frames(6);
  int n = counter.steps - s0;
  ASSERT_GT(n, 3);
  // Each step keeps 0.9 of the speed, so the loss compounds: six steps leave 10 * 0.9^6, about
  // 5.31, not 4.
  EXPECT_NEAR(puck.velocity().x, 10 * std::pow(0.9f, static_cast<float>(n)), 1e-3f);
}

TEST_F(ExplosionTest, OnlyAShakeAboveRootFiveGReleasesTheDishes) {
  struct Case {
    Vec3 g;
    bool falls;
  };
  // The squared lengths are 1, 1, 1, 4.32, 5, 5.29 and 9, so the limit lies above 4.32 and not
  // above 5. The direction does not matter, and neither does any single axis: 1.2 g on all three
  // at once is still too little.
  const Case cases[] = {
      {{0, -1, 0}, false},       {{0, 0, -1}, false},  {{1, 0, 0}, false},  {{1.2f, -1.2f, 1.2f}, false},
      {{2.0f, -1.0f, 0}, true},  {{0, -2.3f, 0}, true}, {{-3, 0, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(glm::length(c.g));
    GameObject& rig = object("Shaker", {0, 0, 0});
    auto& acc = rig.add<AccelerationControlScript>();
    std::vector<RigidBody2D*> dishes;
    // Goes over the addresses of the four separate fields, so one loop can create and wire every
    // dish. The x position is the number of dishes made so far, which keeps them apart.
    for (Ref<GameObject>* slot : {&acc.dishes1, &acc.dishes2, &acc.dishes3, &acc.dishes4}) {
      GameObject& d = object("Dish", {static_cast<float>(dishes.size()), 3, 0});
      auto& rb = d.add<RigidBody2D>();
      rb.setKinematic(true);
      *slot = &d;
      dishes.push_back(&rb);
    }
    engine.input().setAcceleration(c.g);
    host.frame();
    EXPECT_EQ(acc.accelerationDir, c.g);
    for (RigidBody2D* d : dishes) EXPECT_EQ(d->isKinematic(), !c.falls);
    // Back to resting gravity: a released dish must stay released, and one that was held must
    // still be held.
    engine.input().setAcceleration({0, -1, 0});
    host.frame();
    for (RigidBody2D* d : dishes) EXPECT_EQ(d->isKinematic(), !c.falls) << "nothing puts them back";
    // A rig left alive would go on reading the next case's acceleration. The dishes are not its
    // children, so they have to be destroyed one by one.
    engine.destroy(&rig);
    for (RigidBody2D* d : dishes) engine.destroy(&d->object());
    host.frame();
  }
}

TEST_F(ExplosionTest, ResetLoadsTheSceneNamedScene01) {
  Build b;
  b.mode = "test";
  b.scenes.push_back({"Start", [](Engine&) {}});
  b.scenes.push_back({"Game", [](Engine&) {}});
  // The script asks for a scene by a name that no scene in this build carries; the alias maps it
  // to index 1, the second entry.
  b.aliases["Scene01"] = 1;
  engine.setBuild(b);
  auto& acc = object("Shaker", {0, 0, 0}).add<AccelerationControlScript>();
  acc.ResetScene();
  // The load is checked after a frame, not straight after the call.
  host.frame();
  EXPECT_EQ(engine.sceneIndex(), 1);
}

TEST_F(ExplosionTest, ContactSoundsKnockUntilTheLevelIsSolved) {
  box("Floor", {0, -2, 0}, {10, 1, 10});
  RigidBody& cup = bodyBox("Cup", {0, 0, 0}, false, true);
  auto& hit = cup.object().add<HitCollide>();
  auto& src = cup.object().add<AudioSource>();
  hit.audioSource = &src;
  hit.clip = {sound("thud")};
  gameSeconds(1);
  // At least one, not exactly one, because the cup may bounce and knock again.
  ASSERT_GE(audio().timesPlayed("thud"), 1u);
  EXPECT_FLOAT_EQ(audio().lastPlayed()->volume, 0.05f);
  EXPECT_EQ(haptics().count(HapticKind::LightImpact), audio().timesPlayed("thud"));

  // Drops the sounds of the first landing, so the zero expected at the end speaks only of the
  // second.
  audio().clearHistory();
  auto& hits = cup.object().add<Hits>();
  BalloonMainScriptFlags::gameFinished = true;
  cup.object().setPosition({0, 1, 0});
  gameSeconds(1);
  ASSERT_GE(hits.hits, 1) << "it landed again";
  EXPECT_EQ(audio().timesPlayed("thud"), 0u);
}

// An entry with another tag neither knocks nor uses up the single knock; the first "Out" entry
// does.
TEST_F(ExplosionTest, OutZoneKnocksOnTheFirstEntryOnly) {
  GameObject& z = zone("Out", {0, 0, 0});
  auto& h = z.add<HitCollisionSound>();
  h.audioSource = &z.add<AudioSource>();
  h.clip = {sound("click")};
  h.onTriggerEnter(*box("Petal", {9, 9, 9}, {1, 1, 1}, "Success").get<BoxCollider>());
  EXPECT_EQ(audio().timesPlayed("click"), 0u);
  GameObject& out = box("OutMarker", {9, 9, 9}, {1, 1, 1}, "Out");
  h.onTriggerEnter(*out.get<BoxCollider>());
  h.onTriggerEnter(*out.get<BoxCollider>());
  ASSERT_EQ(audio().timesPlayed("click"), 1u);
  EXPECT_FLOAT_EQ(audio().lastPlayed()->volume, 0.1f);
  EXPECT_EQ(haptics().count(HapticKind::LightImpact), 1u);
}

TEST_F(ExplosionTest, SawAndSpawnRepeatTheirDelayOnEveryEnable) {
  GameObject& saw = object("Saw", {0, 0, 0});
  auto& col = saw.add<BoxCollider>();
  col.setEnabled(false);
  // Inactive before the scripts are added, so the first round's setActive is a true enable, like
  // the second's.
  saw.setActive(false);
  auto& es = saw.add<EnableSaw>();
  es.boxCol = &col;
  AnimationPlayer* spin = libraryPlayer(saw, "CameraShake");
  saw.add<EnableSpawn>();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // The previous round left the collider on. Without this the "harmless" check would fail in the
    // second round.
    col.setEnabled(false);
    saw.setActive(true);
    gameSeconds(0.03f);
    EXPECT_FALSE(refs::isPlaying(spin));
    gameSeconds(0.04f);
    EXPECT_TRUE(refs::isPlaying(spin)) << "played 0.05 s after the enable";
    EXPECT_FALSE(col.enabled()) << "harmless for its first 0.2 s";
    // The waits add up to 0.03, 0.07 and 0.22 s after the enable, one on each side of the 0.05 s
    // start of the animation and the last just past the 0.2 s of the collider.
    gameSeconds(0.15f);
    EXPECT_TRUE(col.enabled());
    saw.setActive(false);
  }
}

}  // namespace
