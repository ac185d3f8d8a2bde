#include "platform/desktop/host.h"

#include <SDL_image.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/render/painter.h"
#include "platform/render/render_facility.h"
#include "platform/render/sdl_init.h"

namespace outwit {

namespace {

// The host's overlays (the controls panel, the quit question over it) draw above every other.
constexpr int kHostOverlayOrder = 1 << 20;
// Frames in which the window is fitted again once the window manager has told its frame.
constexpr int kFitRetryFrames = 30;

std::string sdlError() {
  const char* e = SDL_GetError();
  return e && *e ? e : "unknown error";
}

// The GL driver behind a GL renderer (GL_RENDERER, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)");
// empty for any other renderer. SDL leaves the renderer's GL context current.
std::string glRendererOf(SDL_Renderer* r) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::string_view(info.name).rfind("opengl", 0) != 0) {
    return {};
  }
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

double secondsBetween(uint64_t from, uint64_t to) {
  return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

bool driverShowsWindows(std::string_view driver, std::string_view requested) {
  auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
  auto sameName = [&](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
  };
  if (driver.empty()) return false;
  if (!sameName(driver, "offscreen") && !sameName(driver, "dummy")) return true;
  // SDL_VIDEODRIVER may list several drivers, separated by commas.
  while (!requested.empty()) {
    std::size_t comma = requested.find(',');
    if (sameName(requested.substr(0, comma), driver)) return true;
    requested = comma == std::string_view::npos ? std::string_view{} : requested.substr(comma + 1);
  }
  return false;
}

std::string screenshotFileName(const std::tm& t, int attempt) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                t.tm_hour, t.tm_min, t.tm_sec);
  std::string name = std::string("outwit-") + stamp;
  if (attempt > 1) name += "-" + std::to_string(attempt);
  return name + ".png";
}

DesktopHost::DesktopHost(Engine& engine, DesktopOptions options)
    : engine_(engine), options_(std::move(options)), input_(engine.input()) {}

DesktopHost::~DesktopHost() { close(); }

bool DesktopHost::open() {
  if (window_) return true;
  error_.clear();
  quit_ = false;

  // A click that focuses the window is also a touch; textures scale smoothly (the screen is
  // drawn at half size in the default window). The environment may override both.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");

  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error_ = "cannot start the video system: " + sdlError();
    log::line("desktop: " + error_);
    return false;
  }
  videoStarted_ = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  if (!driverShowsWindows(driver ? driver : "", requested ? requested : "")) {
    error_ = std::string("no display to open a window on (SDL found only its '") + (driver ? driver : "?") +
             "' video driver)";
    log::line("desktop: " + error_);
    close();
    return false;
  }
  if (!sdl::initRendering()) log::line("desktop: text and images are unavailable (see above)");

  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
  desktop::WindowSize size = desktop::windowSizeFor(options_.scale, usable.w, usable.h);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
                             flags);
  if (!window_) {
    error_ = "cannot open the window: " + sdlError();
    log::line("desktop: " + error_);
    close();
    return false;
  }
  // The size above leaves out the title bar and borders, which are only known once the window
  // is up (and on some systems a few events later).
  fitRetries_ = fitToDisplay() ? 0 : kFitRetryFrames;
  // Keys are keys here, not text: no input method may take them.
  SDL_StopTextInput();
  SDL_SetWindowMinimumSize(window_, desktop::kBaseWindowWidth / 6, desktop::kBaseWindowHeight / 6);

  // Drawn in software, the window's pixels go straight to the screen: SDL would otherwise put a
  // GL texture between them, which costs more than it saves where GL itself runs on the CPU.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  vsyncOn_ = engine_.vsync();
  Uint32 vsyncFlag = vsyncOn_ ? SDL_RENDERER_PRESENTVSYNC : 0;
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsyncFlag);
  bool softwareChosen = false;
  // A GL that runs on the CPU (a machine without a graphics card, a virtual display) is slower
  // than drawing in software: there the game draws in software, unless SDL_RENDER_DRIVER says
  // which renderer to take.
  if (const std::string gl = renderer_ ? glRendererOf(renderer_) : std::string();
      !gl.empty() && desktop::glRunsOnCpu(gl) && !SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {
    log::line("desktop: GL draws on the CPU here (" + gl + "): drawing in software");
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    softwareChosen = true;
  }
  if (!renderer_) {
    if (!softwareChosen) log::line("desktop: no accelerated renderer (" + sdlError() + "), drawing in software");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | vsyncFlag);
  }
  if (!renderer_) {
    error_ = "cannot draw into the window: " + sdlError();
    log::line("desktop: " + error_);
    close();
    return false;
  }

  if (options_.audio) {
    auto& audio = engine_.facility<AudioFacility>();
    openedAudio_ = !audio.deviceOpen() && audio.openDevice();
  }

  // close() removes the overlay before the host goes away.
  overlayId_ = engine_.facility<RenderFacility>().addOverlay(kHostOverlayOrder, [this](Painter& p) {
    if (input_.controlsShown()) paintControlsPanel(p);
    if (input_.quitAsked()) paintQuitQuestion(p);
  });

  updateMetrics();
  int mx = 0, my = 0;
  SDL_GetMouseState(&mx, &my);
  input_.setMousePosition(mx, my);
  lastFrameStart_ = 0;

  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  log::line("desktop: window " + std::to_string(w) + " x " + std::to_string(h) + " (" + driver + "), renderer " +
            (info.name ? info.name : "?") + (vsyncOn_ ? ", vsync on" : ", vsync off") + "; F1 shows the controls");
  return true;
}

void DesktopHost::close() {
  if (openedAudio_) {
    if (auto* audio = engine_.findFacility<AudioFacility>()) audio->closeDevice();
    openedAudio_ = false;
  }
  if (overlayId_ != 0) {
    if (auto* rf = engine_.findFacility<RenderFacility>()) rf->removeOverlay(overlayId_);
    overlayId_ = 0;
  }
  if (renderer_) {
    RenderResources::release(renderer_);
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
  }
  if (window_) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (videoStarted_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
  }
}

void DesktopHost::run() {
  while (step()) {
  }
}

bool DesktopHost::fitToDisplay() {
  if (!window_ || fullscreen()) return true;
  int display = SDL_GetWindowDisplayIndex(window_);
  SDL_Rect area{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &area) != 0 || area.w <= 0 || area.h <= 0) return true;
  desktop::WindowFrame frame;
  bool known = SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right) == 0 &&
               (frame.top | frame.left | frame.bottom | frame.right) != 0;
  if (!known) frame = {};
  desktop::WindowSize want = desktop::windowSizeFor(options_.scale, area.w, area.h, frame);
  int w = 0, h = 0, x = 0, y = 0;
  SDL_GetWindowSize(window_, &w, &h);
  SDL_GetWindowPosition(window_, &x, &y);
  // Only ever shrinks: a window the player made smaller stays so.
  if (want.w < w || want.h < h) {
    SDL_SetWindowSize(window_, want.w, want.h);
    SDL_GetWindowSize(window_, &w, &h);
  }
  const desktop::PixelRect usable{area.x, area.y, area.w, area.h};
  bool inside = x - frame.left >= usable.x && y - frame.top >= usable.y &&
                x + w + frame.right <= usable.x + usable.w && y + h + frame.bottom <= usable.y + usable.h;
  if (!inside) {
    desktop::ScreenPoint at = desktop::windowPlacement({w, h}, usable, frame);
    SDL_SetWindowPosition(window_, at.x, at.y);
  }
  if (renderer_) updateMetrics();
  return known;
}

void DesktopHost::updateMetrics() {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  if (SDL_GetRendererOutputSize(renderer_, &dw, &dh) != 0) {
    dw = ww;
    dh = wh;
  }
  input_.setWindowMetrics(ww, wh, dw, dh);
  SDL_DisplayMode mode{};
  int display = SDL_GetWindowDisplayIndex(window_);
  refreshRate_ = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
}

desktop::PixelRect DesktopHost::viewport() const {
  if (!renderer_) return {};
  int dw = 0, dh = 0;
  if (SDL_GetRendererOutputSize(renderer_, &dw, &dh) != 0) return {};
  return desktop::letterbox(dw, dh);
}

void DesktopHost::applyVSync() {
  if (engine_.vsync() == vsyncOn_) return;
  vsyncOn_ = engine_.vsync();
  if (SDL_RenderSetVSync(renderer_, vsyncOn_ ? 1 : 0) != 0) {
    log::line("desktop: cannot switch vsync " + std::string(vsyncOn_ ? "on" : "off") + ": " + sdlError());
  }
}

void DesktopHost::handleAction(desktop::HostAction a) {
  switch (a) {
    case desktop::HostAction::Quit: quit_ = true; break;
    case desktop::HostAction::AskQuit: setQuitAsked(true); break;
    case desktop::HostAction::KeepPlaying: setQuitAsked(false); break;
    case desktop::HostAction::ToggleFullscreen: setFullscreen(!fullscreen()); break;
    case desktop::HostAction::ToggleControls: setControlsShown(!controlsShown()); break;
    case desktop::HostAction::Screenshot: {
      std::time_t now = std::time(nullptr);
      std::tm local{};
      localtime_r(&now, &local);
      std::string name;
      std::error_code ec;
      for (int attempt = 1; attempt < 1000; ++attempt) {
        name = screenshotFileName(local, attempt);
        if (!std::filesystem::exists(name, ec)) break;
      }
      requestScreenshot(name);
      break;
    }
    case desktop::HostAction::None: break;
  }
}

bool DesktopHost::step() {
  if (!window_ || quit_) return false;
  uint64_t frameStart = SDL_GetPerformanceCounter();
  // The first frame has no predecessor: it counts as one frame at the target rate.
  int target = engine_.targetFrameRate() > 0 ? engine_.targetFrameRate() : 60;
  float dt = lastFrameStart_ == 0 ? 1.0f / static_cast<float>(target)
                                  : desktop::clampFrameTime(secondsBetween(lastFrameStart_, frameStart));
  lastFrameStart_ = frameStart;

  updateMetrics();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_WINDOWEVENT) updateMetrics();
    handleAction(input_.handle(e));
  }
  if (quit_) return false;
  if (fitRetries_ > 0) fitRetries_ = fitToDisplay() ? 0 : fitRetries_ - 1;

  applyVSync();
  input_.beginFrame(dt);
  engine_.runFrame(dt);
  ++framesRun_;
  if (afterFrame) afterFrame();

  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  desktop::PixelRect view = viewport();
  if (view.w <= 0 || view.h <= 0) SDL_RenderClear(renderer_);
  if (view.w > 0 && view.h > 0) {
    // Drawing in software, the painter writes the window's pixels itself where that is faster
    // (see-through fills, flat triangles, a still base copied back). The window's surface is
    // looked up every frame: a resize replaces it.
    RenderResources& res = RenderResources::of(renderer_);
    if (res.software()) res.setSoftwareTarget(SDL_GetWindowSurface(window_));
    // The bars, and the screen only when the game's background does not cover it.
    engine_.facility<RenderFacility>().drawFrame(renderer_, SDL_Rect{view.x, view.y, view.w, view.h});
    // Whatever the drawing left set must not clip the next clear.
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    takeScreenshots(view);
  }
  SDL_RenderPresent(renderer_);
  pace(frameStart);
  return true;
}

void DesktopHost::requestScreenshot(std::string path) { screenshots_.push_back(std::move(path)); }

void DesktopHost::takeScreenshots(const desktop::PixelRect& view) {
  if (screenshots_.empty()) return;
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, view.w, view.h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Rect area{view.x, view.y, view.w, view.h};
  bool read = shot && SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
  for (const auto& path : screenshots_) {
    if (read && IMG_SavePNG(shot, path.c_str()) == 0) {
      log::line("screenshot: wrote " + path + " (" + std::to_string(view.w) + " x " + std::to_string(view.h) + ")");
    } else {
      log::line("screenshot: cannot write " + path + ": " + sdlError());
    }
  }
  screenshots_.clear();
  if (shot) SDL_FreeSurface(shot);
}

void DesktopHost::pace(uint64_t frameStart) {
  double budget = desktop::minFrameSeconds(engine_.targetFrameRate(), vsyncOn_, refreshRate_);
  if (budget <= 0) return;
  // Sleep until the frame is due: the system's sleep, which times to well under a millisecond
  // (SDL_Delay only to whole milliseconds), never a busy wait.
  desktop::sleepUntil(
      budget, [&] { return secondsBetween(frameStart, SDL_GetPerformanceCounter()); },
      [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); });
}

void DesktopHost::setFullscreen(bool on) {
  if (!window_ || on == fullscreen()) return;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log::line("desktop: cannot switch fullscreen " + std::string(on ? "on" : "off") + ": " + sdlError());
  }
  updateMetrics();
}

bool DesktopHost::fullscreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

}  // namespace outwit
