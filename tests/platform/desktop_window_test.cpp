// The desktop host in a real window of SDL's offscreen video driver, which needs no display:
// its overlays take the mouse, Escape asks before quitting, and the window fits the display.
#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "platform/core/engine.h"
#include "platform/desktop/host.h"
#include "platform/desktop/screen_fit.h"
#include "platform/ui/widgets.h"
#include "platform/offscreen_video.h"

using namespace outwit;

namespace {

using desktop::WindowFrame;
using desktop::WindowSize;

// Fields not set here, windowID among them, stay zero because the event is value-initialised.
SDL_Event mouseButton(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event key(SDL_Keycode sym) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  return e;
}

class OffscreenHostTest : public ::testing::Test {
 protected:
  // SDL copies the event into its queue, so the address of the by-value parameter need not outlive
  // the call. The tests then call step() to have the host handle it.
  static void push(SDL_Event e) { SDL_PushEvent(&e); }

  // As a fixture member it is built before the test body and destroyed after it, so it outlives
  // the engine and host declared there.
  outwit::testing::OffscreenVideo video_;
};

// A button filling the middle of the screen that counts its clicks.
struct ClickCounter {
  int clicks = 0;
  // The click handler captures this, so the counter must stay at the same address for as long as
  // the button can be clicked.
  explicit ClickCounter(Engine& e) {
    GameObject& c = e.createObject("Canvas");
    c.add<Canvas>();
    GameObject& b = e.createObject("Button", &c);
    b.add<RectTransform>().place({0.5f, 0.5f}, {800, 1200});
    b.add<UIImage>(Color{1, 1, 1, 1});
    b.add<Button>().onClick = [this] { ++clicks; };
  }
};

TEST_F(OffscreenHostTest, OverlaysTakeTheMouseAndEscapeAsksBeforeQuitting) {
  Engine engine;
  ClickCounter counter(engine);
  DesktopOptions options;
  options.audio = false;
  DesktopHost host(engine, options);
  ASSERT_TRUE(host.open()) << host.error();
  int w = 0, h = 0;
  SDL_GetWindowSize(host.window(), &w, &h);
  // Press and release go through separate steps at the window's centre, where the button lies, so
  // the count shows whether something above it took the click.
  auto click = [&] {
    push(mouseButton(SDL_MOUSEBUTTONDOWN, w / 2, h / 2));
    EXPECT_TRUE(host.step());
    push(mouseButton(SDL_MOUSEBUTTONUP, w / 2, h / 2));
    EXPECT_TRUE(host.step());
  };
  ASSERT_TRUE(host.step());
  click();
  EXPECT_EQ(counter.clicks, 1) << "the button takes a click";

  push(key(SDLK_F1));
  ASSERT_TRUE(host.step());
  ASSERT_TRUE(host.controlsShown());
  click();
  EXPECT_EQ(counter.clicks, 1) << "the controls panel takes the click";
  // The second F1 closes the panel, and the count going from 1 to 2 shows that clicks reach the
  // button again.
  push(key(SDLK_F1));
  ASSERT_TRUE(host.step());
  click();
  EXPECT_EQ(counter.clicks, 2);

  push(key(SDLK_ESCAPE));
  EXPECT_TRUE(host.step()) << "Escape asks first";
  EXPECT_TRUE(host.quitAsked());
  EXPECT_FALSE(host.quitRequested());
  click();
  EXPECT_EQ(counter.clicks, 2) << "a click in the question's box is the question's";
  EXPECT_TRUE(host.quitAsked());
  push(key(SDLK_n));
  EXPECT_TRUE(host.step());
  EXPECT_FALSE(host.quitAsked());

  push(key(SDLK_ESCAPE));
  EXPECT_TRUE(host.step());
  // Near the top-left corner, outside the question's box. Here press and release are both queued
  // before a single step.
  push(mouseButton(SDL_MOUSEBUTTONDOWN, 2, 2));
  push(mouseButton(SDL_MOUSEBUTTONUP, 2, 2));
  EXPECT_TRUE(host.step());
  EXPECT_FALSE(host.quitAsked()) << "a click outside keeps playing";
  EXPECT_EQ(counter.clicks, 2) << "and is no tap";

  push(key(SDLK_ESCAPE));
  EXPECT_TRUE(host.step());
  push(key(SDLK_y));
  EXPECT_FALSE(host.step()) << "Y quits";
  EXPECT_TRUE(host.quitRequested());
}

TEST_F(OffscreenHostTest, TheWindowCloseButtonQuitsAtOnce) {
  Engine engine;
  DesktopOptions options;
  options.audio = false;
  DesktopHost host(engine, options);
  ASSERT_TRUE(host.open()) << host.error();
  ASSERT_TRUE(host.step());
  // Unlike Escape, SDL_QUIT raises no question: the very next step returns false without a Y.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  EXPECT_FALSE(host.step());
}

// --scale 2 asks for 1080 x 1920; the offscreen display's usable area is smaller, so the window
// is shrunk to fit it, portrait shape kept.
TEST_F(OffscreenHostTest, TheWindowFitsTheUsableArea) {
  Engine engine;
  DesktopOptions options;
  options.audio = false;
  options.scale = 2;
  DesktopHost host(engine, options);
  ASSERT_TRUE(host.open()) << host.error();
  SDL_Rect usable{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(host.window()), &usable), 0);
  int w = 0, h = 0, x = 0, y = 0;
  SDL_GetWindowSize(host.window(), &w, &h);
  SDL_GetWindowPosition(host.window(), &x, &y);
  WindowFrame f;
  // SDL returns nonzero when it can't tell the border sizes; the frame is then reset so the checks
  // below count no borders.
  if (SDL_GetWindowBordersSize(host.window(), &f.top, &f.left, &f.bottom, &f.right) != 0) f = {};
  SCOPED_TRACE("usable " + std::to_string(usable.w) + " x " + std::to_string(usable.h) + ", window " +
               std::to_string(w) + " x " + std::to_string(h));
  // SDL's window size leaves out the borders, so they are added before comparing with the usable
  // area.
  EXPECT_LE(h + f.top + f.bottom, usable.h);
  EXPECT_LE(w + f.left + f.right, usable.w);
  EXPECT_GE(y - f.top, usable.y);
  // An exact 9:16 window gives w * 16 == h * 9. Being one pixel off in width shifts the difference
  // by 16, which allows for rounding: 393 x 700 gives 6288 against 6300, a difference of 12.
  EXPECT_LE(std::abs(w * 16 - h * 9), 16);
  EXPECT_EQ((WindowSize{w, h}), desktop::windowSizeFor(2, usable.w, usable.h, f));
}

}  // namespace
