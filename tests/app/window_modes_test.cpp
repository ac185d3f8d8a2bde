// Every mode in a real window of SDL's offscreen video driver (no display needed), played with
// the mouse: SDL mouse events at window pixels go through the desktop host's input, its
// letterbox and its frame loop to the mode's first move, as a player's first click would.
#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

#include "app/builds.h"
#include "app/game_world.h"
#include "app/start_overrides.h"
#include "platform/ads/ads.h"
#include "platform/core/class_state.h"
#include "platform/core/engine.h"
#include "platform/desktop/host.h"
#include "platform/desktop/screen_fit.h"
#include "platform/headless/host.h"
#include "platform/store/store.h"
#include "platform/offscreen_video.h"
#include "shared/game_config.h"
#include "shared/store_keys.h"

using namespace outwit;

namespace {

// One mode in its window, on a fresh in-memory save.
class WindowSession {
 public:
  explicit WindowSession(const std::string& mode) {
    class_state::resetAll();
    engine_.setStore(store_.get());
    // The calendar stays shut: written as --set writes it, after the start-up's first values.
    engine_.facility<app::StartOverrides>().set({{std::string(keys::kTimer), false, 0, "Standby"}});
    engine_.facility<GameConfig>().timeUrl = "http://127.0.0.1:9";  // nothing listens there
    engine_.facility<AdsService>().setFill(AdFill::None);
    engine_.setBuild(*app::makeBuild(mode));
    engine_.loadSceneNow(0);
    host_ = std::make_unique<DesktopHost>(engine_, DesktopOptions{.audio = false});
  }

  bool open() { return host_->open(); }
  std::string error() const { return host_->error(); }
  Engine& engine() { return engine_; }

  // Runs the window's frames (paced like a player's) until `name` is on the screen, for at most
  // `seconds`.
  bool waitFor(const std::string& name, float seconds = 4) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (world_.isVisible(name)) return true;
      if (!host_->step()) return false;
    }
    return world_.isVisible(name);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) host_->step();
  }
  bool visible(const std::string& name) { return world_.isVisible(name); }

  // The window pixel showing logical point `p` (1080 x 1920, origin bottom left), through the
  // host's letterbox; checked against the host's own mapping back.
  SDL_Point pixelOf(Vec2 p) {
    int w = 0, h = 0;
    SDL_GetWindowSize(host_->window(), &w, &h);
    const desktop::PixelRect view = desktop::letterbox(w, h);
    const SDL_Point px{view.x + static_cast<int>(p.x / 1080.0f * static_cast<float>(view.w)),
                       view.y + static_cast<int>((1 - p.y / 1920.0f) * static_cast<float>(view.h))};
    const Vec2 back = desktop::windowToLogical({static_cast<float>(px.x) + 0.5f, static_cast<float>(px.y) + 0.5f}, w, h, w, h);
    EXPECT_NEAR(back.x, p.x, 1080.0f / static_cast<float>(view.w) + 1);
    EXPECT_NEAR(back.y, p.y, 1920.0f / static_cast<float>(view.h) + 1);
    return px;
  }

  // A click on the middle of what `name` shows.
  void click(const std::string& name) {
    const auto p = world_.visiblePoint(name);
    ASSERT_TRUE(p.has_value()) << name << " is not on the screen";
    clickAt(*p);
  }
  void clickAt(Vec2 logical) {
    const SDL_Point px = pixelOf(logical);
    push(button(SDL_MOUSEBUTTONDOWN, px));
    frames(3);
    push(button(SDL_MOUSEBUTTONUP, px));
    frames(3);
  }
  // Presses at `from`, moves to `to` in a few steps, holds there for `hold` seconds, lets go.
  void drag(Vec2 from, Vec2 to, float hold) {
    const SDL_Point a = pixelOf(from);
    push(button(SDL_MOUSEBUTTONDOWN, a));
    frames(2);
    for (int i = 1; i <= 6; ++i) {
      const float t = static_cast<float>(i) / 6;
      SDL_Event e{};
      e.type = SDL_MOUSEMOTION;
      e.motion.state = SDL_BUTTON_LMASK;
      const SDL_Point b = pixelOf({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      e.motion.x = b.x;
      e.motion.y = b.y;
      push(e);
      frames(1);
    }
    frames(static_cast<int>(hold * 60));
    push(button(SDL_MOUSEBUTTONUP, pixelOf(to)));
    frames(2);
  }

 private:
  static SDL_Event button(Uint32 type, SDL_Point p) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = p.x;
    e.button.y = p.y;
    return e;
  }
  static void push(SDL_Event e) { SDL_PushEvent(&e); }

  std::unique_ptr<SqliteStore> store_ = SqliteStore::openInMemory();
  Engine engine_;
  // GameWorld finds and reads what is on the screen from `engine_`; its own frame runner (on a
  // spare engine) is never used here: the window's host runs the frames.
  Engine spare_;
  HeadlessHost spareHost_{spare_};
  app::GameWorld world_{engine_, spareHost_};
  std::unique_ptr<DesktopHost> host_;
};

class WindowModesTest : public ::testing::Test {
 protected:
  outwit::testing::OffscreenVideo video_;
};

}  // namespace

// A click on what each mode first asks for is answered by what the mode does next.
TEST_F(WindowModesTest, EachModesFirstMoveTakesAMouseClick) {
  struct Case {
    const char* mode;
    const char* target;  // what the player clicks
    const char* shows;   // what must come up after the click
  };
  const Case cases[] = {
      {"puzzle", "LevelsButton", "LevelButton1"},
      {"duel", "TapToPlay", "SearchingText"},
      {"riders", "FindRidersButton", "SlotFill1"},
      {"flower", "PlayButton", "Gust"},
      {"carrun", "PlayButton", "ProgressBar"},
      {"arcade", "StartGemLook", "RoundText"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    WindowSession s(c.mode);
    ASSERT_TRUE(s.open()) << s.error();
    ASSERT_TRUE(s.waitFor(c.target)) << c.target << " never came up";
    EXPECT_FALSE(s.visible(c.shows)) << "shown before the click";
    s.frames(60);
    s.click(c.target);
    EXPECT_TRUE(s.waitFor(c.shows, 3)) << c.shows << " did not follow a click on " << c.target;
  }
}

// The arena's figure walks where the joystick is dragged with the mouse.
TEST_F(WindowModesTest, TheArenaFigureFollowsAJoystickDraggedWithTheMouse) {
  WindowSession s("arena");
  ASSERT_TRUE(s.open()) << s.error();
  ASSERT_TRUE(s.waitFor("JoystickRing"));
  s.frames(60);
  GameObject* figure = s.engine().find("Figure");
  ASSERT_NE(figure, nullptr);
  const Vec3 before = figure->position();
  const Vec2 ring{540, 516};
  s.drag(ring, {540 + 105, 516}, 0.4f);
  const Vec3 after = figure->position();
  EXPECT_GT(after.x - before.x, 0.3f) << "dragged right, the figure walks right";
  EXPECT_NEAR(after.y, before.y, 0.15f);
}
