// What a replay sees of the game: visibility of interface and world objects, their screen points,
// texts and store values.
#include <gtest/gtest.h>

#include "app/game_world.h"
#include "platform/core/class_state.h"
#include "platform/headless/host.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "platform/store/store.h"
#include "shared/ui_kit.h"

using namespace outwit;

namespace {

// Builds a small scene by hand in a headless engine and asks app::GameWorld about it by object
// name: whether a thing is visible, where it is on screen, what text it carries and what the store
// holds. SetUp clears static state, attaches the store, creates the camera, canvas and world
// objects, then runs one frame before the first query. The tests change those live objects and ask
// again without another frame.
class GameWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    class_state::resetAll();
    engine.setStore(store.get());
    GameObject& cam = engine.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.setPosition({0, 0, -10});
    cam.add<Camera>();

    ui::UiNode canvas = ui::canvas(engine, "Canvas", 0);
    ui::UiNode panel = canvas.child("Panel").at({0.5f, 0.5f}, {400, 200}, {100, 50});
    panel.group();
    panel.panel(Color{1, 1, 1, 1});
    panel.child("PanelLabel").fill().label("Hello there", 40, Color{0, 0, 0, 1});
    // Centred 1080 to the right on a canvas 1080 wide, so its left edge lies at 540 + 1080 - 50 =
    // 1570, wholly off screen.
    canvas.child("Aside").at({0.5f, 0.5f}, {100, 100}, {1080, 0}).panel(Color{1, 1, 1, 1});
    canvas.child("Hidden").at({0.5f, 0.5f}, {100, 100}).inactive().panel(Color{1, 1, 1, 1});

    GameObject& cow = engine.createObject("Cow");
    cow.setPosition({1, 2, 0});
    cow.add<SpriteRenderer>("\xF0\x9F\x90\x84", 1);
    // Carries the same sprite as the cow but sits at z -20, behind the camera at z -10, so only
    // its place hides it.
    GameObject& behind = engine.createObject("Behind");
    behind.setPosition({0, 0, -20});
    behind.add<SpriteRenderer>("\xF0\x9F\x90\x84", 1);
    engine.createObject("Bare").setPosition({0, 0, 0});
    host.frames(1);
  }

  // Declared before the engine, which holds a raw pointer to it, so the store is destroyed after
  // the engine.
  std::unique_ptr<SqliteStore> store = SqliteStore::openInMemory();
  Engine engine;
  HeadlessHost host{engine};
  app::GameWorld world{engine, host};
};

}  // namespace

TEST_F(GameWorldTest, VisibilityOfInterfaceAndWorldObjects) {
  struct Case {
    const char* name;
    bool visible;
  };
  const Case cases[] = {{"Panel", true},   {"PanelLabel", true}, {"Aside", false}, {"Hidden", false},
                        {"Cow", true},     {"Behind", false},    {"Bare", false},  {"NoSuchThing", false}};
  for (const auto& c : cases) EXPECT_EQ(world.isVisible(c.name), c.visible) << c.name;

  auto panel = world.screenPointOf("Panel");
  ASSERT_TRUE(panel.has_value());
  EXPECT_FLOAT_EQ(panel->x, 540 + 100);
  EXPECT_FLOAT_EQ(panel->y, 960 + 50);
  auto cow = world.screenPointOf("Cow");
  ASSERT_TRUE(cow.has_value());
  // The camera's own projection supplies the expected point; the comparisons with 540 and 960 then
  // check separately that the cow lies right of and above the centre.
  const Vec3 expected = Camera::main(engine)->worldToScreen({1, 2, 0});
  EXPECT_NEAR(cow->x, expected.x, 1e-3);
  EXPECT_NEAR(cow->y, expected.y, 1e-3);
  EXPECT_GT(cow->x, 540);
  EXPECT_GT(cow->y, 960);

  engine.find("Panel")->get<CanvasGroup>()->alpha = 0;
  EXPECT_FALSE(world.isVisible("Panel"));
  EXPECT_FALSE(world.isVisible("PanelLabel")) << "faded with its group";
  engine.find("Cow")->get<SpriteRenderer>()->setEnabled(false);
  EXPECT_FALSE(world.isVisible("Cow"));
}

TEST_F(GameWorldTest, TextsAndStoreValues) {
  EXPECT_EQ(world.textOf("PanelLabel").value_or("-"), "Hello there");
  EXPECT_EQ(world.textOf("Panel").value_or("-"), "Hello there") << "the first text below it";
  EXPECT_FALSE(world.textOf("Cow").has_value());
  store->setInt("Level", 7);
  store->setString("Nickname", "Big Brain");
  store->setInt("Zero", 0);
  EXPECT_EQ(world.storeValue("Level"), "7");
  EXPECT_EQ(world.storeValue("Nickname"), "Big Brain");
  // A stored zero reads as "0" and a missing key as empty text, so the two stay distinct.
  EXPECT_EQ(world.storeValue("Zero"), "0");
  EXPECT_EQ(world.storeValue("Missing"), "");
  EXPECT_TRUE(world.setOrientation("upside-down"));
  EXPECT_FALSE(world.setOrientation("sideways"));
  EXPECT_TRUE(world.scriptNextAd("error"));
  EXPECT_FALSE(world.scriptNextAd("maybe"));
}
