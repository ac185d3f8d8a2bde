#pragma once
// SDL's offscreen video driver for a test's windows, which needs no display, drawing in software
// straight into the window's memory: OpenGL (for the renderer or for the window's framebuffer)
// would load and, at SDL's exit, unload the system's GL libraries, whose leftovers the leak
// checker cannot tell apart from ours. Puts the driver and the hints back as they were.
#include <SDL.h>
#include <cstdlib>
#include <optional>
#include <string>

namespace outwit::testing {

class OffscreenVideo {
 public:
  OffscreenVideo() {
    const char* had = SDL_getenv("SDL_VIDEODRIVER");
    previousDriver_ = had ? std::optional<std::string>(had) : std::nullopt;
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  ~OffscreenVideo() {
    if (previousDriver_) {
      SDL_setenv("SDL_VIDEODRIVER", previousDriver_->c_str(), 1);
    } else {
      unsetenv("SDL_VIDEODRIVER");
    }
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  }
  OffscreenVideo(const OffscreenVideo&) = delete;
  OffscreenVideo& operator=(const OffscreenVideo&) = delete;

 private:
  std::optional<std::string> previousDriver_;
};

}  // namespace outwit::testing
