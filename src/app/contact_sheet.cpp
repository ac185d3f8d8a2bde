/*
 * Renders the opening frame of each chosen level and tiles them into one PNG with numbered strips.
 * One engine is reset for every level through openLevelFresh, run for a few frames to settle,
 * drawn offscreen at cell size and copied to its place on the sheet. contactSheetSize and the loop
 * in writeContactSheet share the same grid arithmetic, so a change to gaps, strip height or aspect
 * has to be made in both.
 */
#include "app/contact_sheet.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>

#include "app/autoplay.h"
#include "levels/registry.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/headless/host.h"
#include "platform/headless/offscreen.h"
#include "platform/render/painter.h"
#include "platform/render/sdl_init.h"
#include "platform/store/store.h"
#include "shared/palette.h"
#include "shared/store_keys.h"

namespace outwit::app {

namespace {

constexpr int kGap = 16;       // between cells and round the edge
constexpr int kLabelH = 52;    // the strip under each frame with its number
constexpr int kLabelPx = 30;

std::vector<int> levelsToShow(const ContactSheetOptions& o) {
  if (!o.levels.empty()) return o.levels;
  std::vector<int> out;
  const content::LevelTable& built = content::builtLevels();
  for (int n = 1; n <= keys::kLevelCount; ++n) {
    if (built[static_cast<std::size_t>(n - 1)]) out.push_back(n);
  }
  return out;
}

Uint32 mapped(const SDL_Surface* s, const Color& c) {
  // Clamps before scaling, as a value outside 0 to 1 would not fit a byte. Adding 0.5 rounds to
  // nearest: 0.5 becomes 128.
  auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return SDL_MapRGBA(s->format, b(c.r), b(c.g), b(c.b), b(c.a));
}

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Draws "Level N" centred in `area`.
void label(SDL_Surface* sheet, const SDL_Rect& area, int level) {
  // Without a font or a rendered text the strip simply stays blank; the sheet is still made.
  TTF_Font* font = fonts::text(kLabelPx, true);
  if (!font) return;
  const std::string words = "Level " + std::to_string(level);
  SurfacePtr text(TTF_RenderUTF8_Blended(font, words.c_str(), toSdlColor(palette::kWhite)));
  if (!text) return;
  SDL_Rect at{area.x + (area.w - text->w) / 2, area.y + (area.h - text->h) / 2, text->w, text->h};
  SDL_BlitSurface(text.get(), nullptr, sheet, &at);
}

}  // namespace

SheetSize contactSheetSize(int count, const ContactSheetOptions& o) {
  SheetSize s;
  if (count <= 0) return s;
  // The early return keeps count at 1 or more, which clamp needs for a valid range. Fewer levels
  // than columns narrow the sheet.
  s.columns = std::clamp(o.columns, 1, count);
  // Rounds up: with 5 columns, 15 levels give 3 rows and 16 give 4. Cells 180 wide are 320 high,
  // so the 15 levels need 996 x 1180 pixels.
  s.rows = (count + s.columns - 1) / s.columns;
  const int cellH = o.cellWidth * 16 / 9;
  s.width = kGap + s.columns * (o.cellWidth + kGap);
  s.height = kGap + s.rows * (cellH + kLabelH + kGap);
  return s;
}

int writeContactSheet(const std::string& file, const ContactSheetOptions& options, std::ostream& err) {
  log::setEcho(options.echoLog);
  const std::vector<int> levels = levelsToShow(options);
  if (levels.empty()) {
    err << "outwit: contact sheet: no level is built\n";
    return 1;
  }
  if (options.cellWidth < 36) {
    err << "outwit: contact sheet: cells of " << options.cellWidth << " pixels are too small\n";
    return 1;
  }
  if (!sdl::initRendering()) {
    err << "outwit: contact sheet: rendering is not available\n";
    return 1;
  }
  const SheetSize size = contactSheetSize(static_cast<int>(levels.size()), options);
  const int cellW = options.cellWidth;
  const int cellH = cellW * 16 / 9;
  SurfacePtr sheet(SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888));
  OffscreenRenderer frame(cellW, cellH);
  if (!sheet || !frame.ok()) {
    err << "outwit: contact sheet: cannot make a " << size.width << " x " << size.height << " image\n";
    return 1;
  }
  SDL_FillRect(sheet.get(), nullptr, mapped(sheet.get(), palette::kNight));

  Engine engine;
  prepareUnattended(engine);
  std::unique_ptr<Store> store;
  HeadlessHost host(engine);
  auto step = [&host] {
    host.frame();
    return true;
  };
  for (std::size_t i = 0; i < levels.size(); ++i) {
    // Fills row by row: with 5 columns, index 7 lands in column 2 of row 1, both counted from 0.
    const int col = static_cast<int>(i) % size.columns;
    const int row = static_cast<int>(i) / size.columns;
    const SDL_Rect cell{kGap + col * (cellW + kGap), kGap + row * (cellH + kLabelH + kGap), cellW, cellH};
    if (openLevelFresh(engine, store, levels[i], options.seed, step)) {
      host.frames(options.settleFrames);
      frame.render(engine);
      // SDL_BlitSurface writes the clipped rectangle back into its argument, so it gets a copy and
      // `cell` stays intact for the strip.
      SDL_Rect dst = cell;
      SDL_BlitSurface(frame.surface(), nullptr, sheet.get(), &dst);
    } else {
      // A level that does not open gets a plain coloured cell and its label, and the sheet goes
      // on.
      SDL_FillRect(sheet.get(), &cell, mapped(sheet.get(), palette::kStop));
    }
    const SDL_Rect strip{cell.x, cell.y + cellH, cellW, kLabelH};
    SDL_FillRect(sheet.get(), &strip, mapped(sheet.get(), palette::kNightCard));
    label(sheet.get(), strip, levels[i]);
  }

  // Only a failed write returns 2; the earlier failures return 1.
  if (IMG_SavePNG(sheet.get(), file.c_str()) != 0) {
    err << "outwit: cannot write the contact sheet " << file << ": " << IMG_GetError() << "\n";
    return 2;
  }
  return 0;
}

}  // namespace outwit::app
