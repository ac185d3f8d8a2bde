// The toolkit sandbox plays by hand: each tab gives the finger to one tool, and the drag, the
// explosion, the wind and the blade all do their job there. With OUTWIT_SANDBOX_SCREENSHOT set to
// a path, the test also writes a screenshot of the sandbox in play there.
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include "platform/headless/offscreen.h"
#include "platform/render/renderers.h"
#include "platform/ui/widgets.h"
#include "sandbox/sandbox.h"
#include "shared/flags.h"
#include "toolkit/blade.h"
#include "toolkit/success_checks.h"
#include "toolkit/wind.h"
#include "toolkit_fixture.h"

using namespace outwit;

namespace {

class SandboxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    class_state::resetAll();
    engine.setStore(store.get());
    Build b;
    b.mode = "sandbox";
    b.scenes.push_back({"Sandbox", content::buildSandboxScene});
    engine.setBuild(b);
    engine.loadSceneNow(0);
    host.frame();
    cam = Camera::main(engine);
    ASSERT_NE(cam, nullptr);
  }
  void TearDown() override { class_state::resetAll(); }

  GameObject& named(const char* name) {
    GameObject* o = engine.findAnyByName(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  void tab(const char* name) {
    named(name).get<Button>()->press();
    host.frame();
  }
  Vec2 screenOf(Vec3 p) const {
    Vec3 s = cam->worldToScreen(p);
    return {s.x, s.y};
  }
  void down(Vec2 p) {
    engine.input().fingerDown(0, p);
    host.frame();
  }
  void move(Vec2 p) {
    engine.input().fingerMove(0, p);
    host.frame();
  }
  void up() {
    engine.input().fingerUp(0);
    host.frame();
  }
  // A straight stroke of `frames` frames.
  void stroke(Vec2 from, Vec2 to, int frames) {
    down(from);
    for (int i = 1; i <= frames; ++i) move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
  }

  std::unique_ptr<SqliteStore> store = SqliteStore::openInMemory();
  Engine engine;
  HeadlessHost host{engine};
  Camera* cam = nullptr;
};

TEST_F(SandboxTest, EachToolWorksByHand) {
  // Wind: a finger in the wind band blows the nearest leaf away.
  tab("WindTab");
  GameObject& leaf = named("Leaf2");
  host.frames(30);  // the leaves settle on their shelf
  Vec3 leafStart = leaf.position();
  down(screenOf(leafStart + Vec3(-0.4f, 0.1f, 0)));
  EXPECT_TRUE(named("Wind").activeSelf());
  for (int i = 0; i < 40; ++i) move(screenOf(leafStart + Vec3(-0.4f, 0.1f + (i % 2) * 0.02f, 0)));
  EXPECT_GT(glm::length(leaf.position() - leafStart), 0.3f) << "the wind moved the leaf";
  up();
  host.frame();
  EXPECT_FALSE(named("Wind").activeSelf());

  // Explosion: a tap on the firecracker gives the slow-motion beat and throws the crates.
  tab("ExplosionTab");
  GameObject& crate = named("Crate0");
  Vec3 crateStart = crate.position();
  Vec2 bomb = screenOf(named("Bomb").position());
  down(bomb);
  up();
  EXPECT_FLOAT_EQ(engine.timeScale(), 0.2f);
  host.frames(60);
  EXPECT_FLOAT_EQ(engine.timeScale(), 1.25f);
  EXPECT_GT(glm::length(crate.position() - crateStart), 0.3f) << "the blast moved the crate";

  // Drag: while the wind tab was chosen, the word did not move; now it carries and drops in.
  tab("DragTab");
  GameObject& word = named("Word");
  Vec3 basket = named("Basket").position();
  down(screenOf(word.position()));
  EXPECT_EQ(BalloonEndscreenFlags::failInt.get(), 1) << "every pick-up counts";
  stroke(screenOf(word.position()), screenOf(basket + Vec3(0, 1.0f, 0)), 12);
  EXPECT_FALSE(BalloonMainScriptFlags::gameFinished);
  up();
  for (int i = 0; i < 120 && !BalloonMainScriptFlags::gameFinished; ++i) host.frame();
  EXPECT_TRUE(BalloonMainScriptFlags::gameFinished) << "the word fell into the basket";
  EXPECT_TRUE(named("BasketCheck").activeSelf());
  EXPECT_NE(named("SandboxStatus").get<UIText>()->text.find("Solved"), std::string::npos);

  // Blade: a slow stroke over the fruit cuts nothing, a fast one cuts.
  tab("BladeTab");
  GameObject& fruit = named("Fruit1");
  Vec3 f = fruit.position();
  stroke(screenOf(f + Vec3(-0.9f, 0, 0)), screenOf(f + Vec3(0.9f, 0, 0)), 120);
  up();
  EXPECT_TRUE(fruit.get<SpriteRenderer>()->enabled()) << "a slow stroke does not cut";
  stroke(screenOf(f + Vec3(-1.2f, 0.1f, 0)), screenOf(f + Vec3(1.2f, -0.1f, 0)), 6);
  EXPECT_FALSE(fruit.get<SpriteRenderer>()->enabled()) << "a fast stroke cuts";

  if (const char* path = std::getenv("OUTWIT_SANDBOX_SCREENSHOT")) {
    host.frames(2);
    EXPECT_TRUE(saveScreenshot(engine, path));
  }
  up();
}

TEST_F(SandboxTest, ResetRebuildsTheSandboxWithFreshFlags) {
  BalloonMainScriptFlags::gameFinished = true;
  BalloonEndscreenFlags::failInt = 4;
  named("Word").setPosition({0, 0, 0});
  uint64_t loads = engine.sceneLoadCount();
  named("ResetButton").get<Button>()->press();
  host.frame();
  EXPECT_EQ(engine.sceneLoadCount(), loads + 1);
  EXPECT_FALSE(BalloonMainScriptFlags::gameFinished);
  EXPECT_EQ(BalloonEndscreenFlags::failInt.get(), 0);
  EXPECT_NE(named("Word").position(), Vec3(0, 0, 0));
  EXPECT_FLOAT_EQ(engine.timeScale(), 1.25f);
}

}  // namespace
