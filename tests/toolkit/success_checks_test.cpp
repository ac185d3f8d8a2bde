// Success zones and triggers: the right tag only, once, checkRelease and the level flags, the
// switched effects, the glide, the counting members, the failure zone, the level-script
// triggers, the cloth, and the position limits.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/render/effects.h"
#include "platform/render/material.h"
#include "platform/render/renderers.h"
#include "platform/ui/widgets.h"
#include "shared/flags.h"
#include "shared/refs.h"
#include "toolkit/drag.h"
#include "toolkit/explosions.h"
#include "toolkit/level_links.h"
#include "toolkit/limits.h"
#include "toolkit/success_checks.h"
#include "toolkit/triggers.h"
#include "toolkit_fixture.h"

using namespace outwit;
using namespace outwit::toolkit_test;

namespace {

// These tests put a success, failure or trigger component on a zone, bring a tagged object to it,
// and read the outcome from the level's flags and from the recorded sounds and haptic pulses. The
// object arrives through physics with placeAndStep, through a finger drag, or through a direct
// call to onTriggerEnter where only the reaction matters. The flags are static and shared by the
// components of a level, so tests that loop over cases call class_state::resetAll at the start of
// each pass. Where frames run between passes, the old zones and objects are destroyed as well, or
// they would take part in the next case.
class SuccessTest : public ToolkitTest {
 protected:
  // A trigger zone at (2, 0, 0) with a check mark (inactive) and an audio source.
  template <class C>
  C& check() {
    // Each call makes a new zone and points checkmark and source at the new objects, so a looping
    // test must be done with the old ones first. The check mark is wired to the component here,
    // but the audio source is not: a test that expects sound assigns it itself.
    GameObject& z = zone("Zone", {2, 0, 0});
    checkmark = &object("Checkmark", {0, 3, 0});
    checkmark->setActive(false);
    source = &z.add<AudioSource>();
    C& c = z.add<C>();
    c.checkmarkGO = checkmark;
    return c;
  }
  // A kinematic mover outside the zone.
  GameObject& mover(const std::string& name, const std::string& tag) {
    // It starts four units to the left of the zone, and being kinematic it neither falls nor gets
    // pushed, so it enters only when a test or a drag moves it.
    return bodyBox(name, {-2, 0, 0}, true, false, tag, {0.5f, 0.5f, 0.5f}).object();
  }
  // The object must already carry a BoxCollider, as those from box and mover do, because the
  // result is dereferenced at once.
  Collider& colliderOf(GameObject& o) { return *o.get<BoxCollider>(); }
  // Takes a total noted earlier as the start index: with 7 pulses noted and 18 now, it returns the
  // last 11. The index must not exceed the present count; an equal one gives an empty list.
  std::vector<HapticKind> pulsesSince(std::size_t from) {
    auto all = haptics().kinds();
    return {all.begin() + static_cast<std::ptrdiff_t>(from), all.end()};
  }

  // Both pointers stay null until check() has run, and then belong to the zone made last.
  GameObject* checkmark = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(SuccessTest, FiresOnTheSuccessTagOnlyAndOnlyOnce) {
  auto& c = check<CheckSuccess>();
  c.playSound = true;
  c.audioSource = source;
  c.clip = {sound("success")};
  // Each wrong tag gets its own object, which stays in the zone, so the zone is already occupied
  // when the right one arrives.
  for (const char* tag : {"Untagged", "Out", "Saw", "Apple01"}) {
    placeAndStep(mover(std::string("Other ") + tag, tag), {2, 0, 0});
  }
  EXPECT_FALSE(BalloonMainScriptFlags::gameFinished);
  EXPECT_FALSE(checkmark->activeSelf());
  // A wrong tag must not use up the single firing, or the Word below could no longer solve the
  // level.
  EXPECT_FALSE(c.useOnce);

  placeAndStep(mover("Word", "Success"), {2, 0, 0});
  EXPECT_TRUE(BalloonMainScriptFlags::gameFinished);
  EXPECT_TRUE(checkmark->activeSelf());
  EXPECT_TRUE(CheckSuccess::completeBool);
  ASSERT_EQ(audio().timesPlayed("success"), 1u);
  EXPECT_FLOAT_EQ(audio().lastPlayed()->volume, 0.3f);

  // A second "Success" object fires nothing more.
  checkmark->setActive(false);
  // The check mark was hidden by hand just before, so a second firing would betray itself by
  // showing it again. A new object is used so that this is a real first entry and not a stay.
  placeAndStep(mover("Word2", "Success"), {2, 0.2f, 0});
  EXPECT_EQ(audio().timesPlayed("success"), 1u);
  EXPECT_FALSE(checkmark->activeSelf());
}

TEST_F(SuccessTest, SoundObeysMute) {
  auto& c = check<CheckSuccess>();
  c.playSound = true;
  c.audioSource = source;
  c.clip = {sound("success")};
  // Mute is read from the store, and it silences only the clip: the level still has to finish.
  store->setInt("mute", 1);
  placeAndStep(mover("Word", "Success"), {2, 0, 0});
  EXPECT_TRUE(BalloonMainScriptFlags::gameFinished);
  EXPECT_EQ(audio().timesPlayed("success"), 0u);
}

// With checkRelease a zone counts a thing where the player lets go of it: carried in, nothing
// happens while it is held; let go inside, it counts at once; carried through and let go beyond,
// it never counts. Without checkRelease, the carried thing counts as it comes in.
TEST_F(SuccessTest, CheckReleaseCountsTheThingWhereTheFingerLetsGo) {
  struct Case {
    bool checkRelease;
    Vec3 letGoAt;
    bool whileHeld;  // solved while the thing is still held in the zone
    bool solved;     // solved once it is let go
  };
  const Case cases[] = {
      {true, {2, 0, 0}, false, true},   // let go inside
      {true, {-0.5f, 0, 0}, false, false},  // carried in and out again, let go beside it
      {false, {-0.5f, 0, 0}, true, true},   // counts on the way
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.checkRelease) + " let go at x " + std::to_string(k.letGoAt.x));
    // The flag from the previous case would otherwise still say solved, and the held check of the
    // next case would read it.
    class_state::resetAll();
    auto& c = check<CheckSuccess>();
    c.checkRelease = k.checkRelease;
    GameObject& w = mover("Word", "Success");
    w.add<DragObject>().dontUseGravity = true;  // it stays where it is let go
    host.frame();
    down(screenOf(w.position()));
    // Without this guard, a finger that missed the Word would leave it outside the zone, and the
    // case that expects no success would pass without testing anything.
    ASSERT_TRUE(w.get<DragObject>()->held);
    move(screenOf({2, 0, 0}));
    host.frames(3);
    EXPECT_EQ(BalloonMainScriptFlags::gameFinished.get(), k.whileHeld) << "carried in, still held";
    move(screenOf(k.letGoAt));
    host.frames(3);
    up();
    host.frames(3);
    EXPECT_EQ(BalloonMainScriptFlags::gameFinished.get(), k.solved) << "let go";
    EXPECT_EQ(checkmark->activeSelf(), k.solved);
    // The next pass puts its zone at the same place, so a leftover zone or Word could solve it
    // early. The frame after the destruction lets the engine run once before new objects are made.
    engine.destroy(&c.object());
    engine.destroy(&w);
    engine.destroy(checkmark);
    host.frame();
  }
}

// With outOfZone the answer is taking the thing out: it counts once it has left the zone it
// started in, and with checkRelease only where the player lets go of it outside.
TEST_F(SuccessTest, OutOfZoneCountsTheThingTakenOut) {
  struct Case {
    bool checkRelease;
    Vec3 letGoAt;
    bool whileHeldOutside;
    bool solved;
  };
  // The zone is centred on x = 2, so 2.4 is still inside and -0.5 is outside. In the last case the
  // thing is carried back to 2.4 before release, which shows that a success already counted is not
  // taken back.
  const Case cases[] = {
      {true, {-0.5f, 0, 0}, false, true},  // taken out and let go outside
      {true, {2.4f, 0, 0}, false, false},  // taken out, brought back and let go inside
      {false, {2.4f, 0, 0}, true, true},   // counts as soon as it is out
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.checkRelease) + " let go at x " + std::to_string(k.letGoAt.x));
    class_state::resetAll();
    auto& c = check<CheckSuccess>();
    c.outOfZone = true;
    c.checkRelease = k.checkRelease;
    GameObject& w = mover("Word", "Success");
    w.add<DragObject>().dontUseGravity = true;
    // It starts in the zone, in front of the zone's face, so the finger meets it first.
    const float z = -0.8f;
    // This is the one entry that must not count: the thing is placed inside before any drag, and
    // only leaving can solve the level.
    placeAndStep(w, {2, 0, z});
    EXPECT_FALSE(BalloonMainScriptFlags::gameFinished) << "inside, nothing";
    down(screenOf(w.position()));
    move(screenOf({-0.5f, 0, z}));
    host.frames(3);
    EXPECT_EQ(BalloonMainScriptFlags::gameFinished.get(), k.whileHeldOutside) << "out, still held";
    // The depth is added to keep the target in the plane where the thing started; the x and y come
    // from the case.
    move(screenOf(k.letGoAt + Vec3{0, 0, z}));
    host.frames(3);
    up();
    host.frames(3);
    EXPECT_EQ(BalloonMainScriptFlags::gameFinished.get(), k.solved) << "let go";
    engine.destroy(&c.object());
    engine.destroy(&w);
    engine.destroy(checkmark);
    host.frame();
  }
}

// Each switch of the shape alone: its own effect happens and none of the others.
TEST_F(SuccessTest, EverySwitchedEffectHappensOnlyWithItsSwitch) {
  // kCount is not a switch but the number of them, 7, so the loop below runs over 0 to 6 and picks
  // one effect per pass.
  enum Switch { Particles, Sound, Anim, Activate, Hide, Body, Explode, kCount };
  for (int which = 0; which < kCount; ++which) {
    SCOPED_TRACE(which);
    class_state::resetAll();
    engine.setTimeScale(1.25f);
    audio().clearHistory();
    auto& c = check<CheckSuccess>();
    GameObject& fx = object("Fx", {0, -3, 0});
    auto& ps = fx.add<ParticleSystem>();
    AnimationPlayer* anim = libraryPlayer(fx, "FadeCanvasIn");
    GameObject& shown = object("Shown", {1, -3, 0});
    shown.setActive(false);
    auto& look = fx.add<MeshRenderer>();
    RigidBody& released = bodyBox("Released", {-3, 3, 0}, true, false);
    GameObject& bomb = object("Bomb", {5, 5, 5});
    auto& ex = bomb.add<ExplosionScript>();
    ex.bomb = &bomb;
    c.audioSource = source;
    c.clip = {sound("success")};
    c.secondaryParticles = &ps;
    c.thisAnim = Ref(anim);
    c.go = &shown;
    c.meshRend = &look;
    c.rb = {&released};
    c.explosionScript = &ex;
    // Every target is wired in every pass and just one switch is true, so an effect that ignores
    // its switch shows up as a failure in the other six passes.
    c.secondaryParticlesBool = which == Particles;
    c.playSound = which == Sound;
    c.playAnim = which == Anim;
    c.activateGO = which == Activate;
    c.deactivateGO = which == Hide;
    c.activateRB = which == Body;
    c.explodeBool = which == Explode;
    GameObject& w = mover("Word", "Success");
    placeAndStep(w, {2, 0, 0});
    ASSERT_TRUE(BalloonMainScriptFlags::gameFinished);

    EXPECT_EQ(ps.isPlaying(), which == Particles);
    EXPECT_EQ(audio().timesPlayed("success"), which == Sound ? 1u : 0u);
    EXPECT_EQ(refs::isPlaying(anim), which == Anim);
    EXPECT_EQ(shown.activeSelf(), which == Activate);
    // This expectation is inverted because deactivateGO turns off the renderer in meshRend. The
    // body check below is inverted too: activateRB releases a kinematic body.
    EXPECT_EQ(look.enabled(), which != Hide);
    EXPECT_EQ(released.isKinematic(), which != Body);
    // The heavy pulse serves as the sign of the blast. Pulses of other kinds are not compared
    // here, since a plain success may give some of its own.
    EXPECT_EQ(haptics().count(HapticKind::HeavyImpact) > 0, which == Explode);
    for (GameObject* o : {&c.object(), &fx, &shown, &released.object(), &bomb, &w, checkmark}) engine.destroy(o);
    // The haptic record outlives the objects, so it is emptied to keep one pass from being counted
    // in the next. The audio history is cleared at the top of the loop for the same reason.
    haptics().clearRecord();
    host.frame();
  }
}

TEST_F(SuccessTest, GlideStartsWhenAnyComponentFinishesTheLevelAndStopsAtTheTarget) {
  auto& c = check<CheckSuccess>();
  GameObject& moving = object("Balloon", {0, 0, 0});
  GameObject& goal = object("Goal", {3, 4, 0});
  c.moveTowardsOBJ = true;
  c.moveTrans = &moving;
  c.target = &goal;
  c.speed = 2;
  host.frames(5);
  EXPECT_EQ(moving.position(), Vec3(0, 0, 0)) << "no glide before success";

  // Nothing enters the zone in this test. Setting the flag by hand shows that the glide follows
  // the shared flag and not the component's own trigger.
  BalloonMainScriptFlags::gameFinished = true;  // finished by another component of the level
  host.frame();
  // One frame has passed since the flag was set, so the distance covered must be the speed of 2
  // times that frame's deltaTime.
  float step = 2 * engine.time().deltaTime;
  EXPECT_NEAR(glm::length(moving.position()), step, 1e-4f);
  EXPECT_NEAR(moving.position().y / moving.position().x, 4.0f / 3.0f, 1e-3f) << "straight towards the target";
  // The goal (3, 4, 0) is 5 units away, which takes 2.5 s at speed 2. The remaining 1.5 s would
  // carry an unchecked glide 3 units past it.
  gameSeconds(4);
  EXPECT_EQ(moving.position(), goal.position()) << "arrives and does not overshoot";
}

TEST_F(SuccessTest, BallZoneFiresAtColourOneWithARandomSoundAndASpeedUpBeat) {
  // This has to be set before check() creates the component, because creation is what clears it.
  CheckSuccessLv3::completeBool = true;  // left over from an earlier level
  auto& c = check<CheckSuccessLv3>();
  c.audioSource = source;
  c.clip = {sound("star1"), sound("star2"), sound("star3"), sound("pop"), sound("click")};
  EXPECT_FALSE(CheckSuccessLv3::completeBool) << "cleared on creation";

  GameObject& ball = mover("Ball", "Success");
  Level3ScriptFlags::matInt = 0;
  placeAndStep(ball, {2, 0, 0});
  EXPECT_FALSE(BalloonMainScriptFlags::gameFinished);

  Level3ScriptFlags::matInt = 1;
  // The ball is still in the zone from the try with matInt 0, so it is taken out first to make the
  // next placement a fresh entry.
  placeAndStep(ball, {-2, 0, 0});
  ball.setPosition({2, 0, 0});
  host.frame();
  // The entry may be noticed one frame late, so a second frame runs only if needed. Running more
  // would risk missing the short 1.5 time scale read below, which is back at 1.25 after 0.1 s of
  // game time.
  if (!BalloonMainScriptFlags::gameFinished) host.frame();
  ASSERT_TRUE(BalloonMainScriptFlags::gameFinished);
  EXPECT_TRUE(CheckSuccessLv3::completeBool);
  ASSERT_NE(audio().lastPlayed(), nullptr);
  EXPECT_FLOAT_EQ(audio().lastPlayed()->volume, 0.4f);
  EXPECT_FLOAT_EQ(engine.timeScale(), 1.5f);
  gameSeconds(0.1f);
  EXPECT_FLOAT_EQ(engine.timeScale(), 1.25f);
  EXPECT_EQ(haptics().count(HapticKind::LightImpact), 1u);
}

TEST_F(SuccessTest, ThreeSliceZonesFinishOnTheThirdAndARestartCountsFromZero) {
  // A leftover value from an earlier level; it must be gone once the zones exist.
  CheckSuccessLv13Part2::sliceInt = 7;
  std::vector<CheckSuccessLv13Part2*> zones;
  // The first of each pair is the whole piece, shown at the start, and the second is the cut one,
  // hidden until its zone fires.
  std::vector<std::array<GameObject*, 2>> pieces;
  GameObject* mark = &object("Checkmark", {0, 3, 0});
  mark->setActive(false);
  for (int i = 0; i < 3; ++i) {
    // The centres come out at x = -3, 0 and 3, far enough apart for one-unit zones that the Word
    // touches a single zone at a time.
    GameObject& z = zone("Slice" + std::to_string(i), {static_cast<float>(i) * 3 - 3, 3, 0}, {1, 1, 1});
    auto& c = z.add<CheckSuccessLv13Part2>();
    GameObject& whole = object("Whole", {0, 0, 0});
    GameObject& cut = object("Cut", {0, 0, 0});
    cut.setActive(false);
    c.piecesGO = {&whole, &cut};
    c.checkmarkGO = mark;
    zones.push_back(&c);
    pieces.push_back({&whole, &cut});
  }
  EXPECT_EQ(CheckSuccessLv13Part2::sliceInt.get(), 0) << "cleared on creation";
  GameObject& word = mover("Word", "Success");
  for (int i = 0; i < 3; ++i) {
    placeAndStep(word, zones[static_cast<std::size_t>(i)]->object().position());
    EXPECT_FALSE(pieces[static_cast<std::size_t>(i)][0]->activeSelf());
    EXPECT_TRUE(pieces[static_cast<std::size_t>(i)][1]->activeSelf());
    EXPECT_EQ(CheckSuccessLv13Part2::sliceInt.get(), i + 1);
    EXPECT_EQ(BalloonMainScriptFlags::gameFinished.get(), i == 2);
    // The Word is parked below all zones, so each placement is a separate entry and the last one,
    // back at the first zone, really is a repeat.
    placeAndStep(word, {-2, -3, 0});
  }
  // The same piece again is not sliced twice.
  placeAndStep(word, zones[0]->object().position());
  EXPECT_EQ(CheckSuccessLv13Part2::sliceInt.get(), 3);
  EXPECT_TRUE(mark->activeSelf());
  // A restart makes fresh zones: the count starts at 0.
  zone("Again", {0, -4, 0}).add<CheckSuccessLv13Part2>();
  // Creating a zone clears the shared count even though the three old zones still exist. All zones
  // of a level must therefore be created before the first slice, or progress is lost.
  EXPECT_EQ(CheckSuccessLv13Part2::sliceInt.get(), 0);
}

TEST_F(SuccessTest, AppleZoneCountsEachAppleOnce) {
  auto& c = check<CheckSuccessLv11>();
  c.audioSource = source;
  c.clip = {sound("coin")};
  struct Step {
    const char* tag;
    int checkInt;
  };
  // Traced: the first Apple01 counts 1 and its repeat is ignored, Success and Apple04 are not
  // counted tags, Apple03 makes 2 and its repeat is ignored, and Apple02 makes 3 and finishes. The
  // apples may come in any order.
  const Step steps[] = {{"Apple01", 1}, {"Apple01", 1}, {"Success", 1}, {"Apple04", 1},
                        {"Apple03", 2}, {"Apple03", 2}, {"Apple02", 3}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.tag);
    EXPECT_FALSE(BalloonMainScriptFlags::gameFinished);
    // Every step makes a new box, so the repeated Apple01 and Apple03 are different objects with
    // the same tag. The zone must remember tags, not objects, to ignore them.
    c.onTriggerEnter(colliderOf(box(s.tag, {9, 9, 9}, {1, 1, 1}, s.tag)));
    EXPECT_EQ(c.checkInt, s.checkInt);
  }
  EXPECT_TRUE(BalloonMainScriptFlags::gameFinished);
  EXPECT_TRUE(checkmark->activeSelf());
  EXPECT_EQ(haptics().count(HapticKind::MediumImpact), 3u);
  EXPECT_EQ(audio().timesPlayed("coin"), 3u);
}

TEST_F(SuccessTest, CountingZonesNeedTwoOrFourFirings) {
  for (bool secondVersion : {false, true}) {
    SCOPED_TRACE(secondVersion);
    class_state::resetAll();
    // The count must be back at 0 after the frame below, in which the new zones are first
    // activated.
    CheckSuccessLv17::successInt = 9;
    GameObject* mark = &object("Checkmark", {0, 3, 0});
    mark->setActive(false);
    RigidBody& lid = bodyBox("Lid", {0, 4, 0}, true, false);
    std::vector<CheckSuccessLv17*> zones;
    for (int i = 0; i < 4; ++i) {
      auto& c = zone("Count" + std::to_string(i), {0, -5, 0}).add<CheckSuccessLv17>();
      c.secondVersion = secondVersion;
      c.checkmarkGO = mark;
      c.rb = &lid;
      zones.push_back(&c);
    }
    host.frame();
    EXPECT_EQ(CheckSuccessLv17::successInt.get(), 0) << "set to 0 on first activation";
    GameObject& item = box("Item", {9, 9, 9}, {1, 1, 1}, "Success");
    int needed = secondVersion ? 4 : 2;
    for (int i = 0; i < 4; ++i) {
      zones[static_cast<std::size_t>(i)]->onTriggerEnter(colliderOf(item));
      // The zone is already inactive after its first firing, but a direct call still reaches the
      // method, so the component itself has to refuse the second one.
      zones[static_cast<std::size_t>(i)]->onTriggerEnter(colliderOf(item));  // once per zone
      EXPECT_EQ(CheckSuccessLv17::successInt.get(), i + 1);
      EXPECT_FALSE(zones[static_cast<std::size_t>(i)]->object().activeSelf()) << "it removes itself";
      // With two needed, the flag goes up at the second zone and stays up while the third and
      // fourth still add to the count. With four needed, it goes up only at the last.
      EXPECT_EQ(BalloonMainScriptFlags::gameFinished.get(), i + 1 >= needed);
    }
    EXPECT_FALSE(lid.isKinematic());
    // One pulse per zone in both versions, although each zone was called twice. The record is
    // cleared at the end of the pass, or the second would read 8.
    EXPECT_EQ(haptics().count(HapticKind::MediumImpact), 4u);
    for (auto* z : zones) engine.destroy(&z->object());
    engine.destroy(mark);
    engine.destroy(&lid.object());
    engine.destroy(&item);
    haptics().clearRecord();
    host.frame();
  }
}

TEST_F(SuccessTest, FourthZoneOfTheBlastLevelBlowsUpWithElevenMediumPulses) {
  GameObject& bomb = object("Bomb", {0, 0, 0});
  auto& ex = bomb.add<ExplosionScript>();
  ex.bomb = &bomb;
  // The crate is a free body one unit to the right of the bomb, so the blast must show as velocity
  // along positive x.
  RigidBody& crate = bodyBox("Crate", {1, 0, 0}, false, false);
  std::vector<CheckSuccessLv17*> zones;
  for (int i = 0; i < 4; ++i) {
    auto& c = zone("Count" + std::to_string(i), {0, -5, 0}).add<CheckSuccessLv17>();
    c.secondVersion = c.level76 = true;
    c.explosionScript = &ex;
    zones.push_back(&c);
  }
  host.frame();
  GameObject& item = box("Item", {9, 9, 9}, {1, 1, 1}, "Success");
  for (auto* z : zones) z->onTriggerEnter(colliderOf(item));
  // Read before any frame runs: the fourth firing has to start the blast within its own call, not
  // on a later update.
  EXPECT_FLOAT_EQ(engine.timeScale(), 0.2f) << "the blast's slow motion";
  EXPECT_EQ(haptics().count(HapticKind::HeavyImpact), 1u);
  host.frames(3);
  EXPECT_GT(crate.velocity().x, 0.5f) << "the blast pushed the crate";
  std::size_t before = haptics().count(HapticKind::MediumImpact);
  EXPECT_EQ(before, 5u) << "four firings and the first blast pulse";
  gameSeconds(3);
  // Four pulses come from the firings and eleven from the blast. Ten gaps of 0.2 s last 2 s, so 3
  // s of game time is enough for all of them.
  EXPECT_EQ(haptics().count(HapticKind::MediumImpact), 4u + 11u);
  // The ten later pulses are 0.2 s of game time apart.
  std::vector<double> times;
  for (const HapticPulse& p : haptics().pulses()) {
    if (p.kind == HapticKind::MediumImpact) times.push_back(p.gameTime);
  }
  // Entries 0 to 3 are the firings and 4 is the first blast pulse, so the comparison starts with
  // entry 5 against entry 4. Recorded game times are used because the slow motion changes how many
  // frames a gap takes.
  for (std::size_t i = 5; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.2, 0.03);
}

class FailZoneTest : public SuccessTest {
 protected:
  // The failure zone loads a scene, so this fixture needs a build to load from. Both scenes are
  // empty, and the restart is expected to end in the one at index 1.
  void SetUp() override {
    SuccessTest::SetUp();
    Build b;
    b.mode = "test";
    b.scenes.push_back({"Start", [](Engine&) {}});
    b.scenes.push_back({"Game", [](Engine&) {}});
    engine.setBuild(b);
  }
};

TEST_F(FailZoneTest, RestartsTheLevelAboutOneSecondLaterWithoutAWrongAttempt) {
  GameObject& z = zone("Saw", {2, 0, 0});
  GameObject& cross = object("Cross", {0, 0, 0});
  cross.setActive(false);
  auto& c = z.add<CheckSuccessLv59>();
  c.XGO = &cross;
  host.frame();
  double entered = engine.time().time;
  c.onTriggerEnter(colliderOf(box("Ball", {9, 9, 9}, {1, 1, 1}, "Success")));
  EXPECT_TRUE(ButtonsScriptFlags::levelsScreen) << "all level input stops";
  EXPECT_TRUE(cross.activeSelf());
  std::vector<HapticKind> first = haptics().kinds();
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0], HapticKind::Failure);
  EXPECT_EQ(first[1], HapticKind::LightImpact);
  uint64_t loads = engine.sceneLoadCount();
  // The limit of 600 frames turns a restart that never comes into a failed check below instead of
  // an endless loop.
  for (int guard = 0; engine.sceneLoadCount() == loads && guard < 600; ++guard) host.frame();
  EXPECT_EQ(engine.sceneIndex(), 1);
  EXPECT_NEAR(engine.time().time - entered, 1.0, 0.05);
  // One light pulse came with the entry itself, so two more have to follow before or at the
  // restart.
  EXPECT_EQ(haptics().count(HapticKind::LightImpact), 3u);
  EXPECT_EQ(BalloonEndscreenFlags::failInt.get(), 0);
}

TEST_F(FailZoneTest, IgnoresEntriesOnceTheLevelIsSolved) {
  GameObject& z = zone("Saw", {2, 0, 0});
  auto& c = z.add<CheckSuccessLv59>();
  host.frame();
  // The flag is raised after the zone has had its first frame, so the zone must read it at the
  // moment of entry.
  BalloonMainScriptFlags::gameFinished = true;
  c.onTriggerEnter(colliderOf(box("Ball", {9, 9, 9}, {1, 1, 1}, "Success")));
  EXPECT_FALSE(ButtonsScriptFlags::levelsScreen);
  EXPECT_EQ(haptics().total(), 0u);
}

TEST_F(SuccessTest, EraserZoneWipesTheCaptionLetterByLetter) {
  auto& c = check<CheckSuccessLv70>();
  GameObject& caption = object("Caption", {0, 2, 0});
  auto& text = caption.add<TextRenderer>("Turn Text Away");
  c.txt = &text;
  c.onTriggerEnter(colliderOf(mover("Word", "Success")));
  ASSERT_TRUE(BalloonMainScriptFlags::gameFinished);
  // The first sample is taken right after the call, with no time passed: the first letter goes at
  // once and the rest follow 0.2 s apart.
  std::vector<std::string> seen{text.text};
  for (int i = 0; i < 9; ++i) {
    gameSeconds(0.2f);
    seen.push_back(text.text);
  }
  // The steps are not all one letter: a space goes together with the letter before it, as from "n
  // Text Away" to "Text Away", and the last word goes in pairs. That makes ten steps for fourteen
  // characters, and one pulse for each.
  const std::vector<std::string> expected = {"urn Text Away", "rn Text Away", "n Text Away", "Text Away", "ext Away",
                                             "xt Away",       "t Away",       "Away",        "ay",        ""};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(haptics().count(HapticKind::MediumImpact), 10u);
}

TEST_F(SuccessTest, CheckmateZoneWritesItsCaption) {
  auto& c = check<CheckSuccessLv86>();
  GameObject& caption = object("Caption", {0, 2, 0});
  auto& text = caption.add<TextRenderer>("your move");
  c.txt = &text;
  c.onTriggerEnter(colliderOf(mover("Queen", "Success")));
  EXPECT_TRUE(BalloonMainScriptFlags::gameFinished);
  EXPECT_EQ(text.text, "checkmate!");
}

TEST_F(SuccessTest, LightsOutZoneFadesMaterialAndCameraToBlack) {
  auto& c = check<CheckSuccessLv24>();
  // The starting colour differs from white on purpose, so the check after the first frame proves
  // that the zone set it. mainCam is left unset for the same reason: the zone has to find the
  // camera itself.
  c.thisMat = Material::make({0.2f, 0.4f, 0.6f, 1});
  c.whiteColor = {1, 1, 1, 1};
  c.blackColor = {0, 0, 0, 1};
  c.blackCamColor = {0.1f, 0.1f, 0.1f, 1};
  host.frame();
  EXPECT_EQ(c.thisMat->color, Color(1, 1, 1, 1)) << "white from the first activation";
  EXPECT_EQ(c.mainCam.get(), cam);
  c.onTriggerEnter(colliderOf(mover("Switch", "Success")));
  // The fade is sampled in the middle, at 0.12 s, where the red channel must be between its ends,
  // and again at 0.32 s, where it must be finished. A jump straight to black would fail the first
  // sample.
  gameSeconds(0.12f);
  EXPECT_GT(c.thisMat->color.r, 0.05f);
  EXPECT_LT(c.thisMat->color.r, 0.95f);
  gameSeconds(0.2f);
  EXPECT_EQ(c.thisMat->color, Color(0, 0, 0, 1));
  // The camera goes to its own dark colour, blackCamColor, and not to the material's black.
  EXPECT_NEAR(cam->background.r, 0.1f, 1e-4f);
}

// Counts the attack calls. It is a Component so an object can own it, and a CharacterAttack so the
// zone can call it through that interface.
struct Eater : Component, CharacterAttack {
  int bites = 0;
  void CharacterRunAnimation_Attack() override { ++bites; }
};

TEST_F(SuccessTest, FoodZoneFeedsTheCharacterAndRemovesItselfWithoutFinishing) {
  GameObject& z = zone("Food", {2, 0, 0});
  auto& c = z.add<CheckSuccessLv63>();
  auto& eater = object("Character", {0, 0, 0}).add<Eater>();
  c.level63Script = &eater;
  c.onTriggerEnter(colliderOf(mover("Other", "Untagged")));
  EXPECT_EQ(eater.bites, 0);
  c.onTriggerEnter(colliderOf(mover("Burger", "Success")));
  EXPECT_EQ(eater.bites, 1);
  EXPECT_FALSE(z.activeSelf());
  EXPECT_FALSE(BalloonMainScriptFlags::gameFinished);
}

// Eleven pulses in order: three light, four medium, four light. Two zones share this rhythm, so a
// change to it affects both of their tests.
std::vector<HapticKind> danceKinds() {
  using K = HapticKind;
  return {K::LightImpact,  K::LightImpact, K::LightImpact, K::MediumImpact, K::MediumImpact, K::MediumImpact,
          K::MediumImpact, K::LightImpact, K::LightImpact, K::LightImpact,  K::LightImpact};
}

TEST_F(SuccessTest, WaveZoneShowsTheButtonAndTheFifthWaveWinsWithADance) {
  auto& c = check<CheckSuccessLv91>();
  GameObject& button = object("WaveButton", {0, -4, 0});
  button.setActive(false);
  CharacterAnimator* girl = &object("Girl", {-1, 0, 0}).add<CharacterAnimator>();
  CharacterAnimator* boy = &object("Boy", {1, 0, 0}).add<CharacterAnimator>();
  c.buttonGO = &button;
  c.m_animator = Ref(girl);
  c.m_animator2 = Ref(boy);
  c.audioSource = source;
  c.clip = {sound("success"), sound("pop")};
  c.playAnim = c.playSound = true;
  // The first frame puts the two characters into their starting poses, which are checked before
  // anything enters the zone.
  host.frame();
  EXPECT_TRUE(refs::getBool(girl, "Grounded"));
  EXPECT_TRUE(refs::getBool(girl, "Wave"));
  EXPECT_TRUE(refs::getBool(boy, "Grounded"));
  EXPECT_TRUE(refs::isTriggerSet(boy, "Shrug"));

  c.onTriggerEnter(colliderOf(mover("Friend", "Success")));
  EXPECT_TRUE(button.activeSelf());
  EXPECT_FALSE(BalloonMainScriptFlags::gameFinished) << "the zone only prepares";
  // The flag is checked before each press, so the win cannot come early: it must appear between
  // the fourth and the fifth wave.
  for (int i = 1; i <= 5; ++i) {
    EXPECT_FALSE(BalloonMainScriptFlags::gameFinished);
    c.Wave();
    EXPECT_EQ(c.waveInt, i);
  }
  EXPECT_TRUE(BalloonMainScriptFlags::gameFinished);
  EXPECT_TRUE(checkmark->activeSelf());
  EXPECT_TRUE(refs::isTriggerSet(girl, "Dance"));
  EXPECT_EQ(audio().timesPlayed("pop"), 5u);
  EXPECT_EQ(audio().timesPlayed("success"), 1u);
  c.Wave();
  EXPECT_EQ(c.waveInt, 5) << "presses after success do nothing";
  EXPECT_EQ(audio().timesPlayed("pop"), 5u);

  // Pulses given by the presses are left out by noting the total here, so only the dance rhythm is
  // compared. No time has passed since the winning press.
  std::size_t from = haptics().total();
  gameSeconds(0.45f);
  EXPECT_EQ(haptics().total(), from) << "the rhythm waits 0.5 s";
  gameSeconds(6);
  EXPECT_EQ(pulsesSince(from), danceKinds());
}

TEST_F(SuccessTest, DanceZoneWinsAtOnceWithTheRhythm) {
  auto& c = check<CheckSuccessLv92>();
  CharacterAnimator* a = &object("A", {-1, 0, 0}).add<CharacterAnimator>();
  CharacterAnimator* b = &object("B", {1, 0, 0}).add<CharacterAnimator>();
  c.m_animator = Ref(a);
  c.m_animator2 = Ref(b);
  c.playAnim = true;
  c.audioSource = source;
  c.clip = {sound("chime")};
  host.frame();
  c.onTriggerEnter(colliderOf(mover("Friend", "Success")));
  EXPECT_TRUE(BalloonMainScriptFlags::gameFinished);
  EXPECT_TRUE(refs::isTriggerSet(a, "Dance"));
  EXPECT_TRUE(refs::isTriggerSet(b, "Dance"));
  ASSERT_EQ(audio().timesPlayed("chime"), 1u);
  EXPECT_FLOAT_EQ(audio().lastPlayed()->volume, 0.2f);
  gameSeconds(6.2f);
  // The whole record is compared, so the zone may add no pulse of its own on entry, unlike most
  // counting zones here.
  EXPECT_EQ(haptics().kinds(), danceKinds());
}

TEST_F(SuccessTest, ClothShowsInTheFirstStepTheGateIsUp) {
  GameObject& cloth = object("Cloth", {0, 0, 0});
  GameObject& hanger = object("Hanger", {0, 0, 0});
  // The hanger is inactive while the component is added and clothGO is assigned, so that the link
  // is ready when activation hides the cloth.
  hanger.setActive(false);
  auto& c = hanger.add<CheckCloth>();
  c.clothGO = &cloth;
  hanger.setActive(true);
  EXPECT_FALSE(cloth.activeSelf()) << "hidden on enable";
  host.frames(5);
  EXPECT_FALSE(cloth.activeSelf());
  BalloonMainScriptFlags::addClothBool = true;
  host.frames(2);
  EXPECT_TRUE(cloth.activeSelf());
  // The cloth is hidden by hand while the flag is still up. It must stay hidden, which shows that
  // the component acts once and does not keep forcing the state.
  cloth.setActive(false);
  host.frames(2);
  EXPECT_FALSE(cloth.activeSelf()) << "once";
}

// --- Triggers that feed level scripts ---

TEST_F(SuccessTest, TriggersReactToTheirTagOnce) {
  // No frame runs in this test and the items are only handed to the handlers, so it does not
  // matter that the zones share one position.
  GameObject& successItem = box("Item", {9, 9, 9}, {1, 1, 1}, "Success");
  GameObject& block = box("Block", {9, 9, 9}, {1, 1, 1}, "Block");
  GameObject& plain = box("Plain", {9, 9, 9}, {1, 1, 1});

  // Level61Trigger01: "Block", once.
  auto& rowZone = zone("Row", {0, 0, 0}).add<Level61Trigger01>();
  rowZone.onTriggerEnter(colliderOf(plain));
  rowZone.onTriggerEnter(colliderOf(successItem));
  EXPECT_EQ(Level8ScriptPart4Flags::moveInt.get(), 0);
  rowZone.onTriggerEnter(colliderOf(block));
  rowZone.onTriggerEnter(colliderOf(block));
  EXPECT_EQ(Level8ScriptPart4Flags::moveInt.get(), 1);

  // TriggerLv72: entry and exit of "Success", every time.
  auto& lights = zone("Lights", {0, 0, 0}).add<TriggerLv72>();
  lights.onTriggerEnter(colliderOf(plain));
  EXPECT_FALSE(Level72ScriptFlags::isSet);
  lights.onTriggerEnter(colliderOf(successItem));
  EXPECT_TRUE(Level72ScriptFlags::isSet);
  lights.onTriggerExit(colliderOf(successItem));
  EXPECT_FALSE(Level72ScriptFlags::isSet);
  // The second entry must set the flag again: this trigger follows the item in and out, while the
  // row trigger above is used up by its first block.
  lights.onTriggerEnter(colliderOf(successItem));
  EXPECT_TRUE(Level72ScriptFlags::isSet);

  // TriggerLv89Part2: button, no more swiping, the character waves.
  GameObject& button = object("Button", {0, 0, 0});
  button.setActive(false);
  CharacterAnimator* thief = &object("Thief", {0, 0, 0}).add<CharacterAnimator>();
  auto& p2 = zone("Exit", {0, 0, 0}).add<TriggerLv89Part2>();
  p2.buttonGO = &button;
  p2.m_animator = Ref(thief);
  p2.onTriggerEnter(colliderOf(successItem));
  EXPECT_TRUE(button.activeSelf());
  EXPECT_TRUE(Level8ScriptFlags::cantSwipe);
  EXPECT_TRUE(refs::getBool(thief, "Grounded"));
  EXPECT_TRUE(refs::isTriggerSet(thief, "Wave"));
  EXPECT_FALSE(BalloonMainScriptFlags::gameFinished);
}

TEST_F(SuccessTest, SetTriggerWinsWithItsCaptionOrJustShowsTheButton) {
  GameObject& item = box("Item", {9, 9, 9}, {1, 1, 1}, "Success");
  for (bool part2 : {true, false}) {
    SCOPED_TRACE(part2);
    // No frame runs in this loop, so the objects of the first pass can stay; only the flags and
    // the audio history have to be reset.
    class_state::resetAll();
    audio().clearHistory();
    auto& t = check<TriggerLv89>();
    GameObject& button = object("Button", {0, 0, 0});
    button.setActive(false);
    auto& caption = object("Caption", {0, 2, 0}).add<TextRenderer>("where?");
    t.part2 = part2;
    t.buttonGO = &button;
    t.sadText = &caption;
    t.audioSource = source;
    t.clip = {sound("whoosh")};
    t.onTriggerEnter(colliderOf(item));
    // With part2 the entry only shows the button and blocks swiping, and GoPolice does the
    // winning. Without it the entry wins directly and the button stays hidden. The two routes also
    // play the clip at different volumes, 0.25 and 0.3.
    EXPECT_EQ(button.activeSelf(), part2);
    EXPECT_EQ(Level8ScriptFlags::cantSwipe.get(), part2);
    EXPECT_EQ(BalloonMainScriptFlags::gameFinished.get(), !part2);
    EXPECT_EQ(caption.text, part2 ? "where?" : "Gone!");
    if (part2) {
      t.GoPolice();
      t.GoPolice();
      EXPECT_TRUE(BalloonMainScriptFlags::gameFinished);
      EXPECT_EQ(caption.text, "Gone!");
      ASSERT_EQ(audio().timesPlayed("whoosh"), 1u) << "the button works once";
      EXPECT_FLOAT_EQ(audio().lastPlayed()->volume, 0.25f);
    } else {
      ASSERT_EQ(audio().timesPlayed("whoosh"), 1u);
      EXPECT_FLOAT_EQ(audio().lastPlayed()->volume, 0.3f);
    }
    EXPECT_TRUE(checkmark->activeSelf());
  }
}

TEST_F(SuccessTest, FirstSetTriggerWinsWithTheWaveAndReleasesTheBody) {
  auto& t = check<TriggerLv8>();
  auto& caption = object("Caption", {0, 2, 0}).add<TextRenderer>("sad");
  CharacterAnimator* kid = &object("Kid", {0, 0, 0}).add<CharacterAnimator>();
  RigidBody& ball = bodyBox("Ball", {0, 4, 0}, true, false);
  t.secondBool = t.rigidBodyBool = true;
  t.sadText = &caption;
  t.m_animator = Ref(kid);
  t.rb = &ball;
  t.onTriggerEnter(colliderOf(mover("Item", "Success")));
  EXPECT_TRUE(BalloonMainScriptFlags::gameFinished);
  EXPECT_EQ(caption.text, "of course!!");
  EXPECT_TRUE(refs::isTriggerSet(kid, "Wave"));
  EXPECT_FALSE(ball.isKinematic());
  EXPECT_TRUE(ball.useGravity());
}

TEST_F(SuccessTest, WallTriggerFixesTheFirstWallToTheSecondWhereItStands) {
  // The walls differ in both position and rotation, so attaching one to the other without
  // recomputing its local position would visibly move it.
  GameObject& wall1 = object("Wall1", {1, 2, 3});
  wall1.setEuler({0, 30, 0});
  GameObject& wall2 = object("Wall2", {-2, 0, 5});
  wall2.setEuler({0, -45, 0});
  auto& t = zone("Corner", {0, 0, 0}).add<TriggerLv49>();
  t.wall1GO = &wall1;
  t.wall2GO = &wall2;
  t.onTriggerEnter(colliderOf(mover("Art", "Success")));
  EXPECT_EQ(wall1.parent(), &wall2);
  EXPECT_NEAR(glm::length(wall1.position() - Vec3(1, 2, 3)), 0, 1e-4f);
  EXPECT_TRUE(Level49ScriptPart3Flags::isSet);
  // The move is along the world axis because the second wall is turned by -45 degrees. The first
  // wall then goes from x = 1 to x = 2.
  wall2.translate({1, 0, 0}, Space::World);
  EXPECT_NEAR(wall1.position().x, 2, 1e-4f) << "the first wall moves with the second";
}

TEST_F(SuccessTest, SawTouchMarksGameOverOnlyBeforeTheSuccessSequence) {
  for (bool cantPlay : {false, true}) {
    SCOPED_TRACE(cantPlay);
    class_state::resetAll();
    // Set after the reset, which would clear it. With it up, the saw touch must leave gameOver
    // down.
    BalloonMainScriptFlags::cantPlay = cantPlay;
    auto& t = zone("Hazard", {0, 0, 0}).add<OBJTrigger>();
    t.onTriggerEnter(colliderOf(box("Ball", {9, 9, 9}, {1, 1, 1}, "Success")));
    EXPECT_FALSE(BalloonMainScriptFlags::gameOver) << "only the saw counts";
    t.onTriggerEnter(colliderOf(box("Saw", {9, 9, 9}, {1, 1, 1}, "Saw")));
    EXPECT_EQ(BalloonMainScriptFlags::gameOver.get(), !cantPlay);
    EXPECT_FALSE(BalloonMainScriptFlags::gameFinished) << "the level goes on";
  }
}

// --- Position limits ---

TEST(LimitAxis, TestsTheLowerBoundFirst) {
  struct Case {
    float v, min, max, expected;
  };
  // Both tests are strict. With min 1 and max -0.7, a value of 1 is not below min but is above
  // max, so it gives -0.7, while -0.7 is below min and gives 1. std::clamp could not stand in
  // here, since its behaviour is undefined when the lower bound exceeds the upper.
  const Case cases[] = {
      {-3, 0, 1, 0}, {0.5f, 0, 1, 0.5f}, {4, 0, 1, 1}, {0, 0, 1, 0}, {1, 0, 1, 1},
      // min > max: below min gives min, everything else max.
      {0, 1, -0.7f, 1}, {1, 1, -0.7f, -0.7f}, {5, 1, -0.7f, -0.7f}, {-0.7f, 1, -0.7f, 1}, {-9, 1, -0.7f, 1},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(toolkit::limitAxis(c.v, c.min, c.max), c.expected)
        << c.v << " in [" << c.min << ", " << c.max << "]";
  }
}

TEST_F(SuccessTest, LimitsClampTheLocalPositionEveryFrame) {
  // The shelf stands far from the origin, so clamping the world position by mistake would give a
  // different result from clamping the local one.
  GameObject& parent = object("Shelf", {10, 10, 10});
  GameObject& o = object("Jar", {0, 0, 0}, &parent);
  auto& lim = o.add<ObjectLimit>();
  lim.minX = -1;
  lim.maxX = 1;
  lim.minY = 0;
  lim.maxY = 2;
  lim.minZ = 0;
  lim.maxZ = 0;
  // x is raised from -4 to -1, y is already within 0 to 2, and z is pinned to 0 because both of
  // its bounds are 0.
  o.setLocalPosition({-4, 1.5f, 3});
  host.frame();
  EXPECT_EQ(o.localPosition(), Vec3(-1, 1.5f, 0));

  GameObject& tower = object("Tower", {0, 0, 0});
  tower.add<ObjectLimitLv53>();
  for (Vec3 p : {Vec3(3, -10, 0), Vec3(-2, 12, 8), Vec3(0, 99, -5)}) {
    tower.setLocalPosition(p);
    host.frame();
    // The initial bounds pin x to 0 and z to -5 and keep y within 1 to 30, so the three y values
    // -10, 12 and 99 become 1, 12 and 30.
    EXPECT_EQ(tower.localPosition(), Vec3(0, std::min(std::max(p.y, 1.0f), 30.0f), -5));
  }

  // The initial bounds of ObjectLimitLv77 have min > max on y: the object flips between them.
  GameObject& flipper = object("Flipper", {0, 0, 0});
  flipper.add<ObjectLimitLv77>();
  std::vector<float> ys;
  for (int i = 0; i < 4; ++i) {
    host.frame();
    ys.push_back(flipper.localPosition().y);
  }
  // Starting at y = 0, which is below 1, the first frame gives 1; that is not below 1 but above
  // -0.7, so the next gives -0.7, and so on. The alternation depends on one clamp per frame and on
  // testing the lower bound first.
  EXPECT_EQ(ys, (std::vector<float>{1, -0.7f, 1, -0.7f}));
}

}  // namespace
