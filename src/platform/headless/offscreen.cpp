/*
 * Draws engine frames into a memory surface that the constructor allocates and a software renderer
 * targets. Construction stops at the first failure and leaves the renderer null, which ok() and
 * render() test. savePng() and pixel() read that same surface, so they show whatever was last
 * drawn there.
 */
#include "platform/headless/offscreen.h"

#include <SDL_image.h>

#include "platform/core/log.h"
#include "platform/render/painter.h"
#include "platform/render/render_facility.h"
#include "platform/render/sdl_init.h"

namespace outwit {

OffscreenRenderer::OffscreenRenderer(int width, int height) : width_(width), height_(height) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    log::line("Offscreen size " + std::to_string(width) + "x" + std::to_string(height) + " is not usable");
    return;
  }
  if (!sdl::initRendering()) return;
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) {
    log::line(std::string("Offscreen surface could not be made: ") + SDL_GetError());
    return;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    log::line(std::string("Software renderer could not start: ") + SDL_GetError());
    SDL_FreeSurface(surface_);
    // Nulling the surface keeps the destructor from freeing it twice and sends savePng() and
    // pixel() down their failure paths.
    surface_ = nullptr;
    return;
  }
  RenderResources::of(renderer_).setSoftwareTarget(surface_);
}

OffscreenRenderer::~OffscreenRenderer() {
  if (renderer_) {
    // Resources tied to the renderer go first, then the renderer, and the surface last, because
    // the software renderer draws into it.
    RenderResources::release(renderer_);
    SDL_DestroyRenderer(renderer_);
  }
  if (surface_) SDL_FreeSurface(surface_);
}

bool OffscreenRenderer::render(Engine& engine) {
  if (!renderer_) return false;
  engine.facility<RenderFacility>().drawFrame(renderer_, letterbox(width_, height_));
  SDL_RenderPresent(renderer_);
  return true;
}

bool OffscreenRenderer::savePng(const std::string& path) const {
  if (!surface_) return false;
  if (IMG_SavePNG(surface_, path.c_str()) != 0) {
    log::line("Screenshot \"" + path + "\" could not be written: " + IMG_GetError());
    return false;
  }
  return true;
}

SDL_Color OffscreenRenderer::pixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  // The software renderer keeps the surface unlocked between draws.
  const auto* row = static_cast<const uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
  // The pitch is a row's length in bytes, so the row offset is taken on a byte pointer before
  // indexing 32-bit pixels.
  uint32_t v = reinterpret_cast<const uint32_t*>(row)[x];
  SDL_Color c;
  SDL_GetRGBA(v, surface_->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

bool saveScreenshot(Engine& engine, const std::string& path, int width, int height) {
  OffscreenRenderer off(width, height);
  if (!off.ok()) return false;
  off.render(engine);
  return off.savePng(path);
}

}  // namespace outwit
