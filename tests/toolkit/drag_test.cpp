// Dragging: pointer-driven drags follow the finger at their own depth and hand the body to
// physics on release, under the level's gates, and keep what they let go in the picture;
// ray-picked drags; touch followers.
#include <cctype>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

#include "shared/flags.h"
#include "shared/refs.h"
#include "toolkit/drag.h"
#include "toolkit/level_links.h"
#include "toolkit_fixture.h"

using namespace outwit;
using namespace outwit::toolkit_test;

namespace {

// Compares two screen points axis by axis, so `tol` bounds a square rather than a circle. The
// failures are non-fatal, and a test goes on to report its other checks.
void expectNear(Vec2 a, Vec2 b, float tol, const char* what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
}

class DragTest : public ToolkitTest {
 protected:
  // A word block: kinematic and without gravity until its first release, as templates start it.
  DragObject& word(Vec3 pos = {1, 0.5f, 2}, bool withBody = true) {
    GameObject& o = box("Word", pos);
    if (withBody) {
      auto& rb = o.add<RigidBody>();
      rb.setKinematic(true);
      rb.setUseGravity(false);
      rb.setSleepThreshold(0);
    }
    // The body is added before the drag component, and no test assigns `d.rb`: the component picks
    // the body up itself. With `withBody` false, `d.rb` stays empty and `dontUseGravity` tells the
    // component that there is nothing to hand to physics.
    auto& d = o.add<DragObject>();
    d.dontUseGravity = !withBody;
    host.frame();  // first activation
    return d;
  }
  // Counts light impacts alone, for tests that expect a pick-up. Tests that expect no feedback
  // check `haptics().total()` instead, which would also catch a pulse of another kind.
  std::size_t lightPulses() { return haptics().count(HapticKind::LightImpact); }
};

TEST_F(DragTest, FollowsTheFingerAtItsOwnDepthKeepingTheGrabbedPointUnderIt) {
  DragObject& d = word();
  GameObject& o = d.object();
  Vec3 start = o.position();
  // The z of a screen point is its distance in front of the camera. It is read before the press so
  // that it can be compared after the drag.
  float depth = cam->worldToScreen(start).z;
  // Grab the front face off-centre.
  Vec2 grab = screenOf(start + Vec3(0.3f, 0.35f, -0.5f));
  down(grab);
  ASSERT_TRUE(DragObject::holdingDownBool);
  EXPECT_EQ(lightPulses(), 1u);
  EXPECT_TRUE(BalloonMainScriptFlags::gameStarted);

  // Both moves are measured from `grab`, not from each other. The object must end at +350, +120
  // from its start; a drag that summed its offsets would give +150, -30. The detour to the lower
  // left tells the two apart.
  move(grab + Vec2(-200, -150));
  move(grab + Vec2(350, 120));
  Vec3 now = o.position();
  EXPECT_NEAR(cam->worldToScreen(now).z, depth, 1e-3f) << "the object stays at its screen depth";
  // The centre moved exactly as the finger did: the grabbed point stayed under the finger.
  expectNear(screenOf(now), screenOf(start) + Vec2(350, 120), 0.5f, "centre follows the finger");
  EXPECT_GT(glm::length(screenOf(now) - (grab + Vec2(350, 120))), 20.0f) << "no jump of the centre to the finger";
  EXPECT_TRUE(d.rb->isKinematic()) << "a pick-up never changes the body";
}

TEST_F(DragTest, ReleaseHandsTheBodyToPhysicsAndItFalls) {
  DragObject& d = word();
  Vec2 at = screenOf(d.object().position());
  down(at);
  move(at + Vec2(0, 200));
  // Taken while still held, because after the release the body may already have begun to fall. The
  // 30 frames that follow are 30/48 = 0.625 s of game time.
  float heldY = d.object().position().y;
  up();
  EXPECT_FALSE(DragObject::holdingDownBool);
  EXPECT_FALSE(d.rb->isKinematic());
  EXPECT_TRUE(d.rb->useGravity());
  host.frames(30);
  EXPECT_LT(d.object().position().y, heldY - 0.5f);
}

TEST_F(DragTest, WithoutGravityTheObjectStaysWhereItWasDropped) {
  DragObject& d = word({-1, 0, 0}, false);
  EXPECT_FALSE(d.rb);
  Vec2 at = screenOf(d.object().position());
  down(at);
  // The drop has to stay inside the level area, or the object would be brought back to its edge.
  // At about 166 pixels per unit, 300 pixels lift it some 1.8 units from y = 0, well short of the
  // top.
  move(at + Vec2(150, 300));
  up();
  Vec3 dropped = d.object().position();
  host.frames(30);
  EXPECT_EQ(d.object().position(), dropped);
  EXPECT_FALSE(DragObject::holdingDownBool);
}

TEST_F(DragTest, NothingHappensWhileAnOverlayIsUpOrTheLevelIsSolved) {
  for (bool overlay : {true, false}) {
    SCOPED_TRACE(overlay ? "overlay" : "solved");
    // The flags belong to classes, not to the block, so they outlive it. Without the reset the
    // second pass would still have `levelsScreen` set, and the overlay gate would hide whether
    // `gameFinished` blocks the drag by itself.
    class_state::resetAll();
    haptics().clearRecord();
    DragObject& d = word();
    (overlay ? ButtonsScriptFlags::levelsScreen : BalloonMainScriptFlags::gameFinished) = true;
    Vec3 start = d.object().position();
    Vec2 at = screenOf(start);
    down(at);
    move(at + Vec2(200, 0));
    up();
    EXPECT_EQ(haptics().total(), 0u);
    EXPECT_FALSE(DragObject::holdingDownBool);
    EXPECT_FALSE(BalloonMainScriptFlags::gameStarted);
    EXPECT_EQ(d.object().position(), start);
    EXPECT_TRUE(d.rb->isKinematic());
    // Both passes create their block at the same place. The old one has to be gone, and a frame
    // run, before the next press is aimed there.
    engine.destroy(&d.object());
    host.frame();
  }
}

TEST_F(DragTest, EveryPickUpOfAFailObjectIsAWrongAttempt) {
  struct Case {
    bool addFailInt;
    int expected;
  };
  for (Case c : {Case{true, 3}, Case{false, 0}}) {
    SCOPED_TRACE(c.addFailInt);
    // The counter is class-wide, so each case starts it from zero. With `addFailInt` set, three
    // presses take it from 0 to 3, one per pick-up and with no limit per object; without it, the
    // same presses leave 0.
    BalloonEndscreenFlags::failInt = 0;
    DragObject& d = word();
    d.addFailInt = c.addFailInt;
    for (int i = 0; i < 3; ++i) {
      down(screenOf(d.object().position()));
      up();
      d.rb->setKinematic(true);  // put it back so the next press finds it where it was
    }
    EXPECT_EQ(BalloonEndscreenFlags::failInt.get(), c.expected);
    engine.destroy(&d.object());
    host.frame();
  }
}

TEST_F(DragTest, ReleaseAfterTheLevelIsSolvedIsIgnored) {
  DragObject& d = word();
  down(screenOf(d.object().position()));
  // The flag goes up between press and release, so the pick-up is accepted and the release meets
  // the gate. The release is then skipped as a whole: neither the body nor the class-wide held
  // flag changes.
  BalloonMainScriptFlags::gameFinished = true;
  up();
  EXPECT_TRUE(d.rb->isKinematic()) << "not handed to physics";
  EXPECT_TRUE(DragObject::holdingDownBool) << "stays held until the next level's first drag object";
}

TEST_F(DragTest, FreezeRotSetsTheObjectUprightWhileHeld) {
  DragObject& d = word();
  d.freezeRot = true;
  // Tilted after `word()` has run its first frame, so it is the press that takes the 30 degrees
  // back to 0. The rotation freeze on the body lasts as long as the hold and is lifted by the
  // release.
  d.object().setEuler({0, 0, 30});
  down(screenOf(d.object().position()));
  Vec3 e = d.object().euler();
  EXPECT_NEAR(e.z, 0, 1e-3f);
  EXPECT_TRUE(d.rb->freezeRotation());
  up();
  EXPECT_FALSE(d.rb->freezeRotation());
}

TEST_F(DragTest, BallLevelVariantsMoveOnlyAtColourOne) {
  GameObject& o = box("Ball", {0, 0, 0});
  auto& rb = o.add<RigidBody>();
  rb.setKinematic(true);
  rb.setUseGravity(false);
  auto& d = o.add<DragObjectLv3>();
  host.frame();
  Vec2 at = screenOf({0, 0, 0});

  // At colour 0 a press gets as far as starting the level and no further: no haptic pulse, no held
  // flag, no movement. The gate therefore sits after the start flag is set.
  Level3ScriptFlags::matInt = 0;
  down(at);
  move(at + Vec2(200, 0));
  EXPECT_TRUE(BalloonMainScriptFlags::gameStarted) << "touching it starts the level";
  EXPECT_EQ(haptics().total(), 0u);
  EXPECT_FALSE(DragObjectLv3::holdingDownBool);
  EXPECT_EQ(o.position(), Vec3(0, 0, 0));
  up();
  EXPECT_FALSE(DragObject::holdingDownBool) << "each variant has its own flag";

  // Makes the ball kinematic again whatever the first release did to it, so that it waits under
  // `at` for the second press.
  rb.setKinematic(true);
  Level3ScriptFlags::matInt = 1;
  down(at);
  EXPECT_TRUE(DragObjectLv3::holdingDownBool);
  move(at + Vec2(200, 0));
  EXPECT_NEAR(screenOf(o.position()).x, at.x + 200, 0.5f);
  (void)d;
}

TEST_F(DragTest, SecondBallVariantStopsTheSawWhenPickedUp) {
  GameObject& saw = object("Saw", {2, 2, 0});
  AnimationPlayer* sawAnim = libraryPlayer(saw, "ImageRotate001");
  GameObject& o = box("Ball", {0, 0, 0});
  auto& d = o.add<DragObjectLv3Part2>();
  d.dontUseGravity = true;
  d.part2 = true;
  d.sawAnim = Ref(sawAnim);
  host.frame();
  // Asserted so that the later check for a stopped animation means something: an animation that
  // had not started would pass it too.
  ASSERT_TRUE(refs::play(sawAnim));

  // This variant reads its colour from its own flag class, so setting `Level3ScriptFlags::matInt`
  // would not open its gate.
  Level3ScriptPart2Flags::matInt = 0;
  down(screenOf({0, 0, 0}));
  up();
  EXPECT_TRUE(refs::isPlaying(sawAnim)) << "nothing happens before colour 1";

  Level3ScriptPart2Flags::matInt = 1;
  down(screenOf({0, 0, 0}));
  EXPECT_FALSE(refs::isPlaying(sawAnim));
  EXPECT_TRUE(DragObjectLv3Part2::holdingDownBool);
}

TEST_F(DragTest, RayPickedDragFollowsAndDropsOntoTheZeroPlane) {
  GameObject& carrier = object("Dragger", {0, 0, 0});
  auto& dd = carrier.add<DragDropScript>();
  GameObject& target = box("Crate", {-1, 1, 3});
  host.frame();

  // The box is one unit deep, so its front face is at z = 2.5. Perspective draws that point
  // slightly away from where the centre at z = 3 appears, and the drag has to keep this small
  // offset.
  Vec2 at = screenOf({-1, 1, 2.5f});  // its front face, off-centre
  down(at);
  ASSERT_EQ(dd.getTarget.get(), &target);
  EXPECT_TRUE(dd.isMouseDragging);
  move(at + Vec2(100, -300));
  // The camera is 10 units in front of the zero plane, so a centre at z = 3 has depth 13. The drag
  // must hold that depth instead of taking the depth of the point that was hit.
  EXPECT_NEAR(cam->worldToScreen(target.position()).z, 13.0f, 1e-3f);
  expectNear(screenOf(target.position()), screenOf({-1, 1, 3}) + Vec2(100, -300), 0.5f, "follows");
  Vec3 beforeUp = target.position();
  up();
  EXPECT_FALSE(dd.isMouseDragging);
  // The release overwrites z and leaves x and y exactly as they were. Under perspective the crate
  // therefore shifts on the screen when it drops from z = 3 to 0.
  EXPECT_EQ(target.position(), Vec3(beforeUp.x, beforeUp.y, 0));

  // A press on nothing picks nothing; its release moves nothing.
  target.setPosition({-1, 1, 3});
  // The crate is back at z = 3, so a target left over from the first drag would show: this release
  // would flatten it to z = 0. A press that hits nothing must clear `getTarget`.
  down({1000, 1800});
  EXPECT_FALSE(dd.getTarget);
  up();
  EXPECT_EQ(target.position(), Vec3(-1, 1, 3));
}

TEST_F(DragTest, RayPickedDragWithBodyReleasesTheCarrierNotTheTarget) {
  RigidBody& carrierBody = bodyBox("Carrier", {2, -3, 0}, true, false);
  // The component picks whatever the ray hits but frees the body of the object it sits on. The
  // carrier stands away from the pressed point so that the two cannot be confused.
  carrierBody.object().add<DragDropScriptAddRB>();
  RigidBody& targetBody = bodyBox("Target", {0, 0, 0}, true, false);
  host.frame();
  down(screenOf({0, 0, 0}));
  move(screenOf({0, 1, 0}));
  up();
  EXPECT_FALSE(carrierBody.isKinematic());
  EXPECT_TRUE(carrierBody.useGravity());
  EXPECT_TRUE(targetBody.isKinematic());
}

// Whatever is let go stays in the picture: a thing that leaves the level area comes back to its
// edge; below, it comes to rest there (kinematic, without gravity, as it waited at the start).
struct Escape {
  const char* what;
  Vec3 letGoAt;     // where the finger lets go (world, at the thing's depth)
  // Applied after the release, and just to a body that physics has taken over; the floating cases
  // have no body and ignore it.
  Vec3 thrown;      // the velocity it leaves with
  bool floats;      // dontUseGravity
  bool restsOnTheLowerEdge;
};

// googletest finds this overload through the namespace of `Escape` and prints the case by its
// text. Without it a failure would show the raw bytes of the struct.
void PrintTo(const Escape& e, std::ostream* os) { *os << e.what; }

// `DragTest` already derives from the googletest base class, so the parameter comes in through
// `WithParamInterface`. `TestWithParam` would bring in a second `Test` base.
class KeptInThePicture : public DragTest, public ::testing::WithParamInterface<Escape> {};

TEST_P(KeptInThePicture, ComesBackToTheEdgeOfTheLevelArea) {
  const Escape& e = GetParam();
  DragObject& d = word({0, 0, 0}, !e.floats);
  GameObject& o = d.object();
  down(screenOf(o.position()));
  move(screenOf(e.letGoAt));
  up();
  // The test on `d.rb` comes first because the floating cases have none. For the sideways throw,
  // 30 units per second would carry the body 90 units away in the 3 s below if nothing stopped it.
  if (d.rb && !d.rb->isKinematic()) d.rb->setVelocity(e.thrown);
  gameSeconds(3);
  const Vec3 p = o.position();
  EXPECT_GE(p.x, content::area::kLeft - 1e-3f);
  EXPECT_LE(p.x, content::area::kRight + 1e-3f);
  EXPECT_GE(p.y, content::area::kFoot - 1e-3f);
  EXPECT_LE(p.y, content::area::kTop + 1e-3f);
  if (e.restsOnTheLowerEdge) {
    EXPECT_NEAR(p.y, content::area::kFoot, 1e-3f) << "on the foot of the picture";
    ASSERT_TRUE(d.rb);
    EXPECT_TRUE(d.rb->isKinematic()) << "it rests there";
    EXPECT_FALSE(d.rb->useGravity());
  }
  // One sample inside the area could be a body passing through. A second one half a second later
  // shows that it has stopped.
  const Vec3 still = o.position();
  gameSeconds(0.5f);
  EXPECT_LT(glm::length(o.position() - still), 1e-3f) << "at rest";
}

INSTANTIATE_TEST_SUITE_P(
    Drag, KeptInThePicture,
    ::testing::Values(Escape{"fallen through the floor", {0, -2, 0}, {0, 0, 0}, false, true},
                      Escape{"thrown off the side", {2.5f, 1, 0}, {30, 0, 0}, false, true},
                      Escape{"let go over the bottom bar", {-1, -4.2f, 0}, {0, 0, 0}, true, false},
                      Escape{"let go beyond the top", {1, 5.5f, 0}, {0, 0, 0}, true, false}),
    [](const ::testing::TestParamInfo<Escape>& info) {
      std::string n;
      // googletest accepts letters, digits and underscores in these names, so "thrown off the
      // side" becomes "thrown_off_the_side". The cast matters because `isalnum` is undefined for
      // negative `char` values. Descriptions must still differ after the replacement, as names
      // have to be unique.
      for (char c : std::string(info.param.what)) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return n;
    });

TEST_F(DragTest, WhereItStartedCountsAsInThePicture) {
  // A thing the level puts above the level area (a caption to feed to someone) is not pulled
  // down by a tap.
  DragObject& d = word({0, 5.0f, 0}, false);
  // The caption has no body, so physics cannot move it, and a change of position would come from
  // the component's own pull-back. Hence the exact comparison at the end.
  const Vec3 start = d.object().position();
  down(screenOf(start));
  up();
  gameSeconds(0.5f);
  EXPECT_EQ(d.object().position(), start);
}

TEST_F(DragTest, OnceTheLevelIsSolvedTheSuccessEffectsMayTakeItAnywhere) {
  DragObject& d = word({0, 0, 0}, false);
  down(screenOf(d.object().position()));
  move(screenOf({0, -4.5f, 0}));
  BalloonMainScriptFlags::gameFinished = true;
  // Cleared by hand because a release through `up()` is ignored once the level is solved. An
  // unsolved level would pull the object back to the edge from here, as it does from y = -4.2 in
  // the cases above.
  d.held = false;  // the finger is gone; a success glide takes over
  gameSeconds(0.5f);
  EXPECT_NEAR(d.object().position().y, -4.5f, 1e-3f);
}

TEST_F(DragTest, SentBackItGlidesToWhereItWasPickedUpAndWaitsThere) {
  DragObject& d = word({-1, 0, 0});
  GameObject& o = d.object();
  down(screenOf(o.position()));
  move(screenOf({1.5f, 1, 0}));
  up();
  // The body must be free first, so that its being kinematic afterwards is the work of
  // `sendBack()`. The way back is about 2.7 units, from (1.5, 1) to (-1, 0).
  ASSERT_FALSE(d.rb->isKinematic());
  d.sendBack();
  EXPECT_TRUE(d.returning);
  EXPECT_TRUE(d.rb->isKinematic()) << "no falling on the way back";
  gameSeconds(0.2f);
  EXPECT_GT(glm::length(o.position() - Vec3(-1, 0, 0)), 0.2f) << "it glides, it does not jump";
  gameSeconds(1.5f);
  EXPECT_LT(glm::length(o.position() - Vec3(-1, 0, 0)), 1e-3f);
  // The component ends the glide itself. It leaves the body kinematic and without gravity, the
  // state in which it waited before the pick-up.
  EXPECT_FALSE(d.returning);
  EXPECT_FALSE(d.rb->useGravity());
}

class TouchFollowerTest : public DragTest {
 protected:
  // In an orthographic view the x and y of a touch are the same at each depth. In a perspective
  // view a touch converted at depth 0 would land on the camera's own position.
  void SetUp() override {
    DragTest::SetUp();
    // As in the wind levels: an orthographic view, where the touch point at depth 0 is in the plane.
    cam->projection = Camera::Projection::Orthographic;
    cam->orthographicSize = 3.2f;
  }
  RigidBody2D& carrier(Vec3 pos) {
    GameObject& o = object("WindMaker", pos);
    auto& rb = o.add<RigidBody2D>();
    rb.setUseGravity(false);
    rb.setSleepThreshold(0);
    return rb;
  }
};

TEST_F(TouchFollowerTest, DragScriptChasesTouchZeroWithWindAndSoundWhileAFingerIsDown) {
  RigidBody2D& rb = carrier({0, 0, 0});
  GameObject& wind = object("Wind", {0, 0, 0}, &rb.object());
  wind.setActive(false);
  AnimationPlayer* cursor = libraryPlayer(rb.object(), "FadeCanvasIn");
  auto& ds = rb.object().add<DragScript>();
  auto& src = rb.object().add<AudioSource>();
  ds.audioSource = &src;
  ds.clip = {sound("whoosh")};
  ds.cursorAnim = Ref(cursor);
  ds.windGO = &wind;
  host.frame();

  Vec3 touchWorld{1.0f, -0.5f, 0};
  down(screenOf(touchWorld));
  EXPECT_TRUE(wind.activeSelf());
  EXPECT_TRUE(refs::isPlaying(cursor));
  ASSERT_EQ(audio().timesPlayed("whoosh"), 1u);
  EXPECT_FLOAT_EQ(audio().lastPlayed()->volume, 0.3f);
  EXPECT_TRUE(BalloonMainScriptFlags::gameStarted);
  Vec2 v = rb.velocity2D();
  // The speed grows with the distance left to the finger. The position is read after the press
  // frame, in which the body may already have moved a little, and the 0.05 tolerance absorbs that.
  Vec3 expected = (touchWorld - rb.object().position()) * DragScript::kMoveSpeed;
  EXPECT_NEAR(v.x, expected.x, 0.05f);
  EXPECT_NEAR(v.y, expected.y, 0.05f);

  // A second finger changes nothing; the effects start once per touch.
  engine.input().fingerDown(1, {100, 100});
  host.frame();
  EXPECT_EQ(audio().timesPlayed("whoosh"), 1u);
  engine.input().fingerUp(1);
  host.frame();

  // The frame the finger lifts, the body is stopped; the next frame the wind goes.
  engine.input().fingerUp(0);
  // The finger is lifted through the input directly, and not with `up()`, so that the test
  // controls each frame. The first one zeroes the velocity while the wind is still active; the
  // second switches the wind and sound off and clears `useOnce`, ready for the next touch.
  host.frame();
  EXPECT_EQ(rb.velocity2D(), Vec2(0, 0));
  EXPECT_TRUE(wind.activeSelf());
  host.frame();
  EXPECT_FALSE(wind.activeSelf());
  EXPECT_FALSE(ds.useOnce);
  EXPECT_FALSE(src.isPlaying());
}

TEST_F(TouchFollowerTest, DragScriptWindStopsWhenTheLevelIsSolvedUnderTheFinger) {
  RigidBody2D& rb = carrier({0, 0, 0});
  GameObject& wind = object("Wind", {0, 0, 0}, &rb.object());
  auto& ds = rb.object().add<DragScript>();
  ds.windGO = &wind;
  host.frame();
  down(screenOf({0.5f, 0.5f, 0}));
  ASSERT_TRUE(wind.activeSelf());
  // The finger stays down, so the solved flag alone has to end the wind, on the next frame that
  // runs.
  BalloonMainScriptFlags::gameFinished = true;
  move(screenOf({1, 1, 0}));
  EXPECT_FALSE(wind.activeSelf());
}

TEST_F(TouchFollowerTest, FingerMoveFollowsAtTenWithoutGates) {
  RigidBody2D& rb = carrier({-1, 0, 0});
  rb.object().add<DragFingerMove>();
  host.frame();
  // Both flags that block the word blocks are raised, yet this follower still gets its velocity,
  // and it does not mark the level as started. The offset is about (2, 1), from (-1, 0) to (1, 1).
  ButtonsScriptFlags::levelsScreen = true;
  BalloonMainScriptFlags::gameFinished = true;
  down(screenOf({1, 1, 0}));
  Vec2 v = rb.velocity2D();
  Vec3 d = Vec3(1, 1, 0) - rb.object().position();
  EXPECT_NEAR(v.x, d.x * DragFingerMove::kMoveSpeed, 0.05f);
  EXPECT_NEAR(v.y, d.y * DragFingerMove::kMoveSpeed, 0.05f);
  EXPECT_FALSE(BalloonMainScriptFlags::gameStarted);
}

}  // namespace
