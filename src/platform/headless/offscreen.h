#pragma once
// Offscreen rendering for the headless host: the same frame the desktop shows, drawn by SDL's
// software renderer into a memory surface, and PNG screenshots of it.
#include <SDL.h>

#include <string>

#include "platform/core/engine.h"

namespace outwit {

class OffscreenRenderer {
 public:
  // A width x height target; the logical 9:16 screen is letterboxed into it.
  OffscreenRenderer(int width, int height);
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }
  SDL_Surface* surface() const { return surface_; }
  SDL_Renderer* renderer() const { return renderer_; }

  // Draws the engine's current state (bars black). False when there is no target.
  bool render(Engine& engine);
  // Writes the last rendered frame as a PNG. False (with a log line) when it cannot be written.
  bool savePng(const std::string& path) const;
  // The colour of one pixel of the last frame (x right, y down from the top-left corner).
  SDL_Color pixel(int x, int y) const;

 private:
  int width_, height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

// Renders the current state of the game offscreen and writes it to a PNG file.
bool saveScreenshot(Engine& engine, const std::string& path, int width = 1080, int height = 1920);

}  // namespace outwit
