/*
 * Starts SDL, its font library and its PNG support on the first call, and remembers the outcome
 * for later calls and for the readiness query.
 */
#include "platform/render/sdl_init.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

#include "platform/core/log.h"

namespace outwit::sdl {

namespace {
int& state() {
  static int s = 0;  // 0 not tried, 1 ready, -1 failed
  return s;
}
}  // namespace

bool initRendering() {
  int& s = state();
  if (s != 0) return s > 0;
  // Failure is recorded first, so each early return leaves it in place and later calls return
  // false without trying again.
  s = -1;
  if (SDL_WasInit(0) == 0 && SDL_Init(0) != 0) {
    log::line(std::string("SDL could not start: ") + SDL_GetError());
    return false;
  }
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    log::line(std::string("Fonts could not start: ") + TTF_GetError());
    return false;
  }
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    log::line(std::string("PNG support could not start: ") + IMG_GetError());
    return false;
  }
  s = 1;
  return true;
}

bool renderingReady() { return state() > 0; }

}  // namespace outwit::sdl
