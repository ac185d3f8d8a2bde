// Engine core: object lifecycle ordering, scene loads, destroy, sequences, time, transforms.
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/core/class_state.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/headless/host.h"

using namespace outwit;

namespace {

// The function-local static gives all Recorder components one shared log for the whole process.
// Entries stay from one test to the next until something clears them, so CoreTest::SetUp and the
// loop in OrderingRules both do.
std::vector<std::string>& events() {
  static std::vector<std::string> ev;
  return ev;
}

// Records every callback it receives as "name:callback".
struct Recorder : Component {
  std::string label;
  explicit Recorder(std::string l) : label(std::move(l)) {}
  void onCreate() override { events().push_back(label + ":create"); }
  void onEnable() override { events().push_back(label + ":enable"); }
  void onFirstActive() override { events().push_back(label + ":first"); }
  void onFrame() override {
    // Only the first frame is logged, so a case that runs several frames still has a single
    // ":frame" entry per label to compare against. onPhysicsStep does the same with its own flag.
    if (!framed) events().push_back(label + ":frame");
    framed = true;
  }
  void onPhysicsStep() override {
    if (!stepped) events().push_back(label + ":step");
    stepped = true;
  }
  void onDisable() override { events().push_back(label + ":disable"); }
  void onDestroy() override { events().push_back(label + ":destroy"); }
  bool framed = false, stepped = false;
};

// Returns the position of the first match, so an event logged twice is judged by its earliest
// entry. npos stands for an event that is absent.
std::size_t indexOf(const std::string& e) {
  auto& ev = events();
  for (std::size_t i = 0; i < ev.size(); ++i) {
    if (ev[i] == e) return i;
  }
  return std::string::npos;
}

bool has(const std::string& e) { return indexOf(e) != std::string::npos; }

// Both events must be present. Without the check on ib, a missing b would give npos, the largest
// size_t, and ia < ib would hold for an event that did not happen.
bool before(const std::string& a, const std::string& b) {
  auto ia = indexOf(a), ib = indexOf(b);
  return ia != std::string::npos && ib != std::string::npos && ia < ib;
}

// A class-wide flag written on creation and read on first activation by another component.
struct FlagSetter : Component {
  // The flag is a static member shared by all FlagSetter objects, so it outlives any one Engine.
  // class_state::resetAll() puts it back to false.
  static inline ClassFlag<bool> flag{false};
  void onCreate() override { flag = true; }
};
struct FlagReader : Component {
  bool seen = false;
  // Takes a copy at first activation, so seen tells whether a FlagSetter had been created by that
  // moment, not whether one was created later.
  void onFirstActive() override { seen = FlagSetter::flag; }
};

class CoreTest : public ::testing::Test {
 protected:
  // Clears what outlives a test: the event log, the class-wide flags and the engine log. The
  // engines themselves are locals of the tests and need no reset here.
  void SetUp() override {
    events().clear();
    class_state::resetAll();
    log::clear();
  }
};

// Two scenes: "A" with objects a1 (active), a2 (inactive child c2); "B" with b1, b2.
Build twoSceneBuild() {
  Build b;
  b.mode = "test";
  // The function builds the scene when it is loaded, and a scene's index is its position in this
  // vector: "A" is 0 and "B" is 1.
  b.scenes.push_back({"A", [](Engine& e) {
                        auto& a1 = e.createObject("a1");
                        a1.add<Recorder>("a1");
                        auto& child = e.createObject("c2", &a1);
                        child.add<Recorder>("c2");
                        // Switched off while the scene is still being built, so the load passes c2
                        // over when it runs the creation callbacks.
                        child.setActive(false);
                      }});
  b.scenes.push_back({"B", [](Engine& e) {
                        e.createObject("b1").add<Recorder>("b1");
                        e.createObject("b2").add<Recorder>("b2");
                      }});
  // A second name for scene "B", so that loading by name can be tested through an alias too.
  b.aliases["Second"] = 1;
  return b;
}

}  // namespace

TEST_F(CoreTest, OrderingRules) {
  struct Case {
    const char* name;
    // run drives the engine and may check states that exist only part way through; check then
    // judges the finished event log.
    std::function<void(Engine&, HeadlessHost&)> run;
    std::function<void()> check;
  };
  const std::vector<Case> cases = {
      {"every creation of a scene load comes before any first activation",
       [](Engine& e, HeadlessHost& h) {
         e.loadSceneNow(1);
         h.frame();
       },
       [] {
         EXPECT_TRUE(before("b1:create", "b2:create"));
         EXPECT_TRUE(before("b2:create", "b1:first"));
         EXPECT_TRUE(before("b1:first", "b2:first"));
         EXPECT_TRUE(before("b1:first", "b1:frame"));
       }},
      {"an inactive child is created at its first activation, not before",
       [](Engine& e, HeadlessHost& h) {
         e.loadSceneNow(0);
         // Three frames rather than one show that time alone does not create an inactive object's
         // components.
         h.frames(3);
         EXPECT_FALSE(has("c2:create"));
         // Activation runs create and enable before setActive returns, but the first-activation
         // callback waits for the next frame. That is why the checks stand on both sides of
         // h.frame().
         e.find("a1")->findChild("c2")->setActive(true);
         EXPECT_TRUE(has("c2:create"));
         EXPECT_TRUE(has("c2:enable"));
         EXPECT_FALSE(has("c2:first"));
         h.frame();
       },
       [] {
         EXPECT_TRUE(before("c2:create", "c2:first"));
         EXPECT_TRUE(before("c2:first", "c2:frame"));
       }},
      {"destroy is deferred to the end of the frame",
       [](Engine& e, HeadlessHost& h) {
         e.loadSceneNow(1);
         h.frame();
         e.destroy(e.find("b1"));
         // After destroy() returns, the object can still be found and its components have not been
         // told. Both change by the end of the next frame.
         EXPECT_NE(e.find("b1"), nullptr);
         EXPECT_FALSE(has("b1:destroy"));
         h.frame();
         EXPECT_EQ(e.find("b1"), nullptr);
       },
       [] { EXPECT_TRUE(before("b1:disable", "b1:destroy")); }},
      {"a scene load destroys the old scene before it creates the new one",
       [](Engine& e, HeadlessHost& h) {
         e.loadSceneNow(0);
         h.frame();
         // "Second" is the alias for index 1, so this asks for scene "B".
         e.loadScene("Second");
         EXPECT_TRUE(e.find("a1"));  // deferred to the end of the frame
         h.frame();
         EXPECT_EQ(e.find("a1"), nullptr);
         EXPECT_NE(e.find("b1"), nullptr);
       },
       [] {
         EXPECT_TRUE(before("a1:destroy", "b1:create"));
         EXPECT_FALSE(has("c2:destroy"));  // never created, so never destroyed
       }},
      {"an object kept across loads survives and is not created again",
       [](Engine& e, HeadlessHost& h) {
         e.loadSceneNow(0);
         // Set before the load is asked for, so a1 is already marked when the old scene is torn
         // down at the end of the frame.
         e.find("a1")->keepAcrossLoads();
         e.loadScene(1);
         h.frame();
         EXPECT_NE(e.find("a1"), nullptr);
         EXPECT_NE(e.find("b1"), nullptr);
       },
       [] {
         EXPECT_FALSE(has("a1:destroy"));
         // before() and has() look at the first entry only, so a second creation of a1 would go
         // unnoticed without counting.
         EXPECT_EQ(std::count(events().begin(), events().end(), "a1:create"), 1);
       }},
      {"unknown scene indices and names are logged and ignored",
       [](Engine& e, HeadlessHost& h) {
         e.loadSceneNow(0);
         // The build has indices 0 and 1. The frame below gives a wrongly accepted load the chance
         // to happen before sceneIndex() is checked.
         e.loadScene(7);
         e.loadScene("Nowhere");
         h.frame();
         EXPECT_EQ(e.sceneIndex(), 0);
         EXPECT_TRUE(log::contains("Scene index 7 is not in the build"));
         EXPECT_TRUE(log::contains("\"Nowhere\" is not in the build"));
       },
       [] {}},
      {"a flag set on creation by an instantiated template is seen by another component's first activation",
       [](Engine& e, HeadlessHost& h) {
         e.loadSceneNow(1);
         // The reader is added before the setter exists. It can see true only because its first
         // activation waits for the next frame, after the setter's onCreate has run.
         auto& reader = e.createObject("reader").add<FlagReader>();
         e.instantiate([](Engine& en) {
           auto& root = en.createObject("template");
           root.add<FlagSetter>();
           return &root;
         });
         EXPECT_TRUE(FlagSetter::flag);  // creation is synchronous
         h.frame();
         EXPECT_TRUE(reader.seen);
       },
       [] {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once for the whole test, not once per case, so the shared logs and flags are
    // cleared again here.
    events().clear();
    class_state::resetAll();
    log::clear();
    Engine e;
    e.setBuild(twoSceneBuild());
    HeadlessHost h(e);
    c.run(e, h);
    // Runs while the engine is still alive, so nothing logged during its teardown can mix with the
    // events being checked.
    c.check();
  }
}

TEST_F(CoreTest, InstantiateCreatesActiveObjectsInTemplateOrderBeforeReturning) {
  Engine e;
  e.instantiate([](Engine& en) {
    auto& root = en.createObject("root");
    root.add<Recorder>("root");
    auto& kid = en.createObject("kid", &root);
    kid.add<Recorder>("kid");
    auto& off = en.createObject("off", &root);
    off.add<Recorder>("off");
    // The object has a Recorder like the others, yet no "off" entry may appear in the list below,
    // because it is inactive when the template is finished.
    off.setActive(false);
    // Nothing is created while the template is still being built.
    EXPECT_TRUE(events().empty());
    return &root;
  });
  // The comparison is exact, so it also shows that root is created and enabled before kid is
  // created, and that no first activation runs without a frame.
  EXPECT_EQ(events(), (std::vector<std::string>{"root:create", "root:enable", "kid:create", "kid:enable"}));
}

TEST_F(CoreTest, ClassStateRegistryResetsFlags) {
  // Set directly, without creating a component, so the test depends on the registry alone.
  FlagSetter::flag = true;
  class_state::resetAll();
  EXPECT_FALSE(FlagSetter::flag);
}

// --------------------------------------------------------------- sequences and time

namespace {
struct Waiter : Component {
  // Read when the sequence starts at first activation, so a test may change it between add() and
  // the first frame.
  float waitFor = 1.0f;
  // Holds -1 until the wait ends, then the number of the frame in which it ended.
  int resumedAtFrame = -1;
  int steps = 0;
  bool finished = false;
  Sequence Wait() {
    co_await seconds(waitFor);
    resumedAtFrame = static_cast<int>(engine().time().frameCount);
    finished = true;
  }
  // The name is what stopSequence("Wait") uses to find this sequence.
  void onFirstActive() override { startSequence(Wait(), "Wait"); }
};

struct Chain : Component {
  std::vector<std::string> log;
  bool gate = false;
  Sequence Inner() {
    log.push_back("inner-start");
    co_await nextFrame();
    log.push_back("inner-end");
  }
  Sequence Outer() {
    log.push_back("outer-start");
    // Runs Inner at once up to its first wait. When Inner ends, Outer goes on in the same frame,
    // so "inner-end" and "after-inner" come from one frame.
    co_await Inner();
    log.push_back("after-inner");
    // The predicate captures this, so the component has to outlive the wait.
    co_await until([this] { return gate; });
    log.push_back("after-gate");
  }
};
}  // namespace

TEST_F(CoreTest, WaitOfOneSecondAtScale125ResumesAfter48Frames) {
  Engine e;
  e.setTimeScale(1.25f);
  HeadlessHost h(e);
  auto& w = e.createObject("w").add<Waiter>();
  h.frame();  // first activation starts the wait during frame 1
  ASSERT_EQ(w.resumedAtFrame, -1);
  // This brings the count to frame 47, which is 46 frames after the wait began. The three frames
  // below reach frame 50, enough for a wait of either 48 or 49 frames.
  h.frames(46);
  EXPECT_EQ(w.resumedAtFrame, -1) << "resumed too early";
  h.frames(3);
  ASSERT_TRUE(w.finished);
  // 1 s of game time at scale 1.25 is 0.8 s of real time: 48 frames (49 if float rounding falls short).
  int elapsed = w.resumedAtFrame - 1;
  EXPECT_TRUE(elapsed == 48 || elapsed == 49) << elapsed;
}

TEST_F(CoreTest, PhysicsStepsPerFrameFollowTheTimeScale) {
  struct Case {
    float scale;
    int frames;
    int expectedSteps;
  };
  // 60 frames of 1/60 s: scaled time / 0.02 s steps.
  for (Case c : {Case{1.0f, 60, 50}, Case{1.25f, 60, 62}, Case{0.1f, 60, 5}, Case{2.0f, 30, 50}}) {
    Engine e;
    e.setTimeScale(c.scale);
    HeadlessHost h(e);
    struct Counter : Component {
      int steps = 0;
      void onPhysicsStep() override { ++steps; }
    };
    auto& counter = e.createObject("c").add<Counter>();
    h.frames(c.frames);
    // At scale 1.25, 60 frames hold 1.25 s of scaled time, which is 62.5 steps of 0.02 s. The
    // count can fall on either side, hence the tolerance of one.
    EXPECT_NEAR(counter.steps, c.expectedSteps, 1) << "scale " << c.scale;
  }
}

TEST_F(CoreTest, NestedSequencesAndPredicates) {
  Engine e;
  HeadlessHost h(e);
  auto& c = e.createObject("c").add<Chain>();
  h.frame();
  // startSequence runs the sequence up to its first wait before returning, so both start entries
  // are there without another frame.
  c.startSequence(c.Outer(), "Outer");
  EXPECT_EQ(c.log, (std::vector<std::string>{"outer-start", "inner-start"}));
  h.frame();
  EXPECT_EQ(c.log.back(), "after-inner");
  // With the gate closed, further frames must not move the sequence past until().
  h.frames(3);
  EXPECT_EQ(c.log.back(), "after-inner");
  c.gate = true;
  h.frame();
  EXPECT_EQ(c.log.back(), "after-gate");
  // A finished sequence leaves the running count, and the nested Inner must not be left behind
  // either.
  EXPECT_EQ(e.runningSequenceCount(), 0u);
}

TEST_F(CoreTest, SequencesStopWithTheirObject) {
  struct Case {
    const char* name;
    // Gets the engine, the object and the component, so each case can stop the sequence from a
    // different level.
    std::function<void(Engine&, GameObject&, Waiter&)> stop;
  };
  const std::vector<Case> cases = {
      {"deactivated", [](Engine&, GameObject& o, Waiter&) { o.setActive(false); }},
      {"parent deactivated", [](Engine&, GameObject& o, Waiter&) { o.parent()->setActive(false); }},
      {"destroyed", [](Engine& e, GameObject& o, Waiter&) { e.destroy(&o); }},
      {"stopped by name", [](Engine&, GameObject&, Waiter& w) { w.stopSequence("Wait"); }},
      {"stopped all", [](Engine&, GameObject&, Waiter& w) { w.stopAllSequences(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    HeadlessHost h(e);
    auto& parent = e.createObject("p");
    auto& o = e.createObject("o", &parent);
    auto& w = o.add<Waiter>();
    // Half a second is 30 frames, so the 60 frames run after the stop would let a sequence that
    // was still alive finish.
    w.waitFor = 0.5f;
    h.frame();
    // The sequence must be running here, or the count of zero below would prove nothing.
    ASSERT_EQ(e.runningSequenceCount(), 1u);
    c.stop(e, o, w);
    h.frame();
    EXPECT_EQ(e.runningSequenceCount(), 0u);
    // In the "destroyed" case w refers to a component that is gone, so it is read only while its
    // object can still be found.
    if (e.find("o")) {
      h.frames(60);
      EXPECT_FALSE(w.finished);
    }
  }
}

TEST_F(CoreTest, TimedDestroyHappensAfterItsDelayInScaledTime) {
  Engine e;
  e.setTimeScale(2.0f);
  HeadlessHost h(e);
  auto& o = e.createObject("o");
  e.destroy(&o, 1.0f);  // 1 s game time = 0.5 s real = 30 frames
  // 29 frames at scale 2 are about 0.97 s of game time, and two more make about 1.03 s. Stopping a
  // frame short and a frame past the limit leaves room for float rounding.
  h.frames(29);
  EXPECT_NE(e.find("o"), nullptr);
  h.frames(2);
  EXPECT_EQ(e.find("o"), nullptr);
}

TEST_F(CoreTest, TimeScaleSurvivesSceneLoads) {
  Engine e;
  e.setBuild(twoSceneBuild());
  e.loadSceneNow(0);
  e.setTimeScale(1.25f);
  // Replaces scene "A" with "B". The scale belongs to the engine's clock and must not go back to
  // its default with the new scene.
  e.loadSceneNow(1);
  EXPECT_FLOAT_EQ(e.timeScale(), 1.25f);
}

// --------------------------------------------------------------- transforms

TEST_F(CoreTest, SetParentKeepsWorldPose) {
  Engine e;
  auto& parent = e.createObject("p");
  parent.setPosition({1, 2, 3});
  parent.setEuler({0, 90, 0});
  parent.setLocalScale({2, 2, 2});
  auto& child = e.createObject("c");
  child.setPosition({4, 5, 6});
  child.setEuler({10, 20, 30});
  Vec3 p = child.position();
  Quat r = child.rotation();
  child.setParent(&parent, true);
  EXPECT_NEAR(glm::distance(child.position(), p), 0.0f, 1e-4f);
  // q and -q are the same rotation, so the absolute dot product is compared with 1. Without abs, a
  // flipped sign would fail a correct result.
  EXPECT_NEAR(std::abs(glm::dot(child.rotation(), r)), 1.0f, 1e-5f);
  // The parent is scaled by 2, so the child's local scale has to become 0.5 for its world scale to
  // stay 1.
  EXPECT_NEAR(child.lossyScale().x, 1.0f, 1e-5f);
  // Detaching must undo the parent's rotation and scale as well, leaving the child where it stood
  // before it had a parent.
  child.setParent(nullptr, true);
  EXPECT_NEAR(glm::distance(child.position(), p), 0.0f, 1e-4f);
}

TEST_F(CoreTest, RotationConventionIsLeftHanded) {
  struct Case {
    Vec3 euler;
    Vec3 in;
    Vec3 out;
  };
  // +90 about y turns forward (+z) to the right (+x); +90 about x turns forward down; +90 about z
  // turns right (+x) to up (+y): clockwise seen from +z looking back, so anticlockwise for the
  // default camera at -z.
  const std::vector<Case> cases = {
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
      {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
  };
  for (const auto& c : cases) {
    Vec3 got = fromEuler(c.euler) * c.in;
    EXPECT_NEAR(glm::distance(got, c.out), 0.0f, 1e-5f) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
  }
}

TEST_F(CoreTest, EulerRoundTrip) {
  for (Vec3 d : {Vec3{10, 20, 30}, Vec3{0, 135, 0}, Vec3{350, 10, 200}, Vec3{45, 270, 90}}) {
    Quat q = fromEuler(d);
    // The rotations are compared rather than the angles, since different angles can describe one
    // rotation: 350 degrees and -10 degrees, for example.
    Quat q2 = fromEuler(toEuler(q));
    EXPECT_NEAR(std::abs(glm::dot(q, q2)), 1.0f, 1e-5f);
  }
}

TEST_F(CoreTest, TranslateAndRotateInSelfAndWorldSpace) {
  Engine e;
  auto& o = e.createObject("o");
  o.setEuler({0, 90, 0});
  o.translate({0, 0, 1}, Space::Self);  // forward is +x now
  EXPECT_NEAR(glm::distance(o.position(), Vec3(1, 0, 0)), 0.0f, 1e-5f);
  // World space ignores the object's quarter turn, so z grows by 1 and the position becomes (1, 0,
  // 1).
  o.translate({0, 0, 1}, Space::World);
  EXPECT_NEAR(glm::distance(o.position(), Vec3(1, 0, 1)), 0.0f, 1e-5f);
  // Undoes the 90 degrees set at the start, so forward points along +z again.
  o.rotate({0, -90, 0}, Space::World);
  EXPECT_NEAR(glm::distance(o.forward(), Vec3(0, 0, 1)), 0.0f, 1e-5f);
}

// --------------------------------------------------------------- random and helpers

TEST_F(CoreTest, RandomDrawsStayInRangeAndAreSeedable) {
  // Both generators start from one seed and must be asked for the same draws in the same order to
  // stay equal.
  Random a(42), b(42);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    int v = a.range(3, 7);
    EXPECT_EQ(v, b.range(3, 7));
    EXPECT_GE(v, 3);
    EXPECT_LT(v, 7);
    sawLow |= v == 3;
    // The upper bound of the integer range is exclusive, so the highest value that can appear for
    // range(3, 7) is 6.
    sawHigh |= v == 6;
    float f = a.range(-1.0f, 1.0f);
    // The result is not needed; the draw keeps b in step with a for the next integer comparison.
    b.range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  // An empty range gives its lower bound.
  EXPECT_EQ(a.range(5, 5), 5);
}

TEST_F(CoreTest, RoundHalfToEvenAndNoiseRange) {
  // Halves go to the even neighbour: 1.5 and 2.5 both give 2. Other values go to the nearest
  // integer, so -0.51 gives -1.
  const std::pair<float, int> rounds[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-2.5f, -2}, {3.49f, 3}, {-0.51f, -1}};
  for (auto [in, out] : rounds) EXPECT_EQ(roundHalfEven(in), out) << in;
  // The uneven steps sample many fractional positions on both sides of zero.
  for (float x = -5; x < 5; x += 0.37f) {
    for (float y = -5; y < 5; y += 0.41f) {
      float n = perlinNoise(x, y);
      EXPECT_GE(n, 0.0f);
      EXPECT_LE(n, 1.0f);
    }
  }
  // The same coordinates must give the same value again, while a distant point should differ,
  // which rules out a constant function.
  EXPECT_FLOAT_EQ(perlinNoise(1.3f, 2.7f), perlinNoise(1.3f, 2.7f));
  EXPECT_NE(perlinNoise(1.3f, 2.7f), perlinNoise(4.1f, 0.2f));
}

// --------------------------------------------------------------- input

TEST_F(CoreTest, TouchPhasesAcrossFrames) {
  Engine e;
  HeadlessHost h(e);
  Input& in = e.input();
  in.fingerDown(0, {100, 200});
  // The press and the release arrive before one frame, so they are spread over two: Began first,
  // then Ended, and the touch is gone in the third.
  in.fingerUp(0);  // a tap within one frame is still seen down for a frame
  h.frame();
  ASSERT_EQ(e.inputState().touches.size(), 1u);
  EXPECT_EQ(e.inputState().touches[0].phase, TouchPhase::Began);
  EXPECT_TRUE(e.inputState().pointerPressed);
  h.frame();
  EXPECT_EQ(e.inputState().touches[0].phase, TouchPhase::Ended);
  EXPECT_TRUE(e.inputState().pointerReleased);
  h.frame();
  EXPECT_TRUE(e.inputState().touches.empty());

  in.fingerDown(1, {10, 10});
  h.frame();
  in.fingerMove(1, {15, 30});
  h.frame();
  const Touch* t = e.inputState().touch(1);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->phase, TouchPhase::Moved);
  // From (10, 10) to (15, 30) the finger moved by (5, 20).
  EXPECT_EQ(t->delta, Vec2(5, 20));
  h.frame();
  EXPECT_EQ(e.inputState().touch(1)->phase, TouchPhase::Stationary);
  in.keyDown("space");
  h.frame();
  EXPECT_TRUE(e.inputState().keyPressed("space"));
  h.frame();
  // Pressed lasts for one frame, while held goes on for as long as no keyUp arrives.
  EXPECT_FALSE(e.inputState().keyPressed("space"));
  EXPECT_TRUE(e.inputState().keyHeld("space"));
}

// --------------------------------------------------------------- facilities

namespace {
struct LateFacility : Facility {
  explicit LateFacility(Engine&) {}
  int advances = 0;
  void advance(float) override { ++advances; }
};
// Creates another facility from inside its own hook, as the first collider enabled by an
// animation would create the physics facility.
struct SpawningFacility : Facility {
  explicit SpawningFacility(Engine& e) : engine(e) {}
  Engine& engine;
  // Runs every frame. Calls after the first get the LateFacility that already exists, which is why
  // its count can reach 2 in the test below.
  void advance(float) override { engine.facility<LateFacility>(); }
};
}  // namespace

TEST_F(CoreTest, AFacilityCreatedInsideAHookJoinsFromTheNextFrame) {
  Engine e;
  e.facility<SpawningFacility>();
  HeadlessHost h(e);
  h.frame();
  ASSERT_NE(e.findFacility<LateFacility>(), nullptr);
  // It was created during the frame's advance pass, so it must not be advanced in that same pass.
  EXPECT_EQ(e.findFacility<LateFacility>()->advances, 0);
  h.frames(2);
  EXPECT_EQ(e.findFacility<LateFacility>()->advances, 2);
}

// --------------------------------------------------------------- live registries

namespace {
struct Part : Component {};
struct Wheel : Part {};  // a Part too
struct Lamp : Component {};
// Switches itself off again as soon as it goes live.
struct Flicker : Part {
  // Changes the live state from inside the callback that reports it, so a registry has to cope
  // with a component leaving while it is joining.
  void onEnable() override { setEnabled(false); }
};
// Adds a Part to its object's parent when it goes live: a component that joins an older object.
struct Grafter : Component {
  void onEnable() override {
    // The limit of six components keeps the parent from growing without end when Grafters are
    // switched on again and again during the random walk.
    if (object().parent() && object().parent()->components().size() < 6) object().parent()->add<Part>();
  }
};

// What the registries must give: every live component of the type in findAll's order.
template <class T>
std::vector<T*> scanned(const Engine& e) {
  std::vector<T*> out;
  for (T* c : e.findAll<T>()) {
    if (c->isLive()) out.push_back(c);
  }
  return out;
}
}  // namespace

TEST_F(CoreTest, LiveRegistriesFollowEveryChangeInFindAllOrder) {
  Engine e;
  Build b;
  b.mode = "test";
  b.scenes.push_back({"Empty", nullptr});
  e.setBuild(b);
  // A fixed seed repeats the same walk on every run, so the step number in a failure message leads
  // back to the same change.
  Random rnd(20240611);
  std::vector<Ref<GameObject>> objects;
  std::vector<Ref<Component>> comps;
  // Entries are not removed when their objects are destroyed, so a pick may be null, and the
  // operations below check for that.
  auto pickObject = [&]() -> GameObject* {
    if (objects.empty()) return nullptr;
    return objects[static_cast<std::size_t>(rnd.range(0, static_cast<int>(objects.size())))].get();
  };
  e.liveComponents<Part>();  // one registry from the start, the others begin part way
  for (int step = 0; step < 3000; ++step) {
    // Gives 0 to 11. Creating objects and adding components have two numbers each, so they come up
    // twice as often as the other operations.
    int op = rnd.range(0, 12);
    GameObject* o = pickObject();
    switch (op) {
      case 0:
      case 1: {
        GameObject* parent = rnd.range(0, 3) == 0 ? o : nullptr;
        objects.emplace_back(&e.createObject("o" + std::to_string(step), parent));
        break;
      }
      case 2:
      case 3:
        if (o) {
          int kind = rnd.range(0, 5);
          Component* c = kind == 0   ? static_cast<Component*>(&o->add<Part>())
                         : kind == 1 ? static_cast<Component*>(&o->add<Wheel>())
                         : kind == 2 ? static_cast<Component*>(&o->add<Lamp>())
                         : kind == 3 ? static_cast<Component*>(&o->add<Flicker>())
                                     : static_cast<Component*>(&o->add<Grafter>());
          comps.emplace_back(c);
        }
        break;
      case 4:
        if (o) o->setActive(!o->activeSelf());
        break;
      case 5:
        if (!comps.empty()) {
          Component* c = comps[static_cast<std::size_t>(rnd.range(0, static_cast<int>(comps.size())))].get();
          if (c) c->setEnabled(!c->enabled());
        }
        break;
      case 6:
        // The new parent is null half the time; otherwise it is a random pick, which may be null,
        // the object itself or one of its own descendants.
        if (o) o->setParent(rnd.range(0, 2) == 0 ? nullptr : pickObject());
        break;
      case 7:
        if (o) e.destroy(o);
        break;
      case 8:
        if (!comps.empty()) {
          if (Component* c = comps[static_cast<std::size_t>(rnd.range(0, static_cast<int>(comps.size())))].get()) {
            e.destroy(c);
          }
        }
        break;
      case 9:
        // The Grafter on the child goes live with the batch and adds a Part to the root, so
        // components join while the template is being activated.
        e.instantiate([&](Engine& en) {
          GameObject& root = en.createObject("batch");
          root.add<Wheel>();
          en.createObject("batchChild", &root).add<Grafter>();
          objects.emplace_back(&root);
          return &root;
        });
        break;
      case 10:
        e.runFrame(1.0f / 60);
        break;
      default:
        // One in 40 of one in 12 steps, so about six scene loads in 3000 steps: enough to test
        // them without emptying the world too often.
        if (rnd.range(0, 40) == 0) e.loadSceneNow(0);
        break;
    }
    // Started part way, so the new registry has to pick up the Lamps that are already live. Wheel
    // does the same later.
    if (step == 700) e.liveComponents<Lamp>();
    if (step == 1500) e.liveComponents<Wheel>();
    // Compares order as well as content, and ASSERT stops at the first step where the two differ.
    ASSERT_EQ(e.liveComponents<Part>(), scanned<Part>(e)) << "step " << step;
    // Asking for the Lamp registry before this step would start it early and defeat the late start
    // above.
    if (step > 700) {
      ASSERT_EQ(e.liveComponents<Lamp>(), scanned<Lamp>(e)) << "step " << step;
    }
    if (step > 1500) {
      ASSERT_EQ(e.liveComponents<Wheel>(), scanned<Wheel>(e)) << "step " << step;
    }
  }
  // One registry for each type asked for: Part, Lamp and Wheel.
  EXPECT_EQ(e.liveRegistryCount(), 3u);
  EXPECT_FALSE(scanned<Part>(e).empty()) << "the walk should end with something live to compare";
}

namespace {

// Adds up the primary touch's delta in every physics step, as a swipe script does.
class StepSwipe : public Component {
 public:
  Vec2 travelled{0, 0};
  int movedSteps = 0;
  void onPhysicsStep() override {
    const InputState& in = engine().inputState();
    // A step may run with no finger down, and front() must not be called on an empty list.
    if (in.touches.empty()) return;
    travelled += in.touches.front().delta;
    if (in.touches.front().phase == TouchPhase::Moved) ++movedSteps;
  }
};

}  // namespace

// A swipe read in the physics steps moves as far as the finger did, whether a frame runs no step,
// one or several; read in the frame, the delta stays the frame's.
TEST(InputInSteps, ASwipeReadInThePhysicsStepsAddsUpToTheFingersTravel) {
  struct Case {
    float frameSeconds, timeScale;
  };
  // 144 Hz runs steps in some frames only, 30 Hz two a frame, 60 Hz at the puzzle game's
  // speed now and then two.
  const Case cases[] = {{1.0f / 144, 1}, {1.0f / 60, 1}, {1.0f / 60, 1.25f}, {1.0f / 30, 1}, {1.0f / 24, 1.25f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frameSeconds);
    Engine e;
    e.setTimeScale(c.timeScale);
    auto& swipe = e.createObject("Swipe").add<StepSwipe>();
    e.runFrame(c.frameSeconds);
    e.input().fingerDown(0, {500, 900});
    e.runFrame(c.frameSeconds);
    Vec2 frameSum{0, 0};
    for (int i = 1; i <= 50; ++i) {
      // The finger moves 7 to the left and 3 up in each frame, so after 50 frames it has travelled
      // (-350, 150).
      e.input().fingerMove(0, {500 - 7.0f * static_cast<float>(i), 900 + 3.0f * static_cast<float>(i)});
      e.runFrame(c.frameSeconds);
      // Read after runFrame, outside the physics steps, so this is the delta of the whole frame.
      frameSum += e.inputState().touches.front().delta;
    }
    // The finger rests: the steps still owe what the last frames without a step left.
    for (int i = 0; i < 10; ++i) e.runFrame(c.frameSeconds);
    // The ten resting frames hold at least 10/144 s, about 0.069 s, which is room for three steps
    // of 0.02 s to hand over the movement still owed.
    EXPECT_NEAR(swipe.travelled.x, -350, 1e-3f);
    EXPECT_NEAR(swipe.travelled.y, 150, 1e-3f);
    EXPECT_NEAR(frameSum.x, -350, 1e-3f) << "the frame's own deltas are untouched";
    EXPECT_GT(swipe.movedSteps, 0);
  }
}
