// The walk-in zones: the pads' answer window and the cylinders' count.
#include <gtest/gtest.h>
#include <memory>

#include "arena/arena.h"
#include "platform/core/class_state.h"
#include "platform/core/engine.h"
#include "platform/headless/host.h"
#include "platform/physics/colliders.h"
#include "platform/render/renderers.h"
#include "platform/store/store.h"
#include "shared/flags.h"

using namespace outwit;

namespace {

// A scene of the zones under test and a figure collider tagged "Player" (and one that is not).
class ArenaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    class_state::resetAll();
    engine.setStore(store.get());
    Build b;
    b.mode = "test";
    b.scenes.push_back({"Start", [](Engine&) {}});
    // The arena is scene 1, behind an empty start scene. Its builder runs again on every load of
    // that scene, which is how a test sees a reload.
    b.scenes.push_back({"Arena", [this](Engine& e) { build(e); }});
    engine.setBuild(b);
    engine.loadSceneNow(1);
    host.frames(1);
  }
  void build(Engine& e) {
    // Counts the scene's builds: 1 after the set-up, one more for each reload. The pointers below
    // are set anew each time, so after a reload the tests work on the new objects.
    ++loads;
    GameObject& fig = e.createObject("Figure");
    fig.setTag("Player");
    figure = &fig.add<SphereCollider>(0.3f);
    GameObject& other = e.createObject("Ball");
    ball = &other.add<SphereCollider>(0.3f);
    // One failure mark and one check mark serve the pads and cylinders alike. Both start hidden,
    // so an active one shows which outcome was reached.
    wrong = &e.createObject("Wrong");
    wrong->setActive(false);
    check = &e.createObject("Check");
    check->setActive(false);
    GameObject& s = e.createObject("Start");
    start = &s.add<TriggerStart>();
    sign = &s.add<TextRenderer>("Wait", 0.3f);
    start->txt = sign;
    GameObject& l = e.createObject("Lion");
    lion = &l.add<TriggerPlayer>();
    lion->wrongGO = wrong;
    lion->checkmarkGO = check;
    GameObject& t = e.createObject("Tiger");
    tiger = &t.add<TriggerOption2>();
    tiger->wrongGO = wrong;
    for (int i = 0; i < 14; ++i) {
      GameObject& c = e.createObject("Cylinder");
      auto& a = c.add<ActivateCylinderTrigger>();
      // Indices 0 to 11 are the twelve safe cylinders; 12 and 13 are traps.
      a.isTrap = i >= 12;
      a.checkmarkGO = check;
      a.wrongGO = wrong;
      cylinders[static_cast<std::size_t>(i)] = &a;
    }
  }
  void seconds(float s) { host.seconds(s); }

  // Declared before the engine, which is given only a raw pointer to it, so the store is destroyed
  // after the engine.
  std::unique_ptr<SqliteStore> store = SqliteStore::openInMemory();
  Engine engine;
  HeadlessHost host{engine};
  int loads = 0;
  Collider* figure = nullptr;
  Collider* ball = nullptr;
  GameObject* wrong = nullptr;
  GameObject* check = nullptr;
  TriggerStart* start = nullptr;
  TextRenderer* sign = nullptr;
  TriggerPlayer* lion = nullptr;
  TriggerOption2* tiger = nullptr;
  std::array<ActivateCylinderTrigger*, 14> cylinders{};
};

}  // namespace

TEST_F(ArenaTest, TheLionSolvesOnlyInsideTheWindow) {
  start->onTriggerEnter(*ball);  // not the figure: nothing
  // Longer than the 5 s wait, so a countdown wrongly started by the ball would have opened the
  // window by now.
  seconds(6);
  EXPECT_FALSE(TriggerStart::canClick);
  start->onTriggerEnter(*figure);
  EXPECT_TRUE(BalloonMainScriptFlags::gameStarted);
  seconds(4.9f);
  EXPECT_FALSE(TriggerStart::canClick);
  seconds(0.2f);
  EXPECT_TRUE(TriggerStart::canClick);
  EXPECT_EQ(sign->text, "Try\nnow!");
  lion->onTriggerEnter(*figure);
  EXPECT_TRUE(BalloonMainScriptFlags::gameFinished);
  EXPECT_TRUE(check->activeSelf());
  // Brings the time to about 7.1 s after the start, past the point where an unsolved level's sign
  // reads "Too late!".
  seconds(2);
  EXPECT_EQ(sign->text, "Try\nnow!") << "no \"Too late!\" once solved";
  EXPECT_EQ(loads, 1);
}

TEST_F(ArenaTest, TheLionEarlyOrLateFailsLikeTheTigerAndTheLevelStartsAgain) {
  struct Case {
    float before;  // seconds from the start zone to the pad
    bool tiger;
  };
  // 1 s is before the window opens and 7 s is after it has closed. 5.5 s falls inside it, so there
  // the failure comes from the choice of the tiger alone.
  for (const Case c : {Case{1, false}, Case{7, false}, Case{5.5f, true}}) {
    SCOPED_TRACE(c.before);
    const int loadsBefore = loads;
    start->onTriggerEnter(*figure);
    seconds(c.before);
    // Picks out the 7 s case only; the other two reach their pad before the time runs out.
    if (c.before > 6.5f) {
      EXPECT_EQ(sign->text, "Too late!");
    }
    if (c.tiger) {
      tiger->onTriggerEnter(*figure);
    } else {
      lion->onTriggerEnter(*figure);
    }
    EXPECT_FALSE(BalloonMainScriptFlags::gameFinished);
    EXPECT_TRUE(wrong->activeSelf());
    // The other pad does nothing until the level reloads.
    (c.tiger ? static_cast<Component*>(lion) : tiger)->onTriggerEnter(*figure);
    EXPECT_FALSE(BalloonMainScriptFlags::gameFinished);
    // The failed level reloads by itself within this time, and exactly once.
    seconds(2.1f);
    EXPECT_EQ(loads, loadsBefore + 1);
    // The flags are static and outlive the scene, so they are reset before the next case enters
    // the new scene's start zone.
    class_state::resetAll();
    host.frames(1);
  }
}

TEST_F(ArenaTest, TwelveSafeCylindersSolveAndATrapStopsTheCount) {
  cylinders[0]->onTriggerEnter(*figure);
  cylinders[0]->onTriggerEnter(*figure);  // the same cylinder counts once
  cylinders[1]->onTriggerEnter(*ball);    // not the figure
  EXPECT_EQ(ActivateCylinderTrigger::checkInt, 1);
  // Ten more cylinders, 1 to 10, bring the count from 1 to 11, one short of solving. Cylinder 1
  // still counts, as the ball's entry did not use it up.
  for (int i = 1; i < 11; ++i) cylinders[static_cast<std::size_t>(i)]->onTriggerEnter(*figure);
  EXPECT_EQ(ActivateCylinderTrigger::checkInt, 11);
  EXPECT_FALSE(BalloonMainScriptFlags::gameFinished);
  cylinders[11]->onTriggerEnter(*figure);  // the twelfth, the traps untouched
  EXPECT_TRUE(BalloonMainScriptFlags::gameFinished);
  EXPECT_TRUE(check->activeSelf());
  EXPECT_FALSE(wrong->activeSelf());
}

TEST_F(ArenaTest, AfterATrapSafeCylindersShowTheFailureAndDoNotCount) {
  cylinders[0]->onTriggerEnter(*figure);
  cylinders[12]->onTriggerEnter(*figure);
  EXPECT_TRUE(ActivateCylinderTrigger::gameOver);
  EXPECT_TRUE(wrong->activeSelf());
  // Hidden by hand, so that finding it active again below proves a safe cylinder showed it and not
  // the trap.
  wrong->setActive(false);
  // Enters the eleven safe cylinders that are left. Without the trap they would bring the count to
  // twelve and solve the level; here it stays at the 1 from before the trap.
  for (int i = 1; i < 12; ++i) cylinders[static_cast<std::size_t>(i)]->onTriggerEnter(*figure);
  EXPECT_EQ(ActivateCylinderTrigger::checkInt, 1);
  EXPECT_TRUE(wrong->activeSelf());
  EXPECT_FALSE(BalloonMainScriptFlags::gameFinished);
  EXPECT_EQ(loads, 1) << "a trap does not reload the level by itself";
}
