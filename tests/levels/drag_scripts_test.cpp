// The drag-level scripts on their own (the colour-switch ball in both versions, the swipe that
// frees a drag) and the ball level's template driven through real pointer input.
#include <gtest/gtest.h>
#include <memory>

#include "levels/drag_gates/drag_gates.h"
#include "levels/registry.h"
#include "platform/render/effects.h"
#include "platform/render/material.h"
#include "platform/ui/widgets.h"
#include "shared/builder.h"
#include "shared/flags.h"
#include "toolkit/drag.h"
#include "toolkit/success_checks.h"
#include "toolkit/toolkit_fixture.h"

namespace outwit::toolkit_test {
namespace {


// Compares channel by channel and leaves alpha out. Each bound is strict, so a difference of
// exactly eps already counts as different.
bool near(const Color& a, const Color& b, float eps = 0.02f) {
  return std::abs(a.r - b.r) < eps && std::abs(a.g - b.g) < eps && std::abs(a.b - b.b) < eps;
}

// --- The colour switch ---

// A switch with both materials, a ball with its pieces, and the script under test.
template <class Script>
class ColourSwitch : public ToolkitTest {
 protected:
  // The base SetUp must run first, because the helpers used here build on it. The script's
  // references are filled in before the two frames at the end, so its first frame already has both
  // materials, the ball, its collider and the pieces.
  void SetUp() override {
    ToolkitTest::SetUp();
    ballObj = &object("Ball", {0, 0, 0});
    ballObj->setTag("Success");
    ballCol = &ballObj->add<SphereCollider>(0.5f);
    auto& rb = ballObj->add<RigidBody>();
    rb.setKinematic(true);
    rb.setUseGravity(false);
    pieces = &object("Pieces", {0, 0, 0}, ballObj);
    pieces->add<BoxCollider>(Vec3{0.4f, 0.4f, 0.4f});
    pieces->add<RigidBody>();
    // The pieces start inactive and parented to the ball. The split test relies on both: it later
    // expects them active and without a parent.
    pieces->setActive(false);

    GameObject& sw = object("Switch", {0, 2, 0});
    script = &sw.add<Script>();
    script->audioSource = &sw.add<AudioSource>();
    script->clip = {sound("click")};
    script->mat = mat;
    script->ballMat = ballMat;
    script->mainGO = ballObj;
    script->splitGO = pieces;
    script->thisCol = ballCol;
    host.frames(2);
  }
  // Game seconds at the level's time scale.
  void wait(float s) { gameSeconds(s); }

  // White and black both differ from the script's red, so a material that reads red must have been
  // written by the script.
  std::shared_ptr<Material> mat = Material::make(Color::rgb(255, 255, 255));
  std::shared_ptr<Material> ballMat = Material::make(Color::rgb(0, 0, 0));
  GameObject* ballObj = nullptr;
  SphereCollider* ballCol = nullptr;
  GameObject* pieces = nullptr;
  Script* script = nullptr;
};

using BlueSwitch = ColourSwitch<Level3Script>;
using GreenSwitch = ColourSwitch<Level3ScriptPart2>;

// SetUp has already run two frames here. The switch material must have jumped to red by then,
// while the ball material is still on its way from black.
TEST_F(BlueSwitch, StartsRedWithTheSwitchRedAtOnceAndTheBallFading) {
  EXPECT_EQ(Level3Script::matInt, 0);
  EXPECT_TRUE(near(mat->color, script->redColor));
  EXPECT_FALSE(near(ballMat->color, script->redColor));  // still fading, 0.25 s
  wait(0.3f);
  EXPECT_TRUE(near(ballMat->color, script->redColor));
}

// The first wait lets the opening fade to red end, so the later colour check sees only the fade
// this press started. The pulse count is taken beforehand and compared as a difference.
TEST_F(BlueSwitch, APressTurnsTheBallBlueWithASoundAndAPulse) {
  wait(0.3f);
  const std::size_t pulses = haptics().count(HapticKind::MediumImpact);
  script->ClickButton();
  EXPECT_EQ(Level3Script::matInt, 1);
  EXPECT_TRUE(script->waitBool);
  ASSERT_EQ(audio().timesPlayed("click"), 1u);
  EXPECT_FLOAT_EQ(audio().lastPlayed()->volume, 0.4f);
  EXPECT_EQ(haptics().count(HapticKind::MediumImpact), pulses + 1);
  wait(0.3f);
  EXPECT_TRUE(near(ballMat->color, script->blueColor));
  EXPECT_FALSE(script->waitBool);
}

// The presses come at 0, 0.1 and 0.35 s. The second falls in the lock-out and must change neither
// the index nor the sound count. The third comes after it and flips the index from 1 back to 0.
TEST_F(BlueSwitch, PressesWithinTheLockOutCountOnceAndALaterPressTurnsItRedAgain) {
  script->ClickButton();
  wait(0.1f);
  script->ClickButton();  // still locked
  EXPECT_EQ(Level3Script::matInt, 1);
  EXPECT_EQ(audio().timesPlayed("click"), 1u);
  wait(0.25f);
  script->ClickButton();
  EXPECT_EQ(Level3Script::matInt, 0);
  wait(0.3f);
  EXPECT_TRUE(near(ballMat->color, script->redColor));
}

// No clip plays here, so the test writes the white flash by hand. At 0.2 s the script must not
// have touched it yet, and by 0.65 s the fade to red must be complete.
TEST_F(BlueSwitch, TheSwitchFadesBackToRedAfterThePress) {
  script->ClickButton();
  mat->color = Color::rgb(255, 255, 255);  // the press clip's flash
  wait(0.2f);
  EXPECT_TRUE(near(mat->color, Color::rgb(255, 255, 255)));
  wait(0.45f);
  EXPECT_TRUE(near(mat->color, script->redColor));
}

// completeBool stays raised for the whole test, so what decides the split is the colour index.
// Three frames at index 0 do nothing. After the press, two frames are enough, without waiting for
// the ball's colour fade.
TEST_F(BlueSwitch, TheBallSplitsOnceAfterTheSawOnlyInAStepWhileItIsBlue) {
  CheckSuccessLv3::completeBool = true;
  host.frames(3);
  EXPECT_TRUE(ballObj->activeSelf()) << "red: no split";
  script->ClickButton();
  host.frames(2);
  EXPECT_TRUE(script->useOnce);
  EXPECT_FALSE(ballObj->activeSelf());
  EXPECT_FALSE(ballCol->enabled());
  EXPECT_TRUE(pieces->activeInHierarchy());
  EXPECT_EQ(pieces->parent(), nullptr) << "the pieces leave the ball";
  const Vec3 before = pieces->position();
  gameSeconds(0.5f);
  EXPECT_LT(pieces->position().y, before.y - 0.3f) << "the pieces fall under physics";

  // Turning it red and blue again splits nothing more.
  ballObj->setActive(true);
  // Each wait outlasts the lock-out, so both presses count and the index goes 1, 0, 1. The split
  // conditions then hold again with completeBool still up, and the ball stays active because the
  // split has been used.
  wait(0.35f);
  script->ClickButton();
  wait(0.35f);
  script->ClickButton();
  host.frames(2);
  EXPECT_TRUE(ballObj->activeSelf());
}

// This fixture adds only the green script, so the blue script's static index is set to 0 by hand
// to give the later check a known value. Both success flags are raised to show that neither makes
// this script split the ball.
TEST_F(GreenSwitch, UsesGreenAndItsOwnIndexAndNeverSplits) {
  Level3Script::matInt = 0;
  script->ClickButton();
  EXPECT_EQ(Level3ScriptPart2::matInt, 1);
  EXPECT_EQ(Level3Script::matInt, 0);
  wait(0.3f);
  EXPECT_TRUE(near(ballMat->color, script->greenColor));
  CheckSuccessLv3::completeBool = true;
  CheckSuccessLv3Part2::completeBool = true;
  host.frames(3);
  EXPECT_TRUE(ballObj->activeSelf());
  EXPECT_FALSE(pieces->activeSelf());
}

// --- The ball level through the pointer ---

class BallLevel : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    root = engine.instantiate([](Engine& e) { return content::levels::level029(e); });
    host.frames(2);
  }
  GameObject* named(const char* n) { return root->findChild(n); }
  Vec2 at(const char* n) { return screenOf(named(n)->position()); }
  void tapAt(Vec2 p) {
    down(p);
    up();
  }
  // Moves in twenty equal steps, so a 200 pixel path advances 10 pixels at a time. The last step
  // has a factor of 1 and lands on the target before the finger lifts.
  void dragTo(Vec2 from, Vec2 to) {
    down(from);
    for (int i = 1; i <= 20; ++i) move(from + (to - from) * (static_cast<float>(i) / 20.0f));
    up();
  }
  GameObject* root = nullptr;
};

TEST_F(BallLevel, TheRedBallStaysButMarksTheStart) {
  const Vec3 start = named("Ball")->position();
  dragTo(at("Ball"), at("Saw"));
  EXPECT_NEAR(glm::length(named("Ball")->position() - start), 0.0f, 1e-4f);
  EXPECT_TRUE(BalloonMainScriptFlags::gameStarted);
  EXPECT_FALSE(BalloonMainScriptFlags::gameFinished);
}

TEST_F(BallLevel, TheSwitchThenTheSawCutsTheBall) {
  tapAt(at("Switch"));
  EXPECT_EQ(Level3Script::matInt, 1);
  // Lets the ball's colour fade and the switch's lock-out end before the drag begins.
  gameSeconds(0.4f);
  dragTo(at("Ball"), at("Saw"));
  EXPECT_TRUE(BalloonMainScriptFlags::gameFinished);
  EXPECT_TRUE(named("Checkmark")->activeSelf());
  host.frames(2);
  EXPECT_FALSE(named("Ball")->activeSelf());
  // The split leaves the pieces without a parent, so a lookup below root would miss them. The
  // search goes through the whole engine instead.
  GameObject* halves = engine.findAnyByName("Halves");
  ASSERT_NE(halves, nullptr);
  EXPECT_TRUE(halves->activeInHierarchy());
}

TEST_F(BallLevel, TwoPressesTurnItRedAgainAndTheSawTakesNothing) {
  tapAt(at("Switch"));
  // Without this wait the second tap would fall in the lock-out and be ignored, leaving the ball
  // blue and ready to be cut.
  gameSeconds(0.4f);
  tapAt(at("Switch"));
  EXPECT_EQ(Level3Script::matInt, 0);
  gameSeconds(0.4f);
  dragTo(at("Ball"), at("Saw"));
  EXPECT_FALSE(BalloonMainScriptFlags::gameFinished);
}

// --- Swipe, then drag ---

class SwipeThenDrag : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    scene = &object("Scene", {0, 5, 0});
    GameObject& thing = box("Thing", {0, 0, 0}, {1, 1, 1}, "Success");
    thing.setParent(scene, false);
    drag = &thing.add<DragObject>();
    drag->dontUseGravity = true;
    // The drag is switched off before the first frame, so finding it enabled later proves that the
    // swipe script did it.
    drag->setEnabled(false);
    GameObject& s = object("Swipe", {0, 0, 0});
    script = &s.add<Level11ScriptPart2>();
    script->dragScript = drag;
    script->parentTrans = scene;
    script->audioSource = &s.add<AudioSource>();
    script->clip = {sound("chime")};
    particles = &s.add<ParticleSystem>();
    script->particles = particles;
    host.frames(2);
  }
  // Moves finger 0 by `dy` pixels in one frame; returns the physics steps of that frame.
  int moveBy(float dy) {
    finger.y += dy;
    engine.input().fingerMove(0, finger);
    host.frame();
    // The scene moves once per physics step, not once per frame, so callers need this count to
    // work out the expected distance.
    return engine.time().stepsThisFrame;
  }
  Vec2 finger{540, 1500};
  GameObject* scene = nullptr;
  DragObject* drag = nullptr;
  Level11ScriptPart2* script = nullptr;
  ParticleSystem* particles = nullptr;
};

TEST_F(SwipeThenDrag, TheSceneFollowsTheFingerUpAndDown) {
  down(finger);
  // 40 pixels at 0.005 give 0.2 units per step: one step takes the scene from 5 to 4.8, two steps
  // to 4.6.
  int steps = moveBy(-40);
  EXPECT_NEAR(scene->position().y, 5.0f - 40 * 0.005f * static_cast<float>(steps), 1e-4f);
  EXPECT_TRUE(BalloonMainScriptFlags::gameStarted);
  const float low = scene->position().y;
  steps = moveBy(60);
  EXPECT_NEAR(scene->position().y, low + 60 * 0.005f * static_cast<float>(steps), 1e-4f) << "an upward swipe raises it";
  EXPECT_FALSE(drag->enabled());
}

TEST_F(SwipeThenDrag, ArrivingSnapsTheSceneAndFreesTheDragForGood) {
  // Each move of 60 pixels lowers the scene by 0.3 per step, so six steps cover the 1.75 units
  // from 5 to 3.25. The test on finger.y ends the loop after 25 moves if the scene never arrives.
  down(finger);
  while (!script->cantSwipe && finger.y > 0) moveBy(-60);
  ASSERT_TRUE(script->cantSwipe);
  EXPECT_FLOAT_EQ(scene->position().y, 3.25f);
  EXPECT_TRUE(drag->enabled());
  EXPECT_TRUE(particles->isPlaying());
  ASSERT_EQ(audio().timesPlayed("chime"), 1u);
  EXPECT_FLOAT_EQ(audio().lastPlayed()->volume, 0.2f);
  moveBy(-60);
  moveBy(200);
  EXPECT_FLOAT_EQ(scene->position().y, 3.25f);
  EXPECT_EQ(audio().timesPlayed("chime"), 1u);
}

TEST_F(SwipeThenDrag, OneLargeSwipePastTheMarkSnapsToIt) {
  down(finger);
  // 900 pixels are worth 4.5 units in one step, which would carry the scene from 5 down to 0.5.
  // The snap has to bring it back to 3.25.
  moveBy(-900);
  EXPECT_TRUE(script->cantSwipe);
  EXPECT_FLOAT_EQ(scene->position().y, 3.25f);
}

TEST_F(SwipeThenDrag, NothingMovesUnderAnOverlayOrAfterTheLevelOrOverTheInterface) {
  struct Case {
    const char* what;
    bool overlay, finished, overWidget, moves;
  };
  // The free case must stay last. The scene is not put back between cases, so once it has moved
  // below 5 a blocked case after it would fail. The finger is not reset either and starts each
  // case 160 pixels lower.
  for (const Case& c : {Case{"overlay", true, false, false, false}, Case{"finished", false, true, false, false},
                        Case{"over a widget", false, false, true, false}, Case{"free", false, false, false, true}}) {
    SCOPED_TRACE(c.what);
    ButtonsScriptFlags::levelsScreen = c.overlay;
    BalloonMainScriptFlags::gameFinished = c.finished;
    GameObject* canvas = nullptr;
    if (c.overWidget) {
      canvas = &engine.createObject("Canvas");
      canvas->add<Canvas>();
      GameObject& button = engine.createObject("Button", canvas);
      auto& r = button.add<RectTransform>();
      r.anchorMin = r.anchorMax = {0.5f, 0.5f};
      // With both anchors at the centre, sizeDelta is the full size of the image rather than a
      // margin.
      r.sizeDelta = {1080, 1920};
      button.add<UIImage>();
    }
    down(finger);
    moveBy(-80);
    moveBy(-80);
    up();
    EXPECT_EQ(scene->position().y < 5.0f, c.moves);
    if (canvas) engine.destroy(canvas);
    ButtonsScriptFlags::levelsScreen = false;
    BalloonMainScriptFlags::gameFinished = false;
    host.frame();
  }
}

}  // namespace
}  // namespace outwit::toolkit_test
