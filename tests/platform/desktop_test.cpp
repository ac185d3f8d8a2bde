// Desktop host logic that needs no window: fitting the portrait screen into a window, mapping
// mouse and touch positions onto it, frame pacing, and the mouse and keys standing in for
// fingers and device motion.
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "platform/desktop/controls.h"
#include "platform/desktop/event_input.h"
#include "platform/desktop/host.h"
#include "platform/desktop/screen_fit.h"
#include "platform/input/input.h"

using namespace outwit;
using namespace outwit::desktop;

namespace {

// The shake tests compare this squared length with 5.0, which is a length of about 2.24.
float sqrLength(Vec3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

// ---------------------------------------------------------------------------------------------
// Letterbox

struct LetterboxCase {
  int w, h;
  // The default rectangle is the expected answer for a width or height of zero or less.
  PixelRect expected;
};

// At 1000 x 1000 the screen is 563 wide, which leaves 437 pixels for the bars: 218 on the left and
// 219 on the right. The odd pixel goes to the far side.
TEST(Letterbox, FitsThePortraitScreenWithBlackBars) {
  const LetterboxCase cases[] = {
      {540, 960, {0, 0, 540, 960}},       // the default window: no bars
      {1080, 1920, {0, 0, 1080, 1920}},   // twice the size: no bars
      {1920, 1080, {656, 0, 608, 1080}},  // landscape monitor: 607.5 rounds up, bars left and right
      {1000, 1000, {218, 0, 563, 1000}},  // square: 562.5 rounds up
      {540, 2000, {0, 520, 540, 960}},    // very tall: bars top and bottom
      {600, 960, {30, 0, 540, 960}},      // a little wide
      {540, 1000, {0, 20, 540, 960}},     // a little tall
      {0, 960, {}},                       // minimised
      {540, 0, {}},
      {-10, 20, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(letterbox(c.w, c.h), c.expected) << c.w << " x " << c.h;
  }
}

TEST(Letterbox, StaysInsideCentredAndNineBySixteenAtEverySize) {
  // The odd steps alternate odd and even sizes, so rounding in the bars and in the shorter side is
  // met many times.
  for (int w = 1; w <= 2000; w += 37) {
    for (int h = 1; h <= 2000; h += 41) {
      PixelRect r = letterbox(w, h);
      SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
      ASSERT_GE(r.x, 0);
      ASSERT_GE(r.y, 0);
      ASSERT_LE(r.x + r.w, w);
      ASSERT_LE(r.y + r.h, h);
      // Touches two opposite edges.
      ASSERT_TRUE(r.w == w || r.h == h);
      // Bars on opposite sides differ by at most one pixel.
      ASSERT_LE(std::abs((w - r.x - r.w) - r.x), 1);
      ASSERT_LE(std::abs((h - r.y - r.h) - r.y), 1);
      // The shape is 9:16 to within the rounding of the shorter-than-the-area side.
      if (r.h == h) {
        // A width within half a pixel of h * 9 / 16, multiplied by 16. At 1000 x 1000, 563 * 16 =
        // 9008 against 9000 differs by exactly the allowed 8.
        ASSERT_LE(std::abs(r.w * 16.0 - r.h * 9.0), 16.0 / 2);
      } else {
        // The same half pixel for the height, multiplied by 9, which allows 4.5.
        ASSERT_LE(std::abs(r.h * 9.0 - r.w * 16.0), 9.0 / 2);
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Window positions to logical screen positions

struct MappingCase {
  const char* what;
  // On a high-DPI display the drawable has more pixels than the window has units. Mouse positions
  // come in window units, while the letterbox is laid out in drawable pixels.
  int windowW, windowH, drawableW, drawableH;
  Vec2 window;
  Vec2 logical;
};

TEST(WindowToLogical, GoesThroughTheLetterboxWithYUp) {
  const MappingCase cases[] = {
      {"top left of the default window", 540, 960, 540, 960, {0, 0}, {0, 1920}},
      {"bottom right of the default window", 540, 960, 540, 960, {540, 960}, {1080, 0}},
      {"centre of the default window", 540, 960, 540, 960, {270, 480}, {540, 960}},
      {"quarter point", 540, 960, 540, 960, {135, 720}, {270, 480}},
      {"bottom left of a pillarboxed screen", 1000, 1000, 1000, 1000, {218, 1000}, {0, 0}},
      {"top right of a pillarboxed screen", 1000, 1000, 1000, 1000, {781, 0}, {1080, 1920}},
      {"top of a letterboxed screen", 540, 2000, 540, 2000, {270, 520}, {540, 1920}},
      {"high-DPI window, centre", 540, 960, 1080, 1920, {270, 480}, {540, 960}},
      {"high-DPI window, quarter point", 540, 960, 1080, 1920, {135, 240}, {270, 1440}},
      {"high-DPI wide window", 960, 540, 1920, 1080, {480, 270}, {540, 960}},
  };
  for (const auto& c : cases) {
    // In the high-DPI wide window, (480, 270) becomes drawable pixel (960, 540). The screen there
    // starts at x 656 and is 608 wide, so (960 - 656) / 608 is one half, which is logical x 540.
    Vec2 got = windowToLogical(c.window, c.windowW, c.windowH, c.drawableW, c.drawableH);
    EXPECT_NEAR(got.x, c.logical.x, 0.01f) << c.what;
    EXPECT_NEAR(got.y, c.logical.y, 0.01f) << c.what;
  }
}

TEST(WindowToLogical, BlackBarsAndEmptyWindowsAreOffTheScreen) {
  EXPECT_FALSE(onLogicalScreen(windowToLogical({100, 500}, 1000, 1000, 1000, 1000)));  // left bar
  EXPECT_FALSE(onLogicalScreen(windowToLogical({900, 500}, 1000, 1000, 1000, 1000)));  // right bar
  // The screen covers window y 520 to 1480 here, so 100 lies above it and 1900 below.
  EXPECT_FALSE(onLogicalScreen(windowToLogical({270, 100}, 540, 2000, 540, 2000)));    // top bar
  EXPECT_FALSE(onLogicalScreen(windowToLogical({270, 1900}, 540, 2000, 540, 2000)));   // bottom bar
  EXPECT_TRUE(onLogicalScreen(windowToLogical({500, 500}, 1000, 1000, 1000, 1000)));
  // An empty window has no screen to map onto, so the result must be a point that counts as off
  // it.
  EXPECT_FALSE(onLogicalScreen(windowToLogical({10, 10}, 0, 0, 0, 0)));
}

// The two axes are clamped separately: (-50, 2500) becomes (0, 1920), and a point already inside
// is left as it is.
TEST(WindowToLogical, ClampKeepsPointsOnTheScreenEdge) {
  EXPECT_EQ(clampToLogicalScreen({-50, 2500}), Vec2(0, 1920));
  EXPECT_EQ(clampToLogicalScreen({1200, -3}), Vec2(1080, 0));
  EXPECT_EQ(clampToLogicalScreen({300, 400}), Vec2(300, 400));
}

// ---------------------------------------------------------------------------------------------
// Window size and frame pacing

struct SizeCase {
  float scale;
  // Zero means the size is unknown. One unknown side is enough to skip the fitting, as the case
  // with 1000 x 0 shows.
  int usableW, usableH;
  WindowSize expected;
};

TEST(WindowSize, ScaleMultipliesTheHalfSizeWindowAndFitsTheDisplay) {
  const SizeCase cases[] = {
      {1, 0, 0, {540, 960}},        {2, 0, 0, {1080, 1920}},
      {1.5f, 0, 0, {810, 1440}},    {0.25f, 0, 0, {135, 240}},
      {0.1f, 0, 0, {90, 160}},      // never smaller than a sixth
      {0, 0, 0, {540, 960}},        // nonsense scales fall back to 1
      {-2, 0, 0, {540, 960}},       {NAN, 0, 0, {540, 960}},
      {2, 1920, 1050, {591, 1050}},  // too tall for the display: shrunk, shape kept
      {1, 1920, 1050, {540, 960}},   // fits: kept
      {3, 1000, 0, {1620, 2880}},    // display size unknown: kept
  };
  for (const auto& c : cases) {
    // Scale 2 asks for 1080 x 1920. With 1050 usable the height becomes 1050 and the width 1050 *
    // 9 / 16 = 590.6, rounded to 591.
    EXPECT_EQ(windowSizeFor(c.scale, c.usableW, c.usableH), c.expected) << "scale " << c.scale;
  }
}

// The usable area holds the window with its title bar and borders, not only its inside.
TEST(WindowSize, TheFrameFitsTheDisplayToo) {
  struct Case {
    const char* what;
    float scale;
    int usableW, usableH;
    WindowFrame frame;
    WindowSize expected;
  };
  // The first value is the top edge and the third the bottom, so this frame takes 31 from the
  // usable height and 2 from the width.
  const WindowFrame titleBar{30, 1, 1, 1};
  const Case cases[] = {
      {"a 1024-pixel screen: inside 993 tall", 2, 1280, 1024, titleBar, {559, 993}},
      {"the same without a frame", 2, 1280, 1024, {}, {576, 1024}},
      {"fits with its frame: kept", 1, 1280, 1024, titleBar, {540, 960}},
      {"the frame alone pushes it out", 1, 1280, 980, titleBar, {534, 949}},
      {"wide borders on a narrow area", 1, 560, 2000, {10, 20, 10, 20}, {520, 924}},
      {"a frame reported negative counts as none", 2, 1280, 1024, {-5, -5, -5, -5}, {576, 1024}},
      {"display size unknown: the frame changes nothing", 2, 0, 0, titleBar, {1080, 1920}},
  };
  // For the first case 1024 - 31 leaves 993 for the inside, and 993 * 9 / 16 = 558.6 gives a width
  // of 559. With the wide borders the width is the limit: 560 - 40 = 520, which gives 924 for the
  // height.
  for (const auto& c : cases) EXPECT_EQ(windowSizeFor(c.scale, c.usableW, c.usableH, c.frame), c.expected) << c.what;
}

TEST(WindowPlacement, CentredWithTheTitleBarInsideTheArea) {
  struct Case {
    const char* what;
    WindowSize size;
    PixelRect usable;
    WindowFrame frame;
    // The position of the window's inside, not of its frame. With a title bar of 30 at the top of
    // the area, y is therefore 30 and not 0.
    ScreenPoint expected;
  };
  const Case cases[] = {
      {"fills the height exactly: the title bar at the top", {559, 993}, {0, 0, 1280, 1024}, {30, 1, 1, 1}, {360, 30}},
      {"room to spare: centred with the frame", {540, 960}, {0, 0, 1280, 1024}, {30, 1, 1, 1}, {370, 46}},
      {"an area below a top panel", {540, 960}, {0, 28, 1920, 1052}, {30, 1, 1, 1}, {690, 88}},
      {"a second display to the right", {540, 960}, {1920, 0, 1280, 1024}, {}, {2290, 32}},
      {"taller than the area: the title bar stays in it", {1080, 1920}, {0, 0, 1280, 1024}, {30, 1, 1, 1}, {100, 30}},
  };
  // For 540 x 960 the framed size is 542 x 991. The spare 738 x 33 is halved to 369 and 16, and
  // adding the left border 1 and the title bar 30 gives (370, 46). When the window is too tall the
  // halved rest is negative, so y stays at the title bar's height.
  for (const auto& c : cases) EXPECT_EQ(windowPlacement(c.size, c.usable, c.frame), c.expected) << c.what;
}

TEST(FramePacing, FrameTimeIsClampedAgainstStalls) {
  EXPECT_FLOAT_EQ(clampFrameTime(1.0 / 60), 1.0f / 60);
  EXPECT_FLOAT_EQ(clampFrameTime(0.1), 0.1f);
  // A long stall is cut to kMaxFrameTime, so the game does not try to catch up 2.5 s in one frame.
  EXPECT_FLOAT_EQ(clampFrameTime(2.5), kMaxFrameTime);
  EXPECT_FLOAT_EQ(clampFrameTime(0), 0);
  EXPECT_FLOAT_EQ(clampFrameTime(-0.01), 0);
  // NaN fails every ordered comparison, so a plain minimum and maximum could let it through. It
  // must come out as 0.
  EXPECT_FLOAT_EQ(clampFrameTime(NAN), 0);
}

TEST(FramePacing, TargetRateCapsWithoutVSyncAndRefreshRateWithIt) {
  // The arguments are the target rate, whether vertical sync is on, and the display's refresh
  // rate. Without vertical sync the refresh rate plays no part.
  EXPECT_DOUBLE_EQ(minFrameSeconds(60, false, 144), 1.0 / 60);
  EXPECT_DOUBLE_EQ(minFrameSeconds(30, false, 60), 1.0 / 30);
  EXPECT_DOUBLE_EQ(minFrameSeconds(0, false, 60), 0);   // uncapped
  EXPECT_DOUBLE_EQ(minFrameSeconds(-1, false, 60), 0);  // uncapped
  // With vertical sync the target is ignored; the safety cap sits just above the refresh rate,
  // so a driver that does block is never waited on twice.
  EXPECT_DOUBLE_EQ(minFrameSeconds(30, true, 144), minFrameSeconds(60, true, 144));
  // Together with the next line this holds the cap between the frame times of 160 Hz and 144 Hz: a
  // little shorter than a real refresh, but still a limit if the driver does not block.
  EXPECT_LT(minFrameSeconds(60, true, 144), 1.0 / 144);
  EXPECT_GT(minFrameSeconds(60, true, 144), 1.0 / 160);
  EXPECT_DOUBLE_EQ(minFrameSeconds(60, true, 0), minFrameSeconds(60, true, 60));  // unknown rate: 60 Hz
}

// Pacing sleeps out what is left of the frame, again when a sleep ends early, and is done once
// within the slack of the deadline: the clock is read once per sleep, never polled in a loop.
TEST(FramePacing, WaitsForTheFrameBySleepingNotSpinning) {
  struct Case {
    const char* what;
    double start, deadline;
    double wakeShare;  // share of the asked time a sleep really lasts
    // When sleeps wake at half time, the 12.6 ms to wait halve on every pass, and nine sleeps
    // leave about 0.025 ms.
    int maxSleeps;
  } cases[] = {
      {"a sleep that keeps time", 0.004, 0.0166, 1.0, 1},
      {"a sleep that oversleeps a little", 0.004, 0.0166, 1.01, 1},
      {"a sleep that wakes at half time", 0.004, 0.0166, 0.5, 9},
      {"a frame already late", 0.02, 0.0166, 1.0, 0},
      {"a frame due within the slack", 0.0166 - kPaceSlack / 2, 0.0166, 1.0, 0},
  };
  for (const Case& c : cases) {
    // A pretend clock that moves only when the sleep function is called, so the test takes no real
    // time and can count how often the clock is read.
    double clock = c.start;
    int reads = 0;
    std::vector<double> asked;
    int sleeps = sleepUntil(
        c.deadline, [&] { return ++reads, clock; },
        [&](double s) {
          asked.push_back(s);
          clock += s * c.wakeShare;
        });
    EXPECT_EQ(sleeps, static_cast<int>(asked.size())) << c.what;
    EXPECT_LE(sleeps, c.maxSleeps) << c.what;
    // The extra read is the one that finds the deadline reached. A frame that is already late
    // needs that read alone.
    EXPECT_EQ(reads, sleeps + 1) << c.what << ": one look at the clock per sleep";
    // A remainder within the slack counts as done, so no sleep that short may be asked for.
    for (double s : asked) EXPECT_GT(s, kPaceSlack) << c.what;
    // The other cases ask for no sleep, so the list is empty and front() must not be touched.
    if (c.start < c.deadline - kPaceSlack) {
      EXPECT_GE(clock, c.deadline - kPaceSlack) << c.what << ": not woken before the frame is due";
      ASSERT_FALSE(asked.empty());
      EXPECT_DOUBLE_EQ(asked.front(), c.deadline - c.start) << c.what << ": the whole wait in one sleep";
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Keys standing in for device motion

TEST(MotionKeys, KeyNamesMapToMotions) {
  const std::pair<const char*, MotionKey> cases[] = {
      {"s", MotionKey::Shake},         {"u", MotionKey::UpsideDown},   {"l", MotionKey::LandscapeLeft},
      {"r", MotionKey::LandscapeRight}, {"p", MotionKey::Portrait},     {"f", MotionKey::FaceFlip},
      {"left", MotionKey::TiltLeft},   {"right", MotionKey::TiltRight}, {"up", MotionKey::TiltUp},
      {"down", MotionKey::TiltDown},   {"a", MotionKey::None},          {"space", MotionKey::None},
      {"S", MotionKey::None},          {"", MotionKey::None},           {"left-shift", MotionKey::None},
  };
  // Names must match whole and in lower case. "left-shift" is not the left arrow and "S" is not
  // the shake key.
  for (const auto& [name, key] : cases) EXPECT_EQ(motionKeyFor(name), key) << "'" << name << "'";
}

struct PoseCase {
  // Pressed in this order on a new simulator, so later keys act on the pose that earlier ones
  // left.
  std::vector<MotionKey> presses;
  DeviceOrientation orientation;
  Vec3 acceleration;
};

TEST(MotionSimulator, PoseKeysTurnThePhone) {
  using K = MotionKey;
  using O = DeviceOrientation;
  const PoseCase cases[] = {
      {{}, O::Portrait, {0, -1, 0}},
      {{K::UpsideDown}, O::PortraitUpsideDown, {0, 1, 0}},
      {{K::LandscapeLeft}, O::LandscapeLeft, {-1, 0, 0}},
      {{K::LandscapeRight}, O::LandscapeRight, {1, 0, 0}},
      {{K::UpsideDown, K::Portrait}, O::Portrait, {0, -1, 0}},
      {{K::FaceFlip}, O::FaceUp, {0, 0, -1}},
      {{K::FaceFlip, K::FaceFlip}, O::FaceDown, {0, 0, 1}},
      {{K::FaceFlip, K::FaceFlip, K::FaceFlip}, O::FaceUp, {0, 0, -1}},
      {{K::LandscapeRight, K::FaceFlip}, O::FaceUp, {0, 0, -1}},
      {{K::FaceFlip, K::LandscapeLeft}, O::LandscapeLeft, {-1, 0, 0}},
  };
  for (const auto& c : cases) {
    MotionSimulator m;
    // FaceFlip depends on the pose before it: from an upright or sideways phone it gives FaceUp,
    // and after that it swaps between FaceUp and FaceDown.
    for (K k : c.presses) m.press(k);
    m.frame(1.0f / 60);
    EXPECT_EQ(m.orientation(), c.orientation) << orientationName(c.orientation);
    EXPECT_EQ(m.acceleration(), c.acceleration) << orientationName(c.orientation);
  }
}

TEST(MotionSimulator, ShakeIsAHalfSecondBurstAlternatingEveryFrame) {
  MotionSimulator m;
  m.frame(1.0f / 60);
  m.press(MotionKey::Shake);
  std::vector<Vec3> burst;
  // burst.empty() lets the first frame in before shaking() is asked. The limit of 120 frames ends
  // the loop if the shake does not stop by itself.
  for (int i = 0; i < 120 && (burst.empty() || m.shaking()); ++i) {
    m.frame(1.0f / 60);
    burst.push_back(m.acceleration());
  }
  EXPECT_EQ(burst.size(), 30u);  // 0.5 s at 60 frames per second
  for (std::size_t i = 0; i < burst.size(); ++i) {
    EXPECT_GE(sqrLength(burst[i]), 5.0f) << "frame " << i;
    // A negative product means x changed sign between two frames, so the movement reverses every
    // frame instead of pushing one way.
    if (i > 0) {
      EXPECT_LT(burst[i].x * burst[i - 1].x, 0) << "frame " << i << " does not flip";
    }
  }
  // Once the burst is over, the reading must be plain gravity again and the pose the one from
  // before the shake.
  m.frame(1.0f / 60);
  EXPECT_EQ(m.acceleration(), Vec3(0, -1, 0));
  EXPECT_EQ(m.orientation(), DeviceOrientation::Portrait);
}

TEST(MotionSimulator, PressingShakeAgainRestartsTheBurst) {
  MotionSimulator m;
  m.press(MotionKey::Shake);
  for (int i = 0; i < 20; ++i) m.frame(1.0f / 60);
  // 20 of the 30 frames are used up by now. A restart gives a full 30 again, not the remaining 10
  // and not 10 + 30.
  m.press(MotionKey::Shake);
  int frames = 0;
  while (m.shaking() && frames < 120) {
    m.frame(1.0f / 60);
    ++frames;
  }
  EXPECT_EQ(frames, 30);
}

TEST(MotionSimulator, ShakeEndsEvenOnZeroLengthFrames) {
  MotionSimulator m;
  m.press(MotionKey::Shake);
  // Frames of length zero add no time, so the half second would not run out. The burst must end on
  // some other count within these 1000 calls.
  for (int i = 0; i < 1000 && m.shaking(); ++i) m.frame(0);
  EXPECT_FALSE(m.shaking());
}

// A shake must read as one in every pose and with any tilt held; holding the phone still,
// however it is turned and tilted, must never read as one.
TEST(MotionSimulator, OnlyAShakeCrossesTheShakeThreshold) {
  using K = MotionKey;
  const K poses[] = {K::Portrait, K::UpsideDown, K::LandscapeLeft, K::LandscapeRight, K::FaceFlip};
  for (K pose : poses) {
    // The bits of tilts pick which of the four arrows are held, so all 16 combinations are tried,
    // including opposite arrows together.
    for (int tilts = 0; tilts < 16; ++tilts) {
      MotionSimulator m;
      m.press(pose);
      if (tilts & 1) m.press(K::TiltLeft);
      if (tilts & 2) m.press(K::TiltRight);
      if (tilts & 4) m.press(K::TiltUp);
      if (tilts & 8) m.press(K::TiltDown);
      m.frame(1.0f / 60);
      SCOPED_TRACE("pose " + std::string(orientationName(m.orientation())) + ", tilts " + std::to_string(tilts));
      // Portrait with the left arrow reads (-0.5, -1, 0), a squared length of 1.25, well below the
      // 5 that a shake must reach.
      EXPECT_LT(sqrLength(m.acceleration()), 5.0f);
      m.press(K::Shake);
      // 30 frames at 60 per second are the whole burst. Each of them must cross the threshold,
      // even where the tilt works against the movement.
      for (int i = 0; i < 30; ++i) {
        m.frame(1.0f / 60);
        ASSERT_GE(sqrLength(m.acceleration()), 5.0f) << "frame " << i;
      }
    }
  }
}

TEST(MotionSimulator, ArrowsTiltWhileHeld) {
  MotionSimulator m;
  m.press(MotionKey::TiltLeft);
  m.frame(1.0f / 60);
  // An arrow adds half a unit on its axis to the pose's own reading. TiltUp below takes y from -1
  // to -0.5 in the same way.
  EXPECT_EQ(m.acceleration(), Vec3(-0.5f, -1, 0));
  m.press(MotionKey::TiltUp);
  m.frame(1.0f / 60);
  EXPECT_EQ(m.acceleration(), Vec3(-0.5f, -0.5f, 0));
  m.press(MotionKey::TiltRight);  // left and right cancel out
  m.frame(1.0f / 60);
  EXPECT_EQ(m.acceleration(), Vec3(0, -0.5f, 0));
  m.release(MotionKey::TiltUp);
  m.release(MotionKey::TiltLeft);
  m.frame(1.0f / 60);
  // The right arrow is still held from before, so x goes to +0.5 instead of back to 0.
  EXPECT_EQ(m.acceleration(), Vec3(0.5f, -1, 0));
  // Lets go of every held arrow at once, here the right one, without a release() for it.
  m.releaseTilts();
  m.frame(1.0f / 60);
  EXPECT_EQ(m.acceleration(), Vec3(0, -1, 0));
  // Releasing a pose key changes nothing: poses are single presses.
  m.press(MotionKey::UpsideDown);
  m.release(MotionKey::UpsideDown);
  m.frame(1.0f / 60);
  EXPECT_EQ(m.orientation(), DeviceOrientation::PortraitUpsideDown);
}

// ---------------------------------------------------------------------------------------------
// Key names and finger ids

TEST(KeyName, LowerCaseNamesWithDashes) {
  const std::pair<SDL_Keycode, const char*> cases[] = {
      {SDLK_a, "a"},          {SDLK_z, "z"},         {SDLK_5, "5"},           {SDLK_SPACE, "space"},
      {SDLK_RETURN, "return"}, {SDLK_ESCAPE, "escape"}, {SDLK_LEFT, "left"},   {SDLK_DOWN, "down"},
      {SDLK_F1, "f1"},        {SDLK_F12, "f12"},     {SDLK_LSHIFT, "left-shift"}, {SDLK_KP_1, "keypad-1"},
      {SDLK_BACKSPACE, "backspace"}, {SDLK_UNKNOWN, ""},
  };
  // The names are SDL's own in lower case with dashes for spaces: "Left Shift" becomes
  // "left-shift". A key without a name gives an empty string.
  for (const auto& [key, name] : cases) EXPECT_EQ(keyName(key), name);
}

TEST(FingerSlots, PreferredIdWhenFreeOtherwiseLowestFree) {
  FingerSlots s;
  // An owner is a device number and a finger number together. The mouse and the pinned finger
  // share device -1, apart from the touch devices, so they cannot be mistaken for a real touch.
  const FingerSlots::Owner mouse{-1, 0}, pin{-1, 1}, touchA{7, 100}, touchB{7, 101}, touchC{8, 100};
  EXPECT_EQ(s.claim(touchA), 0);
  EXPECT_EQ(s.claim(mouse, 0), 1);  // 0 is taken by the touch
  EXPECT_EQ(s.claim(pin, 1), 2);    // 1 is taken by the mouse
  EXPECT_EQ(s.claim(touchB), 3);
  EXPECT_EQ(s.claim(touchB), 3);  // claiming again keeps the id
  EXPECT_EQ(s.find(touchC), -1);  // same finger number on another device is another finger
  EXPECT_EQ(s.release(mouse), 1);
  // Releasing an owner that holds nothing gives -1 and leaves the other ids alone.
  EXPECT_EQ(s.release(mouse), -1);
  EXPECT_EQ(s.claim(touchC), 1);  // the lowest free id again
  EXPECT_EQ(s.release(touchA), 0);
  // The preferred id is granted again as soon as its holder has let go.
  EXPECT_EQ(s.claim(mouse, 0), 0);
}

// ---------------------------------------------------------------------------------------------
// SDL events to engine input

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  // Tells which mouse sent the event. SDL uses SDL_TOUCH_MOUSEID for mouse events that it makes up
  // from touches.
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  // A value other than 0 marks a repeat that comes from holding the key down, not a new press.
  e.key.repeat = repeat;
  return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1 with y down, unlike the pixel
// positions of the mouse events.
SDL_Event touch(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  // All test touches come from one device, so only the finger number tells them apart.
  e.tfinger.touchId = 3;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// A 540 x 960 window showing the whole screen at half size: window (x, y) is logical
// (2x + 1, 1920 - 2y - 1) for whole mouse coordinates (the middle of the pixel).
class DesktopInputTest : public ::testing::Test {
 protected:
  // Window and drawable have the same size here, so window units and pixels agree. Tests that need
  // bars set other metrics.
  DesktopInputTest() { desk.setWindowMetrics(540, 960, 540, 960); }

  // Feeds the events, then takes the frame's snapshot.
  const InputState& frame(std::initializer_list<SDL_Event> events = {}) {
    for (const auto& e : events) desk.handle(e);
    // desk goes first, so that its motion reading has reached the Input before input.beginFrame()
    // takes the snapshot.
    desk.beginFrame(1.0f / 60);
    input.beginFrame();
    // This is the Input's current state, so a test should finish its checks on one snapshot before
    // it calls frame() again.
    return input.state();
  }

  // Declared before desk, which is built with a reference to it: input is constructed first and
  // destroyed last.
  Input input;
  DesktopInput desk{input};
};

TEST_F(DesktopInputTest, LeftButtonIsFingerZeroWithTouchPhases) {
  const InputState& s1 = frame({mouseButton(SDL_MOUSEBUTTONDOWN, 270, 480)});
  ASSERT_EQ(s1.touches.size(), 1u);
  EXPECT_EQ(s1.touches[0].id, 0);
  EXPECT_EQ(s1.touches[0].phase, TouchPhase::Began);
  // Window (270, 480) gives x = 2 * 270 + 1 = 541 and y = 1920 - 960 - 1 = 959.
  EXPECT_EQ(s1.touches[0].position, Vec2(541, 959));
  EXPECT_TRUE(s1.pointerPressed);

  const InputState& s2 = frame({mouseMotion(300, 400)});
  ASSERT_EQ(s2.touches.size(), 1u);
  EXPECT_EQ(s2.touches[0].phase, TouchPhase::Moved);
  EXPECT_EQ(s2.touches[0].position, Vec2(601, 1119));
  // From (541, 959) to (601, 1119), in logical units with y up.
  EXPECT_EQ(s2.touches[0].delta, Vec2(60, 160));

  const InputState& s3 = frame();
  EXPECT_EQ(s3.touches[0].phase, TouchPhase::Stationary);

  const InputState& s4 = frame({mouseButton(SDL_MOUSEBUTTONUP, 300, 400)});
  ASSERT_EQ(s4.touches.size(), 1u);
  EXPECT_EQ(s4.touches[0].phase, TouchPhase::Ended);
  EXPECT_TRUE(s4.pointerReleased);
  // An ended touch is reported for one frame and then dropped.
  EXPECT_TRUE(frame().touches.empty());
}

TEST_F(DesktopInputTest, MotionWithoutAButtonOtherButtonsAndTouchMadeMiceAreNoFinger) {
  // SDL also sends a mouse event for a touch. If that one counted, a single finger on the glass
  // would show up twice.
  const InputState& s = frame({mouseMotion(100, 100), mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_RIGHT),
                               mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
  EXPECT_TRUE(s.touches.empty());
  EXPECT_FALSE(s.pointerHeld);
}

TEST_F(DesktopInputTest, PressOnTheBlackBarsIsIgnoredAndDragsStopAtTheEdge) {
  desk.setWindowMetrics(1000, 1000, 1000, 1000);  // screen at x 218..781
  EXPECT_TRUE(frame({mouseButton(SDL_MOUSEBUTTONDOWN, 100, 500)}).touches.empty());
  // The press began on a bar, so dragging onto the screen and letting go there must not start a
  // finger late.
  EXPECT_TRUE(frame({mouseMotion(500, 500), mouseButton(SDL_MOUSEBUTTONUP, 500, 500)}).touches.empty());

  frame({mouseButton(SDL_MOUSEBUTTONDOWN, 500, 500)});
  const InputState& s = frame({mouseMotion(990, -40)});
  ASSERT_EQ(s.touches.size(), 1u);
  // (990, -40) is right of and above the screen, so both axes are clamped and the finger waits in
  // the top right corner.
  EXPECT_EQ(s.touches[0].position, Vec2(1080, 1920));
}

TEST_F(DesktopInputTest, ShiftPinsFingerOneWhereTheMouseIs) {
  // Shift pins the finger at the last known mouse position: (100, 200) gives logical (201, 1519).
  frame({mouseMotion(100, 200), key(SDL_KEYDOWN, SDLK_LSHIFT)});
  const InputState& s = frame({mouseMotion(400, 800), mouseButton(SDL_MOUSEBUTTONDOWN, 400, 800)});
  ASSERT_EQ(s.touches.size(), 2u);
  EXPECT_EQ(s.touches[0].id, 0);
  EXPECT_EQ(s.touches[0].position, Vec2(801, 319));
  EXPECT_EQ(s.touches[1].id, 1);
  EXPECT_EQ(s.touches[1].position, Vec2(201, 1519));  // stays pinned while the mouse moves on
  EXPECT_EQ(s.touches[1].phase, TouchPhase::Stationary);
  // The pinned finger was down first, yet the mouse's finger 0 is the one that drives the pointer.
  EXPECT_EQ(s.pointerFinger, 0);

  // The other Shift key neither pins again nor lets go.
  const InputState& s2 = frame({key(SDL_KEYDOWN, SDLK_RSHIFT), key(SDL_KEYUP, SDLK_RSHIFT)});
  ASSERT_EQ(s2.touches.size(), 2u);
  EXPECT_NE(s2.touches[1].phase, TouchPhase::Ended);

  const InputState& s3 = frame({key(SDL_KEYUP, SDLK_LSHIFT)});
  ASSERT_EQ(s3.touches.size(), 2u);
  EXPECT_EQ(s3.touches[1].phase, TouchPhase::Ended);
  EXPECT_NE(s3.touches[0].phase, TouchPhase::Ended);
  // The key that lifts the pinned finger is passed on to the game as well.
  EXPECT_TRUE(s3.keysReleased.count("left-shift"));
}

TEST_F(DesktopInputTest, ShiftOverTheBlackBarsPinsNothing) {
  desk.setWindowMetrics(1000, 1000, 1000, 1000);
  EXPECT_TRUE(frame({mouseMotion(50, 500), key(SDL_KEYDOWN, SDLK_LSHIFT)}).touches.empty());
  // Moving onto the screen while Shift stays down does not pin late, and a later Shift works.
  EXPECT_TRUE(frame({mouseMotion(500, 500)}).touches.empty());
  // With Shift up, the failed pin is over, and the right Shift key can start a new one.
  frame({key(SDL_KEYUP, SDLK_LSHIFT)});
  const InputState& s = frame({key(SDL_KEYDOWN, SDLK_RSHIFT)});
  ASSERT_EQ(s.touches.size(), 1u);
  // The pinned finger asks for id 1 even when no other finger is down, which leaves 0 free for the
  // mouse.
  EXPECT_EQ(s.touches[0].id, 1);
}

TEST_F(DesktopInputTest, TouchScreenFingersTakeFreeIds) {
  const InputState& s = frame({touch(SDL_FINGERDOWN, 11, 0.5f, 0.5f), touch(SDL_FINGERDOWN, 12, 0.25f, 0.75f)});
  ASSERT_EQ(s.touches.size(), 2u);
  EXPECT_EQ(s.touches[0].id, 0);
  EXPECT_EQ(s.touches[0].position, Vec2(540, 960));
  EXPECT_EQ(s.touches[1].id, 1);
  // Finger 12 is at (0.25, 0.75) of the window: x is 0.25 * 1080 = 270 and y is (1 - 0.75) * 1920
  // = 480.
  EXPECT_EQ(s.touches[1].position, Vec2(270, 480));

  // The mouse prefers 0, which a touch holds: it gets the lowest free id.
  const InputState& s2 = frame({mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), touch(SDL_FINGERMOTION, 12, 0.5f, 0.25f)});
  ASSERT_EQ(s2.touches.size(), 3u);
  // Ids 0 and 1 belong to the two touches, so the mouse becomes finger 2.
  EXPECT_EQ(s2.touches[2].id, 2);
  EXPECT_EQ(s2.touches[1].position, Vec2(540, 1440));

  // Finger 11 held id 0. The id still shows as Ended in this frame, and the new touch takes it in
  // the next one.
  const InputState& s3 = frame({touch(SDL_FINGERUP, 11, 0.5f, 0.5f)});
  EXPECT_EQ(s3.touch(0)->phase, TouchPhase::Ended);
  const InputState& s4 = frame({touch(SDL_FINGERDOWN, 13, 0.9f, 0.9f)});
  ASSERT_NE(s4.touch(0), nullptr);
  EXPECT_EQ(s4.touch(0)->phase, TouchPhase::Began);  // the freed id is reused
}

TEST_F(DesktopInputTest, KeysReachTheGameByNameOncePerPress) {
  // The second space event is a repeat within the same frame and must not count as another press.
  const InputState& s = frame({key(SDL_KEYDOWN, SDLK_SPACE), key(SDL_KEYDOWN, SDLK_SPACE, KMOD_NONE, 1),
                               key(SDL_KEYDOWN, SDLK_a)});
  EXPECT_TRUE(s.keyPressed("space"));
  EXPECT_TRUE(s.keyPressed("a"));
  EXPECT_TRUE(s.keyHeld("space"));
  // A repeat in a later frame must not look like a new press either, but the key goes on being
  // held.
  const InputState& s2 = frame({key(SDL_KEYDOWN, SDLK_SPACE, KMOD_NONE, 1)});
  EXPECT_FALSE(s2.keyPressed("space"));
  EXPECT_TRUE(s2.keyHeld("space"));
  const InputState& s3 = frame({key(SDL_KEYUP, SDLK_SPACE)});
  EXPECT_TRUE(s3.keyReleased("space"));
  EXPECT_FALSE(s3.keyHeld("space"));
  EXPECT_TRUE(s3.keyHeld("a"));
}

TEST_F(DesktopInputTest, HostKeysAndWindowEventsAskTheHost) {
  struct Case {
    const char* what;
    SDL_Event event;
    HostAction action;
  };
  // Built by hand because none of the helpers above makes a quit event.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  const Case cases[] = {
      {"escape asks first", key(SDL_KEYDOWN, SDLK_ESCAPE), HostAction::AskQuit},
      {"f1", key(SDL_KEYDOWN, SDLK_F1), HostAction::ToggleControls},
      {"f11", key(SDL_KEYDOWN, SDLK_F11), HostAction::ToggleFullscreen},
      {"alt+return", key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT), HostAction::ToggleFullscreen},
      {"alt+keypad enter", key(SDL_KEYDOWN, SDLK_KP_ENTER, KMOD_RALT), HostAction::ToggleFullscreen},
      {"return", key(SDL_KEYDOWN, SDLK_RETURN), HostAction::None},
      {"f12", key(SDL_KEYDOWN, SDLK_F12), HostAction::Screenshot},
      {"held f11 repeating", key(SDL_KEYDOWN, SDLK_F11, KMOD_NONE, 1), HostAction::None},
      {"f11 released", key(SDL_KEYUP, SDLK_F11), HostAction::None},
      {"quit", quit, HostAction::Quit},
      {"window close", windowEvent(SDL_WINDOWEVENT_CLOSE), HostAction::Quit},
      {"window resized", windowEvent(SDL_WINDOWEVENT_RESIZED), HostAction::None},
  };
  // handle() only reports what the host should do. Repeats and releases give None, so holding F11
  // switches the screen mode once and not back and forth.
  for (const auto& c : cases) EXPECT_EQ(desk.handle(c.event), c.action) << c.what;
}

TEST_F(DesktopInputTest, MotionKeysDriveTheSensorsUnlessCtrlAltOrSuperIsHeld) {
  // The key goes down and up within one frame, and the pose stays, because a pose key acts on the
  // press alone.
  const InputState& s = frame({key(SDL_KEYDOWN, SDLK_u), key(SDL_KEYUP, SDLK_u)});
  EXPECT_EQ(s.orientation, DeviceOrientation::PortraitUpsideDown);
  EXPECT_EQ(s.acceleration, Vec3(0, 1, 0));
  EXPECT_TRUE(s.keyPressed("u"));  // the key itself reaches the game too

  const Uint16 blocking[] = {KMOD_LCTRL, KMOD_RALT, KMOD_LGUI};
  for (Uint16 mod : blocking) {
    // With such a modifier held, the press belongs to a shortcut, so the phone stays upside down
    // instead of turning to landscape.
    EXPECT_EQ(frame({key(SDL_KEYDOWN, SDLK_r, mod), key(SDL_KEYUP, SDLK_r, mod)}).orientation,
              DeviceOrientation::PortraitUpsideDown)
        << "modifier " << mod;
  }
  // Shift does not block motion keys, since it is also held to pin a finger.
  EXPECT_EQ(frame({key(SDL_KEYDOWN, SDLK_r, KMOD_LSHIFT)}).orientation, DeviceOrientation::LandscapeRight);

  const InputState& shaking = frame({key(SDL_KEYDOWN, SDLK_s)});
  EXPECT_GE(sqrLength(shaking.acceleration), 5.0f);
  // A shake changes the acceleration only; the pose set before it stays.
  EXPECT_EQ(shaking.orientation, DeviceOrientation::LandscapeRight);
}

TEST_F(DesktopInputTest, LosingFocusCancelsFingersAndReleasesKeysAndTilts) {
  // Puts down two fingers, the mouse and the one that Shift pins, and holds the left arrow, which
  // also tilts the phone.
  frame({mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), key(SDL_KEYDOWN, SDLK_LEFT), key(SDL_KEYDOWN, SDLK_LSHIFT)});
  EXPECT_EQ(input.state().acceleration, Vec3(-0.5f, -1, 0));
  const InputState& s = frame({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
  ASSERT_EQ(s.touches.size(), 2u);
  // Cancelled rather than Ended, so the game can tell a lost finger from one that was lifted on
  // purpose.
  for (const auto& t : s.touches) EXPECT_EQ(t.phase, TouchPhase::Cancelled) << "finger " << t.id;
  EXPECT_TRUE(s.keyReleased("left"));
  EXPECT_TRUE(s.keyReleased("left-shift"));
  EXPECT_EQ(s.acceleration, Vec3(0, -1, 0));
  // The button and keys coming up later change nothing.
  const InputState& s2 = frame({mouseButton(SDL_MOUSEBUTTONUP, 10, 10), key(SDL_KEYUP, SDLK_LEFT)});
  EXPECT_TRUE(s2.touches.empty());
  EXPECT_TRUE(s2.keysReleased.empty());
}

TEST_F(DesktopInputTest, SensorReadingIsOnlyPassedOnWhenItChanges) {
  // The first frame passes on the starting pose. Without it that reading would arrive later and
  // overwrite the values set below.
  frame();
  // Another source (a replay) sets the sensor; the idle keyboard leaves it alone.
  input.setAcceleration({0, 0, -1});
  input.setOrientation(DeviceOrientation::FaceUp);
  const InputState& s = frame();
  // The simulator's own reading has not changed since the first frame, so it is not sent again and
  // the other source's values stand.
  EXPECT_EQ(s.acceleration, Vec3(0, 0, -1));
  EXPECT_EQ(s.orientation, DeviceOrientation::FaceUp);
  // A motion key takes over again.
  const InputState& s2 = frame({key(SDL_KEYDOWN, SDLK_l)});
  EXPECT_EQ(s2.acceleration, Vec3(-1, 0, 0));
  EXPECT_EQ(s2.orientation, DeviceOrientation::LandscapeLeft);
}

// ---------------------------------------------------------------------------------------------
// The host's overlays take the pointer

TEST_F(DesktopInputTest, TheControlsPanelTakesThePointerButNotTheKeys) {
  frame({mouseButton(SDL_MOUSEBUTTONDOWN, 270, 480)});
  // Opening the panel cancels the finger that is down, so the game does not go on seeing a drag
  // that nobody can finish.
  desk.setControlsShown(true);
  const InputState& s = frame();
  ASSERT_EQ(s.touches.size(), 1u);
  EXPECT_EQ(s.touches[0].phase, TouchPhase::Cancelled) << "the finger held when it opened";

  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
  };
  // The cases run in order on one DesktopInput: the release in the third belongs to the press held
  // in the second.
  const Case cases[] = {
      {"a click", {mouseButton(SDL_MOUSEBUTTONDOWN, 270, 480), mouseButton(SDL_MOUSEBUTTONUP, 270, 480)}},
      {"a press held and dragged", {mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100), mouseMotion(300, 300)}},
      {"the button coming up", {mouseButton(SDL_MOUSEBUTTONUP, 300, 300)}},
      {"a touch", {touch(SDL_FINGERDOWN, 21, 0.5f, 0.5f), touch(SDL_FINGERMOTION, 21, 0.6f, 0.5f)}},
      {"Shift pinning finger 1", {mouseMotion(200, 200), key(SDL_KEYDOWN, SDLK_LSHIFT)}},
  };
  for (const auto& c : cases) {
    for (const auto& e : c.events) EXPECT_EQ(desk.handle(e), HostAction::None) << c.what;
    // The frame is taken after the events of each case, so a finger that slipped through would
    // show up here as a touch.
    EXPECT_TRUE(frame().touches.empty()) << c.what;
  }
  const InputState& k = frame({key(SDL_KEYDOWN, SDLK_SPACE)});
  EXPECT_TRUE(k.keyPressed("space")) << "keys still reach the game";
  EXPECT_EQ(desk.handle(key(SDL_KEYDOWN, SDLK_F1)), HostAction::ToggleControls);

  desk.setControlsShown(false);
  // Lets go of the Shift key and the touch left over from the cases, so the mouse is the only
  // finger in the next frame.
  frame({key(SDL_KEYUP, SDLK_LSHIFT), touch(SDL_FINGERUP, 21, 0.6f, 0.5f)});
  const InputState& after = frame({mouseButton(SDL_MOUSEBUTTONDOWN, 270, 480)});
  ASSERT_EQ(after.touches.size(), 1u);
  EXPECT_EQ(after.touches[0].phase, TouchPhase::Began) << "closed, the mouse is a finger again";
}

TEST_F(DesktopInputTest, TheQuitQuestionIsAnsweredByKeysOrAClickOutside) {
  // The box is at logical (150..930, 730..1190): window x 75..465, y 365..595.
  struct Case {
    const char* what;
    SDL_Event event;
    HostAction action;
  };
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  const Case cases[] = {
      {"enter", key(SDL_KEYDOWN, SDLK_RETURN), HostAction::Quit},
      {"keypad enter", key(SDL_KEYDOWN, SDLK_KP_ENTER), HostAction::Quit},
      {"y", key(SDL_KEYDOWN, SDLK_y), HostAction::Quit},
      {"escape", key(SDL_KEYDOWN, SDLK_ESCAPE), HostAction::KeepPlaying},
      {"n", key(SDL_KEYDOWN, SDLK_n), HostAction::KeepPlaying},
      {"another key", key(SDL_KEYDOWN, SDLK_a), HostAction::None},
      {"f1", key(SDL_KEYDOWN, SDLK_F1), HostAction::None},
      {"a held enter repeating", key(SDL_KEYDOWN, SDLK_RETURN, KMOD_NONE, 1), HostAction::None},
      {"a click in the box", mouseButton(SDL_MOUSEBUTTONDOWN, 270, 480), HostAction::None},
      {"a click above the box", mouseButton(SDL_MOUSEBUTTONDOWN, 270, 200), HostAction::KeepPlaying},
      {"a click beside the box", mouseButton(SDL_MOUSEBUTTONDOWN, 20, 480), HostAction::KeepPlaying},
      {"a right click outside", mouseButton(SDL_MOUSEBUTTONDOWN, 270, 200, SDL_BUTTON_RIGHT), HostAction::None},
      {"a touch outside", touch(SDL_FINGERDOWN, 31, 0.5f, 0.9f), HostAction::KeepPlaying},
      {"the window closed", windowEvent(SDL_WINDOWEVENT_CLOSE), HostAction::Quit},
      {"quit", quit, HostAction::Quit},
  };
  for (const auto& c : cases) {
    desk.setQuitAsked(true);
    // A touch at 0.9 of the window's height is at logical y 192, below the box's lower edge at
    // 730, and so counts as a click outside.
    EXPECT_EQ(desk.handle(c.event), c.action) << c.what;
    const InputState& s = frame();
    EXPECT_TRUE(s.touches.empty()) << c.what << ": nothing reaches the game";
    // The key that answers the question must not also be seen as a key press in the game.
    EXPECT_TRUE(s.keysPressed.empty()) << c.what << ": nothing reaches the game";
    // Puts things back for the next case: the question is closed, the button and the touch are up,
    // and one frame clears what they left.
    desk.setQuitAsked(false);
    desk.handle(mouseButton(SDL_MOUSEBUTTONUP, 270, 480));
    desk.handle(touch(SDL_FINGERUP, 31, 0.5f, 0.9f));
    frame();
  }
}

TEST_F(DesktopInputTest, AskingToQuitLetsGoOfFingersKeysAndTilts) {
  frame({mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), key(SDL_KEYDOWN, SDLK_LEFT), key(SDL_KEYDOWN, SDLK_a)});
  // Escape only asks. Nothing is let go until the host answers with setQuitAsked(true).
  EXPECT_EQ(desk.handle(key(SDL_KEYDOWN, SDLK_ESCAPE)), HostAction::AskQuit);
  desk.setQuitAsked(true);
  const InputState& s = frame();
  ASSERT_EQ(s.touches.size(), 1u);
  EXPECT_EQ(s.touches[0].phase, TouchPhase::Cancelled);
  EXPECT_TRUE(s.keyReleased("a"));
  EXPECT_TRUE(s.keyReleased("left"));
  // The left arrow's tilt is gone too, so the reading is plain portrait gravity again.
  EXPECT_EQ(s.acceleration, Vec3(0, -1, 0));
  // Motion keys do nothing while asked.
  EXPECT_EQ(frame({key(SDL_KEYDOWN, SDLK_u)}).orientation, DeviceOrientation::Portrait);
}

// ---------------------------------------------------------------------------------------------
// No display

TEST(DriverShowsWindows, InvisibleFallbackDriversCountOnlyWhenAskedFor) {
  struct Case {
    const char* driver;
    // The driver or comma-separated list of drivers that was asked for; empty when there was no
    // such wish.
    const char* requested;
    bool shows;
  };
  const Case cases[] = {
      {"x11", "", true},
      {"wayland", "", true},
      {"KMSDRM", "", true},
      {"x11", "offscreen", true},  // whatever SDL settled on with a display is fine
      {"offscreen", "", false},    // SDL's fallback when there is no display
      {"dummy", "", false},
      {"offscreen", "offscreen", true},  // asked for by name
      {"offscreen", "OFFSCREEN", true},
      {"dummy", "x11,dummy", true},
      {"dummy", "x11,offscreen", false},
      {"offscreen", "offscreen2", false},
      {"", "", false},
  };
  for (const auto& c : cases) {
    // Entries are compared whole and without regard to case. "x11,dummy" asks for dummy, while
    // "offscreen2" does not ask for offscreen.
    EXPECT_EQ(driverShowsWindows(c.driver, c.requested), c.shows) << c.driver << " / '" << c.requested << "'";
  }
}

// ---------------------------------------------------------------------------------------------
// Screenshot names

TEST(ScreenshotFileName, LocalTimeStampWithACounterForRepeats) {
  std::tm t{};
  // std::tm counts years from 1900 and months from 0, so the name must add 1900 and 1 again.
  t.tm_year = 2024 - 1900;
  t.tm_mon = 0;  // January
  t.tm_mday = 5;
  t.tm_hour = 9;
  t.tm_min = 7;
  t.tm_sec = 3;
  EXPECT_EQ(screenshotFileName(t), "outwit-20240105-090703.png");
  // A counter of 1 means the first picture of that second and gives the same name as no counter.
  // The suffix starts at 2.
  EXPECT_EQ(screenshotFileName(t, 1), "outwit-20240105-090703.png");
  EXPECT_EQ(screenshotFileName(t, 2), "outwit-20240105-090703-2.png");
  t.tm_mon = 11;
  t.tm_mday = 31;
  t.tm_hour = 23;
  t.tm_min = 59;
  t.tm_sec = 59;
  // Two-digit fields are printed in full and the counter is not padded, so the twelfth picture
  // ends in "-12".
  EXPECT_EQ(screenshotFileName(t, 12), "outwit-20241231-235959-12.png");
}

// ---------------------------------------------------------------------------------------------
// The controls documentation lists every control the F1 panel shows.

TEST(ControlsDoc, ListsEveryControl) {
  std::ifstream in(std::string(OUTWIT_SOURCE_DIR) + "/docs/controls.md");
  // ASSERT ends the test here if the file cannot be opened; otherwise every control would be
  // reported as missing.
  ASSERT_TRUE(in) << "docs/controls.md is missing";
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string doc = ss.str();
  for (const auto& c : controlsHelp()) {
    // Looks for the keys as a whole table cell with one space on each side, so a mention in
    // running text or inside a longer cell does not count. Extra rows in the document are not
    // noticed.
    EXPECT_NE(doc.find("| " + std::string(c.keys) + " |"), std::string::npos) << "not in docs/controls.md: " << c.keys;
  }
}

}  // namespace

// GL drivers that draw on the CPU are told from those on a graphics card by their names.
TEST(GlOnCpu, SoftwareDriversAreToldFromGraphicsCards) {
  const struct {
    const char* name;
    bool cpu;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Google SwiftShader", true},
      {"Apple Software Renderer", true},
      {"Software Rasterizer", true},
      {"GDI Generic", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
      {"", false},
  };
  // The radeonsi name contains "LLVM 15.0.6" just as the llvmpipe one does, so LLVM by itself must
  // not decide. An empty name counts as a graphics card.
  for (const auto& c : cases) EXPECT_EQ(desktop::glRunsOnCpu(c.name), c.cpu) << c.name;
}
