/*
 * Pure arithmetic behind the desktop window: where the 9:16 picture sits, which logical point a
 * pointer position means, how large the window may be and how long a frame may take. Drawing area,
 * pointer mapping and window size all go through letterbox, so the three agree on shape and
 * rounding. Nothing is kept between calls, and an empty area gives an empty rectangle or the
 * off-screen point (-1, -1) instead of a division by zero.
 */
#include "platform/desktop/screen_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace outwit::desktop {

PixelRect letterbox(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  const int64_t w = width, h = height;
  PixelRect r;
  if (w * kLogicalHeight > h * kLogicalWidth) {
    // Wider than 9:16: full height, bars left and right. Rounded to the nearest pixel; the
    // result never exceeds the width because the area is strictly wider.
    r.h = height;
    // Adding half the divisor before dividing rounds to nearest: 1920 x 1080 gives 2334720 / 3840
    // = 608 wide, with x = 656.
    r.w = static_cast<int>((2 * h * kLogicalWidth + kLogicalHeight) / (2 * kLogicalHeight));
    r.x = (width - r.w) / 2;
  } else {
    r.w = width;
    r.h = static_cast<int>((2 * w * kLogicalHeight + kLogicalWidth) / (2 * kLogicalWidth));
    r.y = (height - r.h) / 2;
  }
  return r;
}

Vec2 areaToLogical(Vec2 point, const PixelRect& view) {
  // onLogicalScreen rejects this point, but clampToLogicalScreen would turn it into the corner (0,
  // 0), so test before clamping.
  if (view.w <= 0 || view.h <= 0) return {-1, -1};
  float x = (point.x - static_cast<float>(view.x)) * kLogicalWidth / static_cast<float>(view.w);
  // Measured up from the view's bottom edge, which flips y: the bottom edge maps to 0 and the top
  // edge to 1920.
  float y = (static_cast<float>(view.y + view.h) - point.y) * kLogicalHeight / static_cast<float>(view.h);
  return {x, y};
}

Vec2 windowToLogical(Vec2 windowPos, int windowW, int windowH, int drawableW, int drawableH) {
  if (windowW <= 0 || windowH <= 0 || drawableW <= 0 || drawableH <= 0) return {-1, -1};
  Vec2 p{windowPos.x * static_cast<float>(drawableW) / static_cast<float>(windowW),
         windowPos.y * static_cast<float>(drawableH) / static_cast<float>(windowH)};
  return areaToLogical(p, letterbox(drawableW, drawableH));
}

bool onLogicalScreen(Vec2 p) {
  return p.x >= 0 && p.x <= kLogicalWidth && p.y >= 0 && p.y <= kLogicalHeight;
}

Vec2 clampToLogicalScreen(Vec2 p) {
  return {std::clamp(p.x, 0.0f, static_cast<float>(kLogicalWidth)),
          std::clamp(p.y, 0.0f, static_cast<float>(kLogicalHeight))};
}

WindowSize windowSizeFor(float scale, int usableW, int usableH, WindowFrame frame) {
  // The negated test also catches NaN, which lround could not turn into a usable size.
  if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
  constexpr int kMinW = kBaseWindowWidth / 6, kMinH = kBaseWindowHeight / 6;
  WindowSize s{static_cast<int>(std::lround(kBaseWindowWidth * static_cast<double>(scale))),
               static_cast<int>(std::lround(kBaseWindowHeight * static_cast<double>(scale)))};
  if (usableW > 0 && usableH > 0) {
    // What is left for the inside once the frame is drawn around it.
    const int insideW = usableW - std::max(frame.left, 0) - std::max(frame.right, 0);
    const int insideH = usableH - std::max(frame.top, 0) - std::max(frame.bottom, 0);
    // One side too large is enough to refit both. With 1366 x 728 usable and a 28 pixel title bar,
    // 540 x 960 becomes 394 x 700.
    if (s.w > insideW || s.h > insideH) {
      PixelRect fit = letterbox(insideW, insideH);
      s = {fit.w, fit.h};
    }
  }
  // Comes last so that the minimum wins over the display, also when the frame leaves no room and
  // letterbox returns 0 x 0.
  if (s.w < kMinW || s.h < kMinH) s = {kMinW, kMinH};
  return s;
}

ScreenPoint windowPlacement(WindowSize size, const PixelRect& usable, WindowFrame frame) {
  const int outerW = size.w + frame.left + frame.right;
  const int outerH = size.h + frame.top + frame.bottom;
  // Centred; a window larger than the area keeps its top-left corner (the title bar) in it.
  const int outerX = usable.x + std::max(0, (usable.w - outerW) / 2);
  const int outerY = usable.y + std::max(0, (usable.h - outerH) / 2);
  return {outerX + frame.left, outerY + frame.top};
}

float clampFrameTime(double measuredSeconds) {
  if (!(measuredSeconds > 0)) return 0;
  return static_cast<float>(std::min(measuredSeconds, static_cast<double>(kMaxFrameTime)));
}

double minFrameSeconds(int targetFrameRate, bool vsync, int refreshRateHz) {
  // At 60 Hz this is 1/63 s, about 15.9 ms, just under the 16.7 ms of one refresh.
  if (vsync) return 1.0 / (1.05 * (refreshRateHz > 0 ? refreshRateHz : 60));
  return targetFrameRate > 0 ? 1.0 / targetFrameRate : 0.0;
}

int sleepUntil(double deadline, const std::function<double()>& now, const std::function<void(double)>& sleep) {
  int sleeps = 0;
  // The clock is read again after each sleep, so an early wake-up sleeps only for the rest; a
  // deadline already past returns 0.
  for (double left = deadline - now(); left > kPaceSlack; left = deadline - now()) {
    sleep(left);
    ++sleeps;
  }
  return sleeps;
}

bool glRunsOnCpu(std::string_view glRenderer) {
  // Searched as a case-sensitive substring, since drivers add details to the name, as in "llvmpipe
  // (LLVM 15.0.6, 256 bits)".
  for (std::string_view cpu : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer", "Software Renderer", "GDI Generic"}) {
    if (glRenderer.find(cpu) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace outwit::desktop
