#pragma once
// The desktop host: the game in a real window. It opens a resizable portrait window that fits
// the display's usable area with its frame, runs the engine's frames in real time, draws each
// frame letterboxed into the window, and turns the mouse, the keyboard and a touch screen into
// the engine's input (see docs/controls.md). Its own overlays (the F1 controls panel, the quit
// question Escape brings up) take the pointer while shown: the game gets no mouse events then.
//
//   Engine engine;  ...
//   DesktopOptions options;
//   options.scale = 1.5f;
//   DesktopHost host(engine, options);
//   if (!host.open()) { report host.error(); exit non-zero }   // e.g. no display
//   host.run();                                                 // until closed or quit
//
// The engine must outlive the host.
#include <SDL.h>

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/desktop/event_input.h"
#include "platform/desktop/screen_fit.h"

namespace outwit {

struct DesktopOptions {
  float scale = 1.0f;       // the window is 540 x 960 times this
  bool fullscreen = false;  // start in (desktop) fullscreen
  bool audio = true;        // open the sound device with the window (the game runs silent without one)
  std::string title = "Outwit";
};

class DesktopHost {
 public:
  explicit DesktopHost(Engine& engine, DesktopOptions options = {});
  ~DesktopHost();
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  // Starts SDL's video and opens the window, and the sound device unless options.audio is off
  // (no sound device is not an error). Returns false when the window cannot be had (no
  // display, no usable renderer); error() then says why, and nothing is left open.
  bool open();
  bool isOpen() const { return window_ != nullptr; }
  const std::string& error() const { return error_; }
  // Closes the window (also done by the destructor).
  void close();

  // Runs frames until the window is closed, quitting is confirmed (Escape, then Enter or Y) or
  // requestQuit() is called.
  void run();
  // One turn of the loop: the window's events, one engine frame with the real time since the
  // last one, drawing, pending screenshots, presenting, then the pause that holds the frame
  // rate. Returns false (without running a frame) once the host is quitting or not open.
  bool step();
  void requestQuit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

  // Writes the next drawn frame (the letterboxed screen, without the bars) as PNG to `path`.
  void requestScreenshot(std::string path);
  bool screenshotPending() const { return !screenshots_.empty(); }

  void setFullscreen(bool on);
  bool fullscreen() const;
  // The F1 controls panel.
  void setControlsShown(bool on) { input_.setControlsShown(on); }
  bool controlsShown() const { return input_.controlsShown(); }
  // The quit question ("Quit Outwit?"), shown by Escape.
  void setQuitAsked(bool on) { input_.setQuitAsked(on); }
  bool quitAsked() const { return input_.quitAsked(); }

  uint64_t framesRun() const { return framesRun_; }
  // Called after every engine frame, before drawing (replay bookkeeping and the like).
  std::function<void()> afterFrame;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  // Where the screen sits in the window's drawable, in pixels.
  desktop::PixelRect viewport() const;

 private:
  void updateMetrics();
  // Fits the window with its frame into the usable area of its display (shrinking it, keeping
  // the portrait shape). Returns false when the frame's size is not known yet.
  bool fitToDisplay();
  void applyVSync();
  void handleAction(desktop::HostAction a);
  void takeScreenshots(const desktop::PixelRect& view);
  void pace(uint64_t frameStart);

  Engine& engine_;
  DesktopOptions options_;
  desktop::DesktopInput input_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool videoStarted_ = false;
  bool openedAudio_ = false;
  bool vsyncOn_ = false;
  int refreshRate_ = 60;
  int overlayId_ = 0;
  // Frames left in which to fit the window again once the window manager tells its frame.
  int fitRetries_ = 0;
  std::vector<std::string> screenshots_;
  std::string error_;
  bool quit_ = false;
  uint64_t lastFrameStart_ = 0;
  uint64_t framesRun_ = 0;
};

// True when SDL's video driver `driver` puts windows on a real display. SDL falls back to its
// invisible "offscreen" and "dummy" drivers when there is no display; those only count when the
// user asked for that driver by name (`requested`: the SDL_VIDEODRIVER setting, may be empty).
bool driverShowsWindows(std::string_view driver, std::string_view requested);

// The file name F12 uses: "outwit-YYYYMMDD-HHMMSS.png" for the local time, with "-2", "-3", ...
// before ".png" for the second, third, ... attempt within the same second.
std::string screenshotFileName(const std::tm& localTime, int attempt = 1);

// Draws the controls panel (a rounded dark panel listing every control) over the screen.
class Painter;
void paintControlsPanel(Painter& p);
// Draws the quit question in desktop::kQuitQuestionBox over the dimmed screen.
void paintQuitQuestion(Painter& p);

}  // namespace outwit
