#pragma once
// How the portrait logical screen (1080 x 1920, origin bottom left, y up) sits in a desktop
// window of any size, and how fast the window's frame loop may run. Pure maths, no SDL calls,
// so it is tested without a display.
#include <functional>
#include <string_view>

#include "platform/core/math.h"

namespace outwit::desktop {

inline constexpr int kLogicalWidth = 1080;
inline constexpr int kLogicalHeight = 1920;
// The window at --scale 1: half the logical size.
inline constexpr int kBaseWindowWidth = 540;
inline constexpr int kBaseWindowHeight = 960;

// A rectangle in window or drawable pixels, origin top left, y down (SDL's convention).
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The largest 9:16 rectangle centred in a `width` x `height` area: black bars fill the rest
// (left and right on a wide window, top and bottom on a tall one). Empty for an empty area.
PixelRect letterbox(int width, int height);

// Maps a point of the area the letterbox `view` was computed for (pixels, origin top left,
// y down; pass pixel centres for integer positions) to logical screen coordinates (origin
// bottom left, y up). Points in the black bars map outside [0, 1080] x [0, 1920].
Vec2 areaToLogical(Vec2 point, const PixelRect& view);

// Maps a mouse or touch position in window coordinates to logical coordinates. The window's
// drawable may have more pixels than the window has coordinates (high-DPI displays): the
// letterbox is computed on the drawable and the position scaled into it first.
Vec2 windowToLogical(Vec2 windowPos, int windowW, int windowH, int drawableW, int drawableH);

// True when a logical position lies on the screen (edges included).
bool onLogicalScreen(Vec2 logical);

// Clamps a logical position to the screen rectangle.
Vec2 clampToLogicalScreen(Vec2 logical);

struct WindowSize {
  int w = 0, h = 0;
  friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// The window's frame drawn around its inside by the window manager (title bar, borders), in
// pixels, as SDL_GetWindowBordersSize reports it.
struct WindowFrame {
  int top = 0, left = 0, bottom = 0, right = 0;
  friend bool operator==(const WindowFrame&, const WindowFrame&) = default;
};

// The window size (its inside) for a --scale factor (540 x 960 times scale, rounded), shrunk
// keeping the 9:16 shape when it would not fit, with its frame around it, into the usable
// display area (when that area is known, i.e. both sides > 0). Never smaller than 90 x 160.
WindowSize windowSizeFor(float scale, int usableW = 0, int usableH = 0, WindowFrame frame = {});

// Where the inside of a window of `size` goes (its top-left corner, in screen coordinates) so
// that the window with its frame is centred in the usable area `usable` and, when it fits, lies
// wholly inside it: the title bar never above the area's top.
struct ScreenPoint {
  int x = 0, y = 0;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};
ScreenPoint windowPlacement(WindowSize size, const PixelRect& usable, WindowFrame frame = {});

// Frame pacing. The real frame time fed to the engine: the measured time, clamped to
// [0, kMaxFrameTime] so a stall (a dragged window, a breakpoint) does not fire a burst of
// physics steps.
inline constexpr float kMaxFrameTime = 0.1f;
float clampFrameTime(double measuredSeconds);

// The shortest time one frame may take, in seconds (0: no cap). With vertical sync the
// present call paces the loop and the target frame rate is ignored, but the loop is still
// capped a little above the display's refresh rate (5 %, so a working vertical sync never
// waits twice) in case the driver does not block; without it the
// loop sleeps to hold the target frame rate (a target <= 0 means as fast as possible).
// A refresh rate <= 0 (unknown) counts as 60 Hz.
double minFrameSeconds(int targetFrameRate, bool vsync, int refreshRateHz);

// Waits until `deadline` on the clock `now` (seconds) by sleeping for what is left, again when a
// sleep ends early, and never by polling the clock in a loop: within kPaceSlack of the deadline
// the frame is due. `sleep` sleeps for at least about the seconds it is given (the host passes
// the system's precise sleep). Returns how many times it slept.
inline constexpr double kPaceSlack = 50e-6;
int sleepUntil(double deadline, const std::function<double()>& now, const std::function<void(double)>& sleep);

// True when a GL driver of this name (GL_RENDERER) draws on the CPU (Mesa's llvmpipe and
// softpipe, SwiftShader, the GDI and Apple software rasterisers): there, SDL's software renderer
// with the painter's own fills costs several times less than going through GL.
bool glRunsOnCpu(std::string_view glRenderer);

}  // namespace outwit::desktop
