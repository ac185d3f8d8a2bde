#include "platform/render/painter.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <iterator>
#include <cmath>
#include <cstring>
#include <tuple>

#include "platform/core/hash.h"
#include "platform/core/log.h"
#include "platform/render/sdl_init.h"

namespace outwit {

namespace {

constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
// The colour emoji font has a single bitmap strike and opens only at this size.
constexpr int kEmojiStrike = 109;
// Heights an emoji is kept at: each about 3/4 of the one before, so a picture drawn at any size
// comes from one at most a third larger.
constexpr int kEmojiSizes[] = {12, 16, 22, 30, 40, 54, 72, 96};
// Taller pictures are smoothed up from the font's own size, so large sprites stay clean rather
// than blocky; above the last one they are scaled when drawn.
constexpr int kEmojiLargeSizes[] = {170, 226, 300, 400, 532};
// Text textures not drawn for this many frames are dropped.
constexpr uint64_t kTextKeepFrames = 120;
// Emoji stretched to an exact size: dropped like text, and the oldest first past this many bytes.
constexpr std::size_t kSizedBudgetBytes = std::size_t{48} << 20;

uint8_t channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

std::map<SDL_Renderer*, std::unique_ptr<RenderResources>>& resourceMap() {
  static std::map<SDL_Renderer*, std::unique_ptr<RenderResources>> m;
  return m;
}

SDL_Surface* scaledCopy(SDL_Surface* src, int h) {
  int w = std::max(1, static_cast<int>(std::lround(static_cast<double>(src->w) * h / src->h)));
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, src->format->format);
  if (!dst) return nullptr;
  if (SDL_SoftStretchLinear(src, nullptr, dst, nullptr) != 0) {
    SDL_FreeSurface(dst);
    return nullptr;
  }
  return dst;
}

}  // namespace

SDL_Rect letterbox(int w, int h) {
  // Fit 9:16 inside w x h.
  int fitW = w, fitH = static_cast<int>(std::lround(w * (kScreenHeight / kScreenWidth)));
  if (fitH > h) {
    fitH = h;
    fitW = static_cast<int>(std::lround(h * (kScreenWidth / kScreenHeight)));
  }
  return {(w - fitW) / 2, (h - fitH) / 2, fitW, fitH};
}

SDL_Color toSdlColor(const Color& c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

Color multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Color withAlpha(Color c, float alphaFactor) {
  c.a *= alphaFactor;
  return c;
}

// ---------------------------------------------------------------- fonts

namespace fonts {

namespace {
// Open fonts, closed when the process ends.
struct FontCache {
  std::map<std::tuple<int, bool, int>, TTF_Font*> text;
  TTF_Font* emoji = nullptr;
  bool emojiTried = false;
  FontCache() = default;
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;
  ~FontCache() {
    for (auto& [k, f] : text) {
      if (f) TTF_CloseFont(f);
    }
    if (emoji) TTF_CloseFont(emoji);
  }
};
FontCache& fontCache() {
  static FontCache c;
  return c;
}
}  // namespace

TTF_Font* text(int pixelSize, bool bold, int outlinePx) {
  auto& cache = fontCache().text;
  static bool reported = false;
  pixelSize = std::clamp(pixelSize, 1, 1024);
  auto key = std::make_tuple(pixelSize, bold, outlinePx);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  if (!sdl::initRendering()) return nullptr;
  TTF_Font* f = TTF_OpenFont(bold ? kBoldFont : kRegularFont, pixelSize);
  if (!f) {
    if (!reported) log::line(std::string("Text font could not be opened: ") + TTF_GetError());
    reported = true;
  } else {
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (outlinePx > 0) TTF_SetFontOutline(f, outlinePx);
  }
  cache[key] = f;
  return f;
}

TTF_Font* emoji() {
  FontCache& c = fontCache();
  if (c.emojiTried) return c.emoji;
  if (!sdl::initRendering()) return nullptr;
  c.emojiTried = true;
  c.emoji = TTF_OpenFont(kEmojiFont, kEmojiStrike);
  if (!c.emoji) log::line(std::string("Emoji font could not be opened: ") + TTF_GetError());
  return c.emoji;
}

SDL_Point measure(std::string_view s, int pixelSize, bool bold) {
  TTF_Font* f = text(pixelSize, bold);
  if (!f) return {0, 0};
  int w = 0, h = TTF_FontHeight(f);
  if (!s.empty()) TTF_SizeUTF8(f, std::string(s).c_str(), &w, &h);
  return {w, h};
}

int lineHeight(int pixelSize, bool bold) {
  TTF_Font* f = text(pixelSize, bold);
  return f ? TTF_FontLineSkip(f) : pixelSize;
}

}  // namespace fonts

// ---------------------------------------------------------------- RenderResources

RenderResources& RenderResources::of(SDL_Renderer* r) {
  auto& m = resourceMap();
  auto it = m.find(r);
  if (it == m.end()) it = m.emplace(r, std::unique_ptr<RenderResources>(new RenderResources(r))).first;
  return *it->second;
}

void RenderResources::release(SDL_Renderer* r) { resourceMap().erase(r); }

RenderResources::RenderResources(SDL_Renderer* r) : renderer_(r) {
  SDL_RendererInfo info{};
  software_ = r && SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

RenderResources::~RenderResources() {
  for (auto& [k, e] : sized_) destroyTexture(e.tex.tex);
  for (auto& [k, e] : cache_) {
    if (e.tex.tex) destroyTexture(e.tex.tex);
  }
}

SDL_Texture* RenderResources::makeTexture(SDL_Surface* s) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    Uint32 format = 0;
    SDL_QueryTexture(t, &format, nullptr, nullptr, nullptr);
    // The software renderer keeps these same pixels in the texture; a copy of them lets the
    // painter blend tinted copies itself.
    if (software_ && format == SDL_PIXELFORMAT_ARGB8888) {
      if (SDL_Surface* kept = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0)) pixels_[t] = kept;
    }
  }
  SDL_FreeSurface(s);
  return t;
}

void RenderResources::destroyTexture(SDL_Texture* t) {
  if (auto it = pixels_.find(t); it != pixels_.end()) {
    SDL_FreeSurface(it->second);
    pixels_.erase(it);
  }
  SDL_DestroyTexture(t);
  ++texturesDestroyed_;
}

RenderResources::Tex RenderResources::lookup(const std::string& key) {
  auto it = cache_.find(key);
  if (it == cache_.end()) return {};
  it->second.lastUsed = frame_;
  return it->second.tex;
}

RenderResources::Tex RenderResources::store(const std::string& key, SDL_Surface* s, bool keep) {
  Tex t;
  if (s) {
    t.w = s->w;
    t.h = s->h;
    t.tex = makeTexture(s);
  }
  if (!t.tex) {
    failed_[key] = true;
    return {};
  }
  cache_[key] = Entry{t, frame_, keep};
  return t;
}

RenderResources::Tex RenderResources::exactSize(SDL_Texture* picture, int w, int h) {
  if (!software_ || !picture || w <= 0 || h <= 0) return {};
  auto source = emojiOf_.find(picture);
  if (source == emojiOf_.end()) return {};
  int pw = 0, ph = 0;
  SDL_QueryTexture(picture, nullptr, nullptr, &pw, &ph);
  if (pw == w && ph == h) return {};  // drawn unscaled anyway
  auto key = std::make_tuple(picture, w, h);
  if (auto it = sized_.find(key); it != sized_.end()) {
    it->second.lastUsed = frame_;
    return it->second.tex;
  }
  // A size seen for the first time may never come again (a picture popping in grows through a
  // new size every frame): stretch it once it repeats.
  auto asked = sizesAsked_.find(key);
  if (asked == sizesAsked_.end() || asked->second == frame_) {
    sizesAsked_[key] = frame_;
    return {};
  }
  sizesAsked_.erase(asked);
  // The picture's pixels made again (the same as the texture's), then the same stretch SDL
  // makes of the whole picture before it blends a scaled copy.
  SDL_Surface* from = emojiSurface(source->second.first, source->second.second);
  if (!from) return {};
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, from->format->format);
  bool stretched = s && SDL_SoftStretchLinear(from, nullptr, s, nullptr) == 0;
  SDL_FreeSurface(from);
  if (!stretched) {
    if (s) SDL_FreeSurface(s);
    return {};
  }
  Tex t;
  t.tex = makeTexture(s);
  t.w = w;
  t.h = h;
  if (!t.tex) return {};
  sized_[key] = Sized{t, frame_};
  sizedBytes_ += static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
  while (sizedBytes_ > kSizedBudgetBytes && sized_.size() > 1) {
    auto oldest = sized_.begin();
    for (auto it = sized_.begin(); it != sized_.end(); ++it) {
      if (it->second.lastUsed < oldest->second.lastUsed) oldest = it;
    }
    if (oldest->second.tex.tex == t.tex) break;
    dropSized(oldest);
  }
  return t;
}

void RenderResources::dropSized(std::map<std::tuple<SDL_Texture*, int, int>, Sized>::iterator it) {
  sizedBytes_ -= static_cast<std::size_t>(it->second.tex.w) * static_cast<std::size_t>(it->second.tex.h) * 4;
  turns_.erase(it->second.tex.tex);
  destroyTexture(it->second.tex.tex);
  sized_.erase(it);
}

bool RenderResources::turning(SDL_Texture* t, float degrees) {
  Turns& tr = turns_[t];
  if (tr.frame != frame_) {
    if (tr.frame + 1 == frame_) {
      tr.before.swap(tr.now);
    } else {
      tr.before.clear();
    }
    tr.now.clear();
    tr.frame = frame_;
  }
  tr.now.push_back(degrees);
  return !tr.before.empty() && std::find(tr.before.begin(), tr.before.end(), degrees) == tr.before.end();
}

const RenderResources::TriangleResult* RenderResources::triangleResult(uint64_t key, const SDL_Rect& box) {
  for (TriangleResult& r : triangleResults_) {
    if (r.key == key && SDL_RectEquals(&r.box, &box) == SDL_TRUE) {
      r.lastUsed = frame_;
      ++triangleHits_;
      return &r;
    }
  }
  return nullptr;
}

void RenderResources::keepTriangleResult(uint64_t key, const SDL_Rect& box, std::vector<uint8_t> pixels) {
  // A few batches a frame are worth keeping (the shadows of a scene's pictures), within a budget
  // of bytes; the ones used longest ago go first.
  constexpr std::size_t kKept = 24, kBudgetBytes = std::size_t{24} << 20;
  if (pixels.size() > kBudgetBytes / 4) return;
  std::size_t bytes = pixels.size();
  for (const TriangleResult& r : triangleResults_) bytes += r.pixels.size();
  while (!triangleResults_.empty() && (triangleResults_.size() >= kKept || bytes > kBudgetBytes)) {
    auto oldest = std::min_element(triangleResults_.begin(), triangleResults_.end(),
                                   [](const TriangleResult& a, const TriangleResult& b) { return a.lastUsed < b.lastUsed; });
    bytes -= oldest->pixels.size();
    triangleResults_.erase(oldest);
  }
  triangleResults_.push_back(TriangleResult{key, box, std::move(pixels), frame_});
}

void RenderResources::beginFrame(const void* clock, uint64_t frame) {
  // A frame that does not follow the last one drawn (another engine, a screenshot taken later)
  // starts with every picture at rest.
  if (clock != clock_ || frame != clockFrame_ + 1) turns_.clear();
  clock_ = clock;
  clockFrame_ = frame;
}

RenderResources::Tex RenderResources::emoji(std::string_view e, int pixelHeight) {
  if (e.empty()) return {};
  int bucket = 0;  // 0: the font's own size
  for (int s : kEmojiSizes) {
    if (s >= pixelHeight) {
      bucket = s;
      break;
    }
  }
  if (bucket == 0 && pixelHeight > 136) {
    bucket = kEmojiLargeSizes[std::size(kEmojiLargeSizes) - 1];
    for (int s : kEmojiLargeSizes) {
      if (s >= pixelHeight) {
        bucket = s;
        break;
      }
    }
  }
  std::string key = "e:" + std::to_string(bucket) + ":" + std::string(e);
  if (Tex t = lookup(key)) return t;
  if (failed_.count(key)) return {};
  SDL_Surface* s = emojiSurface(e, bucket);
  if (!s) {
    failed_[key] = true;
    log::line("Emoji \"" + std::string(e) + "\" could not be drawn");
    return {};
  }
  Tex t = store(key, s, true);
  // A software renderer stretches a picture to exact sizes from these same pixels, made again.
  if (t && software_) emojiOf_[t.tex] = {std::string(e), bucket};
  return t;
}

SDL_Surface* RenderResources::emojiSurface(std::string_view e, int bucket) {
  TTF_Font* f = fonts::emoji();
  SDL_Surface* s = f ? TTF_RenderUTF8_Blended(f, std::string(e).c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
  if (s && bucket > 0 && bucket != s->h) {
    SDL_Surface* scaled = scaledCopy(s, bucket);
    SDL_FreeSurface(s);
    s = scaled;
  }
  return s;
}

float RenderResources::emojiAspect(std::string_view e) {
  Tex t = emoji(e, 128);
  return t ? static_cast<float>(t.w) / static_cast<float>(t.h) : 1.0f;
}

RenderResources::Tex RenderResources::text(std::string_view s, int pixelSize, bool bold, int outlinePx) {
  if (s.empty()) return {};
  std::string key = "t:" + std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(outlinePx) + ":" + std::string(s);
  if (Tex t = lookup(key)) return t;
  if (failed_.count(key)) return {};
  TTF_Font* f = fonts::text(pixelSize, bold, outlinePx);
  SDL_Surface* surf = f ? TTF_RenderUTF8_Blended(f, std::string(s).c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
  if (!surf) {
    failed_[key] = true;
    return {};
  }
  return store(key, surf, false);
}

RenderResources::Tex RenderResources::image(const std::string& path) {
  std::string key = "i:" + path;
  if (Tex t = lookup(key)) return t;
  if (failed_.count(key)) return {};
  if (!sdl::initRendering()) return {};
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) {
    log::line("Image \"" + path + "\" could not be loaded: " + IMG_GetError());
    failed_[key] = true;
    return {};
  }
  return store(key, s, true);
}

void RenderResources::endFrame() {
  ++frame_;
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (!it->second.keep && it->second.lastUsed + kTextKeepFrames < frame_) {
      destroyTexture(it->second.tex.tex);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = sized_.begin(); it != sized_.end();) {
    auto next = std::next(it);
    if (it->second.lastUsed + kTextKeepFrames < frame_) dropSized(it);
    it = next;
  }
  for (auto it = sizesAsked_.begin(); it != sizesAsked_.end();) {
    it = it->second + 1 < frame_ ? sizesAsked_.erase(it) : std::next(it);
  }
}

// ---------------------------------------------------------------- Painter

Painter::Painter(SDL_Renderer* r, SDL_Rect viewport)
    : r_(r),
      res_(&RenderResources::of(r)),
      vp_(viewport),
      sx_(static_cast<float>(viewport.w) / kScreenWidth),
      sy_(static_cast<float>(viewport.h) / kScreenHeight) {
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

SDL_Rect Painter::toPixels(const Rect& r) const {
  SDL_FPoint tl = toPixels(Vec2{r.x, r.y + r.h});
  SDL_FPoint br = toPixels(Vec2{r.x + r.w, r.y});
  int x0 = static_cast<int>(std::lround(tl.x)), y0 = static_cast<int>(std::lround(tl.y));
  int x1 = static_cast<int>(std::lround(br.x)), y1 = static_cast<int>(std::lround(br.y));
  return {x0, y0, x1 - x0, y1 - y0};
}

void Painter::clip(const Rect& r) {
  SDL_Rect px = toPixels(r);
  SDL_Rect out;
  if (!SDL_IntersectRect(&px, &vp_, &out)) out = {vp_.x, vp_.y, 0, 0};
  if (out.w == 0 || out.h == 0) out = {vp_.x, vp_.y, 1, 1};
  SDL_RenderSetClipRect(r_, &out);
}

void Painter::clearClip() { SDL_RenderSetClipRect(r_, &vp_); }

int Painter::textPixelSize(float logicalSize) const {
  return std::max(1, static_cast<int>(std::lround(logicalSize * sy_)));
}

void Painter::fillRect(const Rect& r, Color c) {
  if (c.a <= 0 || r.w <= 0 || r.h <= 0) return;
  // Axis-aligned fills are the software renderer's fastest path.
  SDL_FPoint tl = toPixels(Vec2{r.x, r.y + r.h});
  SDL_FRect px{tl.x, tl.y, r.w * sx_, r.h * sy_};
  fillPixels(&px, 1, toSdlColor(c));
}

namespace {

// SDL's blend of a colour over a pixel channel: dst * (255 - a) / 255 + the colour's share.
// x / 255 for x up to 255 * 255 is (x + 1 + (x >> 8)) >> 8, which stays in 16 bits and so
// vectorises.
inline uint8_t blendChannel(uint8_t dst, uint16_t inva, uint16_t add) {
  uint16_t x = static_cast<uint16_t>(dst * inva);
  return static_cast<uint8_t>(((x + 1 + (x >> 8)) >> 8) + add);
}

// Blends `c` over a run of ARGB8888 pixels held as bytes in memory order (B, G, R, A on a
// little-endian machine), as SDL_BlendFillRect does.
void blendRun(uint8_t* p, int pixels, SDL_Color c) {
  const uint16_t a = c.a, inva = static_cast<uint16_t>(255 - c.a);
  const uint16_t add[4] = {static_cast<uint16_t>(c.b * a / 255), static_cast<uint16_t>(c.g * a / 255),
                           static_cast<uint16_t>(c.r * a / 255), a};
  // Four pixels a step with the channel shares spelled out, so the compiler can use wide lanes.
  uint16_t add16[16];
  for (int i = 0; i < 16; ++i) add16[i] = add[i & 3];
  int i = 0;
#if defined(__SSE2__)
  // The same arithmetic in 16-bit lanes, eight channels a step: x = dst * inva, then
  // ((x + 1 + (x >> 8)) >> 8) + add, packed back to bytes (no lane goes past 255).
  const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
  const __m128i inv = _mm_set1_epi16(static_cast<short>(inva));
  const __m128i plus = _mm_loadu_si128(reinterpret_cast<const __m128i*>(add16));
  auto half = [&](__m128i d) {
    const __m128i x = _mm_mullo_epi16(d, inv);
    return _mm_add_epi16(_mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8), plus);
  };
  for (; i + 4 <= pixels; i += 4) {
    auto* q = reinterpret_cast<__m128i*>(p + static_cast<std::ptrdiff_t>(i) * 4);
    const __m128i d = _mm_loadu_si128(q);
    _mm_storeu_si128(q, _mm_packus_epi16(half(_mm_unpacklo_epi8(d, zero)), half(_mm_unpackhi_epi8(d, zero))));
  }
#endif
  for (; i + 4 <= pixels; i += 4) {
    uint8_t* q = p + static_cast<std::ptrdiff_t>(i) * 4;
    for (int k = 0; k < 16; ++k) q[k] = blendChannel(q[k], inva, add16[k]);
  }
  for (; i < pixels; ++i) {
    uint8_t* q = p + static_cast<std::ptrdiff_t>(i) * 4;
    for (int k = 0; k < 4; ++k) q[k] = blendChannel(q[k], inva, add[k]);
  }
}

}  // namespace

bool Painter::directArea(SDL_Rect& area) {
  SDL_RenderFlush(r_);  // what is queued lands on the target first
  const SDL_Surface* s = res_->softwareTarget();
  area = {0, 0, s->w, s->h};
  if (SDL_RenderIsClipEnabled(r_) != SDL_TRUE) return true;
  SDL_Rect clip;
  SDL_RenderGetClipRect(r_, &clip);
  return SDL_IntersectRect(&clip, &area, &area) == SDL_TRUE;
}

bool Painter::blendsDirectly() const {
  SDL_Surface* s = res_->softwareTarget();
  // 32-bit pixels with blue first in memory: ARGB8888, or a window's RGB888 (its top byte unused).
  const bool bgra = s && (s->format->format == SDL_PIXELFORMAT_ARGB8888 || s->format->format == SDL_PIXELFORMAT_RGB888);
  if (!bgra || SDL_BYTEORDER != SDL_LIL_ENDIAN || SDL_MUSTLOCK(s)) {
    return false;
  }
  if (SDL_GetRenderTarget(r_) != nullptr) return false;
  float scaleX = 1, scaleY = 1;
  SDL_RenderGetScale(r_, &scaleX, &scaleY);
  SDL_Rect view;
  SDL_RenderGetViewport(r_, &view);
  return scaleX == 1 && scaleY == 1 && view.x == 0 && view.y == 0 && view.w == s->w && view.h == s->h;
}

void Painter::fillPixels(const SDL_FRect* rects, int n, SDL_Color c) {
  if (n <= 0) return;
  if (c.a != 255 && blendsDirectly()) {
    // What is queued draws first; then the rectangles as the software renderer takes them (the
    // integer parts of position and size, at least a pixel), inside its clip.
    SDL_Surface* s = res_->softwareTarget();
    SDL_Rect clipPx;
    if (!directArea(clipPx)) return;
    for (int i = 0; i < n; ++i) {
      SDL_Rect px{static_cast<int>(rects[i].x), static_cast<int>(rects[i].y), std::max(static_cast<int>(rects[i].w), 1),
                  std::max(static_cast<int>(rects[i].h), 1)};
      SDL_Rect area;
      if (!SDL_IntersectRect(&px, &clipPx, &area)) continue;
      auto* row = static_cast<uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(area.y) * s->pitch +
                  static_cast<std::ptrdiff_t>(area.x) * 4;
      for (int y = 0; y < area.h; ++y, row += s->pitch) blendRun(row, area.w, c);
    }
    return;
  }
  SDL_SetRenderDrawBlendMode(r_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
  if (n == 1) {
    SDL_RenderFillRectF(r_, rects);
  } else {
    SDL_RenderFillRectsF(r_, rects, n);
  }
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

void Painter::gradientRect(const Rect& r, Color top, Color bottom) {
  if (r.w <= 0 || r.h <= 0) return;
  // Bands of about three pixels: smooth to the eye and far cheaper than shaded triangles.
  float pxH = r.h * sy_;
  int bands = std::clamp(static_cast<int>(pxH / 3.0f), 1, 1024);
  float bandH = r.h / static_cast<float>(bands);
  for (int i = 0; i < bands; ++i) {
    float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(bands);
    float y0 = r.y + bandH * static_cast<float>(i);
    // Cover whole pixel rows so neighbouring bands leave no seams.
    fillRect({r.x, y0, r.w, bandH + 1.0f / sy_}, lerp(bottom, top, t));
  }
}

namespace {
// Half the width a rounded rectangle loses at a height `d` into a corner of radius `rad`.
float cornerInset(float d, float rad) {
  if (d >= rad) return 0;
  float k = rad - d;
  return rad - std::sqrt(std::max(0.0f, rad * rad - k * k));
}
}  // namespace

void Painter::spans(const Rect& r, float radius, Color c, const Rect* hole, float holeRadius) {
  // Pixel rows: the software renderer fills axis-aligned rectangles fast, while fans of thin
  // triangles cost their bounding boxes many times over.
  SDL_Rect px = toPixels(r);
  if (px.w <= 0 || px.h <= 0) return;
  float rad = std::clamp(radius * sy_, 0.0f, std::min(px.w, px.h) * 0.5f);
  SDL_Rect hp{0, 0, 0, 0};
  float hrad = 0;
  if (hole) {
    hp = toPixels(*hole);
    hrad = std::clamp(holeRadius * sy_, 0.0f, std::max(0.0f, std::min(hp.w, hp.h) * 0.5f));
  }
  std::vector<SDL_FRect> rows;
  auto span = [&](float x0, float x1, int y, int h) {
    if (x1 > x0) rows.push_back({x0, static_cast<float>(y), x1 - x0, static_cast<float>(h)});
  };
  int y = px.y;
  const int yEnd = px.y + px.h;
  while (y < yEnd) {
    float fromTop = static_cast<float>(y - px.y) + 0.5f, fromBottom = static_cast<float>(yEnd - y) - 0.5f;
    float inset = cornerInset(std::min(fromTop, fromBottom), rad);
    // Rows without a corner or the hole's edge go in one block.
    int h = 1;
    bool straight = inset == 0 && (!hole || y < hp.y || y >= hp.y + hp.h);
    if (straight) {
      int stop = yEnd - static_cast<int>(std::ceil(rad));
      if (hole && y < hp.y) stop = std::min(stop, hp.y);
      h = std::max(1, stop - y);
    }
    float x0 = static_cast<float>(px.x) + inset, x1 = static_cast<float>(px.x + px.w) - inset;
    if (hole && y >= hp.y && y < hp.y + hp.h) {
      float ht = static_cast<float>(y - hp.y) + 0.5f, hb = static_cast<float>(hp.y + hp.h - y) - 0.5f;
      float hi = cornerInset(std::min(ht, hb), hrad);
      float h0 = static_cast<float>(hp.x) + hi, h1 = static_cast<float>(hp.x + hp.w) - hi;
      span(x0, std::min(h0, x1), y, 1);
      span(std::max(h1, x0), x1, y, 1);
    } else {
      span(x0, x1, y, h);
    }
    y += h;
  }
  fillPixels(rows.data(), static_cast<int>(rows.size()), toSdlColor(c));
}

void Painter::roundedRect(const Rect& r, float radius, Color c) {
  if (c.a <= 0 || r.w <= 0 || r.h <= 0) return;
  if (radius <= 0.5f) {
    fillRect(r, c);
    return;
  }
  spans(r, radius, c, nullptr, 0);
}

void Painter::roundedFrame(const Rect& r, float radius, float width, Color c) {
  if (c.a <= 0 || width <= 0 || r.w <= 0 || r.h <= 0) return;
  width = std::min(width, std::min(r.w, r.h) * 0.5f);
  Rect inner{r.x + width, r.y + width, r.w - 2 * width, r.h - 2 * width};
  spans(r, radius, c, &inner, std::max(radius - width, 0.0f));
}

void Painter::circle(Vec2 centre, float radius, Color c) {
  if (radius <= 0) return;
  spans({centre.x - radius, centre.y - radius, radius * 2, radius * 2}, radius, c, nullptr, 0);
}

void Painter::pie(Vec2 centre, float radius, float startDeg, float sweepDeg, Color c) {
  if (c.a <= 0 || radius <= 0 || sweepDeg <= 0) return;
  float px = radius * std::max(sx_, sy_);
  int seg = std::clamp(static_cast<int>(px * 0.5f), 8, 64);
  seg = std::max(2, static_cast<int>(std::ceil(seg * std::min(sweepDeg, 360.0f) / 360.0f)));
  std::vector<Vec2> rim;
  for (int i = 0; i <= seg; ++i) {
    float a = (startDeg + std::min(sweepDeg, 360.0f) * static_cast<float>(i) / seg) * kDegToRad;
    rim.push_back(centre + Vec2{std::cos(a), std::sin(a)} * radius);
  }
  std::vector<PaintVertex> v;
  for (std::size_t i = 0; i + 1 < rim.size(); ++i) {
    v.push_back({centre, c, {}});
    v.push_back({rim[i], c, {}});
    v.push_back({rim[i + 1], c, {}});
  }
  triangles(v.data(), v.size());
}

void Painter::line(Vec2 a, Vec2 b, float width, Color c) {
  Vec2 d = b - a;
  float len = glm::length(d);
  if (len <= 0 || c.a <= 0) return;
  Vec2 n = Vec2{-d.y, d.x} / len * (width * 0.5f);
  PaintVertex v[6] = {{a + n, c, {}}, {b + n, c, {}}, {b - n, c, {}}, {a + n, c, {}}, {b - n, c, {}}, {a - n, c, {}}};
  triangles(v, 6);
}

void Painter::triangles(const PaintVertex* v, std::size_t n, SDL_Texture* tex) {
  if (n < 3) return;
  scratch_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    scratch_[i].position = toPixels(v[i].pos);
    scratch_[i].color = toSdlColor(v[i].color);
    scratch_[i].tex_coord = {v[i].uv.x, v[i].uv.y};
  }
  trianglesPx(scratch_.data(), static_cast<int>(n), tex);
}

namespace {

// Writes one opaque colour over a run of ARGB8888 pixels, four at a store where the machine has
// 128-bit stores (the compiler keeps a plain fill to one pixel a step).
void fillRun(uint8_t* p, int pixels, SDL_Color c) {
  const uint32_t v = 0xFF000000u | static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b;
  int i = 0;
#if defined(__SSE2__)
  const __m128i four = _mm_set1_epi32(static_cast<int>(v));
  for (; i + 4 <= pixels; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + static_cast<std::ptrdiff_t>(i) * 4), four);
#endif
  auto* q = reinterpret_cast<uint32_t*>(p);
  for (; i < pixels; ++i) q[i] = v;
}

// std::ceil of a float within the range of int, without a call into the maths library.
inline int ceilToInt(float f) {
  const int i = static_cast<int>(f);  // towards zero
  return i + (static_cast<float>(i) < f ? 1 : 0);
}

// A triangle of one colour filled straight into an ARGB8888 surface, row by row, inside `clip`:
// a pixel is in when its centre is (left and top edges in, right and bottom out, so triangles
// sharing an edge cover each pixel once). Opaque colours are written, see-through ones blended
// as SDL blends them.
void fillTriangle(SDL_Surface* s, const SDL_Rect& clip, SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_Color col) {
  if (a.y > b.y) std::swap(a, b);
  if (b.y > c.y) std::swap(b, c);
  if (a.y > b.y) std::swap(a, b);
  if (!(c.y > a.y) || !std::isfinite(a.x + b.x + c.x + a.y + c.y)) return;  // no height, or not a number
  // Pixel bounds from floats clamped first, so far-off corners never overflow an int.
  auto pixel = [](float v, int lo, int hi) {
    return ceilToInt(std::clamp(v - 0.5f, static_cast<float>(lo), static_cast<float>(hi)));
  };
  const int yTop = pixel(a.y, clip.y, clip.y + clip.h);
  const int yEnd = pixel(c.y, clip.y, clip.y + clip.h);
  const bool opaque = col.a == 255;
  // x along an edge at height y (the edge spans that height).
  auto along = [](SDL_FPoint p, SDL_FPoint q, float y) { return p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y); };
  for (int y = yTop; y < yEnd; ++y) {
    const float yc = static_cast<float>(y) + 0.5f;
    float xl = along(a, c, yc);
    float xr = yc < b.y ? (b.y > a.y ? along(a, b, yc) : b.x) : (c.y > b.y ? along(b, c, yc) : b.x);
    if (xl > xr) std::swap(xl, xr);
    const int x0 = pixel(xl, clip.x, clip.x + clip.w);
    const int x1 = pixel(xr, clip.x, clip.x + clip.w);
    if (x1 <= x0) continue;
    uint8_t* row = static_cast<uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch +
                   static_cast<std::ptrdiff_t>(x0) * 4;
    if (opaque) fillRun(row, x1 - x0, col);
    else blendRun(row, x1 - x0, col);
  }
}

bool sameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// x / 255 for x up to 255 * 255, exactly (as SDL's blitters divide).
inline uint32_t div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// A picture tinted by `c` blended over a row of ARGB8888 pixels with the arithmetic of SDL's
// blitter for tinted copies: the tint multiplies the picture, its alpha the colours, then
// dst = src + dst * (255 - a) / 255.
void blendTintedRow(const uint32_t* src, uint32_t* dst, int pixels, SDL_Color c) {
  for (int i = 0; i < pixels; ++i) {
    const uint32_t sp = src[i];
    uint32_t sa = div255((sp >> 24) * c.a);
    // No alpha left: dst * 255 / 255 is dst again, byte for byte (most of a text's pixels).
    if (sa == 0) continue;
    uint32_t sr = div255(((sp >> 16) & 0xFF) * c.r);
    uint32_t sg = div255(((sp >> 8) & 0xFF) * c.g);
    uint32_t sb = div255((sp & 0xFF) * c.b);
    if (sa < 255) {
      sr = div255(sr * sa);
      sg = div255(sg * sa);
      sb = div255(sb * sa);
    }
    const uint32_t dp = dst[i], inv = 255 - sa;
    const uint32_t dr = sr + div255(((dp >> 16) & 0xFF) * inv);
    const uint32_t dg = sg + div255(((dp >> 8) & 0xFF) * inv);
    const uint32_t db = sb + div255((dp & 0xFF) * inv);
    const uint32_t da = sa + div255((dp >> 24) * inv);
    dst[i] = da << 24 | dr << 16 | dg << 8 | db;
  }
}

// A picture blended untinted over a row of ARGB8888 pixels with the arithmetic of SDL's blitter
// for plain copies: each channel (the alpha channel as if its source were 255) keeps
// dst * (255 - a) >> 8 and gains src * a >> 8, both rounded down; see-through pixels leave the
// row as it is, opaque ones replace it.
void blendPlainRow(const uint32_t* src, uint32_t* dst, int pixels) {
  for (int i = 0; i < pixels; ++i) {
    const uint32_t sp = src[i], a = sp >> 24;
    if (a == 0) continue;
    if (a == 255) {
      dst[i] = sp;
      continue;
    }
    const uint32_t dp = dst[i], inv = 255 - a;
    const uint32_t r = ((((sp >> 16) & 0xFF) * a) >> 8) + ((((dp >> 16) & 0xFF) * inv) >> 8);
    const uint32_t g = ((((sp >> 8) & 0xFF) * a) >> 8) + ((((dp >> 8) & 0xFF) * inv) >> 8);
    const uint32_t b = (((sp & 0xFF) * a) >> 8) + (((dp & 0xFF) * inv) >> 8);
    const uint32_t da = ((255 * a) >> 8) + (((dp >> 24) * inv) >> 8);
    dst[i] = da << 24 | r << 16 | g << 8 | b;
  }
}

// Whether blendPlainRow gives the bytes this SDL gives for a plain blended copy onto ARGB8888:
// checked once, on every alpha over a spread of source and target values, as SDL may pick
// another blitter on another machine or version (then plain copies stay SDL's).
bool plainBlendIsSdls() {
  static const bool same = [] {
    constexpr int kW = 64, kH = 256;  // x: the values, y: the alpha
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = dst ? SDL_CreateSoftwareRenderer(dst) : nullptr;
    bool ok = src && dst && r;
    std::vector<uint32_t> want;
    if (ok) {
      for (int y = 0; y < kH; ++y) {
        auto* sRow = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(src->pixels) + y * src->pitch);
        auto* dRow = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + y * dst->pitch);
        for (int x = 0; x < kW; ++x) {
          const auto v = static_cast<uint32_t>(x * 4 + (y & 3));
          sRow[x] = static_cast<uint32_t>(y) << 24 | v << 16 | (255 - v) << 8 | ((v * 37) & 0xFF);
          dRow[x] = ((v * 91) & 0xFF) << 24 | ((v * 53 + 7) & 0xFF) << 16 | (v ^ 0xA5) << 8 | (255 - v);
        }
        want.insert(want.end(), dRow, dRow + kW);
        blendPlainRow(sRow, want.data() + static_cast<std::ptrdiff_t>(y) * kW, kW);
      }
      SDL_Texture* t = SDL_CreateTextureFromSurface(r, src);
      ok = t != nullptr;
      if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        const SDL_Rect all{0, 0, kW, kH};
        SDL_RenderCopy(r, t, nullptr, &all);
        SDL_RenderFlush(r);
        SDL_DestroyTexture(t);
        for (int y = 0; y < kH && ok; ++y) {
          const auto* dRow = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(dst->pixels) + y * dst->pitch);
          ok = std::equal(dRow, dRow + kW, want.begin() + static_cast<std::ptrdiff_t>(y) * kW);
        }
      }
    }
    if (r) SDL_DestroyRenderer(r);
    if (dst) SDL_FreeSurface(dst);
    if (src) SDL_FreeSurface(src);
    return ok;
  }();
  return same;
}

}  // namespace

bool Painter::blendTinted(SDL_Texture* t, const SDL_Rect& px, SDL_Color c) {
  if (!blendsDirectly()) return false;
  SDL_Surface* s = res_->softwareTarget();
  // Untinted copies keep SDL's own rounding, which the painter matches on ARGB8888 targets.
  const bool plain = sameColor(c, SDL_Color{255, 255, 255, 255});
  if (plain && (s->format->format != SDL_PIXELFORMAT_ARGB8888 || !plainBlendIsSdls())) return false;
  const SDL_Surface* from = res_->pixelsOf(t);
  if (!from || from->w != px.w || from->h != px.h) return false;
  SDL_Rect clipPx;
  if (!directArea(clipPx)) return true;
  SDL_Rect area;
  if (!SDL_IntersectRect(&px, &clipPx, &area)) return true;
  for (int y = 0; y < area.h; ++y) {
    const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(from->pixels) +
                                                        static_cast<std::ptrdiff_t>(area.y - px.y + y) * from->pitch) +
                      (area.x - px.x);
    auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) +
                                            static_cast<std::ptrdiff_t>(area.y + y) * s->pitch) +
                area.x;
    if (plain) blendPlainRow(src, dst, area.w);
    else blendTintedRow(src, dst, area.w, c);
  }
  return true;
}

void Painter::texturedOnTarget(const SDL_Vertex* v, int n, SDL_Texture* tex) {
  SDL_Surface* s = res_->softwareTarget();
  SDL_Rect clipPx;
  if (n < 3 || !directArea(clipPx)) return;
  // Every pixel the batch may touch: its corners' bounds, a pixel wider all round, in the clip.
  float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
  for (int i = 1; i < n; ++i) {
    minX = std::min(minX, v[i].position.x);
    maxX = std::max(maxX, v[i].position.x);
    minY = std::min(minY, v[i].position.y);
    maxY = std::max(maxY, v[i].position.y);
  }
  if (!std::isfinite(minX + maxX + minY + maxY)) {
    SDL_RenderGeometry(r_, tex, v, n, nullptr, 0);
    return;
  }
  auto bound = [](float f, int lo, int hi) { return static_cast<int>(std::clamp(f, static_cast<float>(lo), static_cast<float>(hi))); };
  const int x0 = bound(std::floor(minX) - 1, clipPx.x, clipPx.x + clipPx.w);
  const int x1 = bound(std::ceil(maxX) + 2, clipPx.x, clipPx.x + clipPx.w);
  const int y0 = bound(std::floor(minY) - 1, clipPx.y, clipPx.y + clipPx.h);
  const int y1 = bound(std::ceil(maxY) + 2, clipPx.y, clipPx.y + clipPx.h);
  if (x1 <= x0 || y1 <= y0) return;
  const SDL_Rect box{x0, y0, x1 - x0, y1 - y0};
  const std::size_t rowBytes = static_cast<std::size_t>(box.w) * 4;
  auto row = [&](int y) {
    return static_cast<uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(box.y + y) * s->pitch +
           static_cast<std::ptrdiff_t>(box.x) * 4;
  };
  Hash64 key;
  key.bytes(v, static_cast<std::size_t>(n) * sizeof(SDL_Vertex));
  key.word(reinterpret_cast<uintptr_t>(tex));
  key.word(res_->textureGeneration());
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_ScaleMode scale = SDL_ScaleModeNearest;
  SDL_GetTextureBlendMode(tex, &blend);
  SDL_GetTextureScaleMode(tex, &scale);
  key.word(static_cast<uint64_t>(blend) << 8 | static_cast<uint64_t>(scale));
  key.bytes(&clipPx, sizeof clipPx);
  for (int y = 0; y < box.h; ++y) key.bytes(row(y), rowBytes);
  if (const RenderResources::TriangleResult* kept = res_->triangleResult(key.h, box)) {
    for (int y = 0; y < box.h; ++y) std::memcpy(row(y), kept->pixels.data() + static_cast<std::size_t>(y) * rowBytes, rowBytes);
    return;
  }
  SDL_RenderGeometry(r_, tex, v, n, nullptr, 0);
  SDL_RenderFlush(r_);
  std::vector<uint8_t> after(rowBytes * static_cast<std::size_t>(box.h));
  for (int y = 0; y < box.h; ++y) std::memcpy(after.data() + static_cast<std::size_t>(y) * rowBytes, row(y), rowBytes);
  res_->keepTriangleResult(key.h, box, std::move(after));
}

void Painter::trianglesPx(const SDL_Vertex* v, int n, SDL_Texture* tex) {
  if (n < 3) return;
  if (!tex && blendsDirectly()) {
    // Flat triangles (the scene's faces, shadows, particles) are filled here: SDL's software
    // rasteriser pays several microseconds a triangle, however small. Triangles whose corners
    // differ in colour still go to SDL, in their turn.
    SDL_Surface* s = res_->softwareTarget();
    SDL_Rect clipPx;
    if (!directArea(clipPx)) return;
    const int count = n - n % 3;
    int shaded = -1;  // first of a run of triangles left to SDL
    auto toSdl = [&](int end) {
      if (shaded < 0) return;
      bool opaque = true;
      for (int i = shaded; i < end && opaque; ++i) opaque = v[i].color.a == 255;
      if (opaque) SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
      SDL_RenderGeometry(r_, nullptr, v + shaded, end - shaded, nullptr, 0);
      if (opaque) SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
      SDL_RenderFlush(r_);
      shaded = -1;
    };
    for (int i = 0; i < count; i += 3) {
      const SDL_Color c = v[i].color;
      if (!sameColor(c, v[i + 1].color) || !sameColor(c, v[i + 2].color)) {
        if (shaded < 0) shaded = i;
        continue;
      }
      toSdl(i);
      if (c.a == 0) continue;
      fillTriangle(s, clipPx, v[i].position, v[i + 1].position, v[i + 2].position, c);
    }
    toSdl(count);
    return;
  }
  if (tex) {
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    if (!blendsDirectly()) {
      SDL_RenderGeometry(r_, tex, v, n - n % 3, nullptr, 0);
      return;
    }
    texturedOnTarget(v, n - n % 3, tex);
    return;
  }
  // Opaque shapes skip blending: much cheaper for the software renderer.
  bool opaque = true;
  for (int i = 0; i < n && opaque; ++i) opaque = v[i].color.a == 255;
  if (opaque) SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  SDL_RenderGeometry(r_, nullptr, v, n - n % 3, nullptr, 0);
  if (opaque) SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

// ---------------------------------------------------------------- text

std::vector<std::string> Painter::layoutLines(std::string_view s, const TextStyle& style, float wrapWidth) const {
  std::vector<std::string> out;
  int px = textPixelSize(style.size);
  std::size_t start = 0;
  while (start <= s.size()) {
    std::size_t nl = s.find('\n', start);
    std::string_view para = s.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    if (wrapWidth <= 0) {
      out.emplace_back(para);
    } else {
      float maxPx = wrapWidth * sx_;
      std::string line;
      std::size_t i = 0;
      while (i <= para.size()) {
        std::size_t sp = para.find(' ', i);
        std::string_view word = para.substr(i, sp == std::string_view::npos ? std::string_view::npos : sp - i);
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (!line.empty() && static_cast<float>(fonts::measure(candidate, px, style.bold).x) > maxPx) {
          out.push_back(line);
          line = std::string(word);
        } else {
          line = candidate;
        }
        if (sp == std::string_view::npos) break;
        i = sp + 1;
      }
      out.push_back(line);
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return out;
}

Vec2 Painter::measureText(std::string_view s, const TextStyle& style, float wrapWidth) const {
  auto lines = layoutLines(s, style, wrapWidth);
  int px = textPixelSize(style.size);
  float w = 0;
  for (auto& l : lines) w = std::max(w, static_cast<float>(fonts::measure(l, px, style.bold).x) / sx_);
  float lh = static_cast<float>(fonts::lineHeight(px, style.bold)) / sy_ * style.lineSpacing;
  return {w, lh * static_cast<float>(lines.size())};
}

float Painter::fitTextSize(std::string_view s, const TextStyle& style, const Rect& box, float minSize) const {
  if (s.empty() || minSize <= 0 || minSize >= style.size) return style.size;
  auto fits = [&](float size) {
    TextStyle t = style;
    t.size = size;
    const float wrapWidth = style.wrap ? box.w : 0;
    Vec2 m = measureText(s, t, wrapWidth);
    if (layoutLines(s, t, wrapWidth).size() == 1) m.y = size;
    return m.x <= box.w + 0.01f && m.y <= box.h + 0.01f;
  };
  if (fits(style.size)) return style.size;
  // Whole pixels of this painter, from the largest below the style's size down to the minimum.
  const float step = 1.0f / sy_;
  const int top = textPixelSize(style.size);
  for (int px = top - 1; static_cast<float>(px) * step >= minSize - 1e-4f && px >= 1; --px) {
    if (fits(static_cast<float>(px) * step)) return static_cast<float>(px) * step;
  }
  return minSize;
}

void Painter::drawLines(const std::vector<std::string>& lines, Vec2 topLeft, float blockWidth, const TextStyle& style,
                        Color color, Vec2 offset, bool outlinePass) {
  if (color.a <= 0) return;
  int px = textPixelSize(style.size);
  int outlinePx = outlinePass ? std::max(1, static_cast<int>(std::lround(style.outlineWidth * sy_))) : 0;
  float lh = static_cast<float>(fonts::lineHeight(px, style.bold)) / sy_ * style.lineSpacing;
  float k = style.halign == HAlign::Left ? 0.0f : (style.halign == HAlign::Center ? 0.5f : 1.0f);
  SDL_Color c = toSdlColor(color);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    RenderResources::Tex t = res_->text(lines[i], px, style.bold, outlinePx);
    if (!t) continue;
    float innerW = static_cast<float>(t.w - 2 * outlinePx) / sx_;
    float x = topLeft.x + (blockWidth - innerW) * k + offset.x;
    float y = topLeft.y - lh * static_cast<float>(i) + offset.y;  // top of the line box
    SDL_FPoint p = toPixels(Vec2{x, y});
    // Centre the font's line box inside a line of `lh`.
    float pad = (lh * sy_ - static_cast<float>(fonts::lineHeight(px, style.bold))) * 0.5f;
    SDL_Rect dst{static_cast<int>(std::lround(p.x)) - outlinePx, static_cast<int>(std::lround(p.y + pad)) - outlinePx, t.w,
                 t.h};
    if (blendTinted(t.tex, dst, c)) continue;
    SDL_SetTextureColorMod(t.tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t.tex, c.a);
    SDL_RenderCopy(r_, t.tex, nullptr, &dst);
  }
}

void Painter::text(std::string_view s, Vec2 anchor, const TextStyle& style) {
  if (s.empty()) return;
  auto lines = layoutLines(s, style, 0);
  Vec2 size = measureText(s, style, 0);
  float kx = style.halign == HAlign::Left ? 0.0f : (style.halign == HAlign::Center ? 0.5f : 1.0f);
  float ky = style.valign == VAlign::Top ? 0.0f : (style.valign == VAlign::Middle ? 0.5f : 1.0f);
  Vec2 topLeft{anchor.x - size.x * kx, anchor.y + size.y * ky};
  if (style.shadowColor.a > 0) drawLines(lines, topLeft, size.x, style, style.shadowColor, style.shadowOffset, false);
  if (style.outlineWidth > 0) drawLines(lines, topLeft, size.x, style, style.outlineColor, {0, 0}, true);
  drawLines(lines, topLeft, size.x, style, style.color, {0, 0}, false);
}

void Painter::textBox(std::string_view s, const Rect& box, const TextStyle& style) {
  if (s.empty()) return;
  auto lines = layoutLines(s, style, style.wrap ? box.w : 0);
  int px = textPixelSize(style.size);
  float lh = static_cast<float>(fonts::lineHeight(px, style.bold)) / sy_ * style.lineSpacing;
  float blockH = lh * static_cast<float>(lines.size());
  float top = style.valign == VAlign::Top      ? box.y + box.h
              : style.valign == VAlign::Middle ? box.y + (box.h + blockH) * 0.5f
                                               : box.y + blockH;
  Vec2 topLeft{box.x, top};
  if (style.shadowColor.a > 0) drawLines(lines, topLeft, box.w, style, style.shadowColor, style.shadowOffset, false);
  if (style.outlineWidth > 0) drawLines(lines, topLeft, box.w, style, style.outlineColor, {0, 0}, true);
  drawLines(lines, topLeft, box.w, style, style.color, {0, 0}, false);
}

void Painter::emoji(std::string_view e, const Rect& r, Color tint, float turnDeg) {
  if (tint.a <= 0 || r.w <= 0 || r.h <= 0) return;
  float aspect = res_->emojiAspect(e);
  float w = r.w, h = r.w / aspect;
  if (h > r.h) {
    h = r.h;
    w = h * aspect;
  }
  Rect fit{r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h};
  RenderResources::Tex t = res_->emoji(e, static_cast<int>(std::ceil(h * sy_)));
  if (t) texture(t.tex, fit, tint, turnDeg);
}

void Painter::texture(SDL_Texture* t, const Rect& r, Color tint, float turnDeg) {
  if (!t || tint.a <= 0) return;
  SDL_FPoint tl = toPixels(Vec2{r.x, r.y + r.h});
  SDL_FRect dst{tl.x, tl.y, r.w * sx_, r.h * sy_};
  if (std::abs(turnDeg) < 1e-3f || std::abs(turnDeg - 360.0f) < 1e-3f) {
    copy(t, dst, SDL_FLIP_NONE, 0, toSdlColor(tint));
  } else {
    // Pixel space has y down: a counter-clockwise turn is a negative SDL angle.
    copy(t, dst, SDL_FLIP_NONE, -static_cast<double>(turnDeg), toSdlColor(tint));
  }
}

bool Painter::inside(const SDL_Rect& px) const {
  SDL_Rect clipPx;
  SDL_RenderGetClipRect(r_, &clipPx);
  if (SDL_RenderIsClipEnabled(r_) == SDL_FALSE) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    clipPx = {0, 0, w, h};
  }
  return px.x >= clipPx.x && px.y >= clipPx.y && px.x + px.w <= clipPx.x + clipPx.w && px.y + px.h <= clipPx.y + clipPx.h;
}

void Painter::copy(SDL_Texture* t, const SDL_FRect& dst, SDL_RendererFlip flip, double angle, SDL_Color c) {
  // SDL turns nothing for a whole number of turns without a flip.
  bool turned = flip != SDL_FLIP_NONE || static_cast<int>(angle / 360) != angle / 360;
  // The software renderer draws a rectangle from the integer parts of its position and size.
  const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
  RenderResources::Tex exact;
  if (res_->software() && w > 0 && h > 0) {
    SDL_Rect px{static_cast<int>(dst.x), static_cast<int>(dst.y), w, h};
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(r_, &outW, &outH);
    bool beyondTarget = px.x < 0 || px.y < 0 || px.x + w > outW || px.y + h > outH;
    // A plain scaled copy clipped inside the target stretches only the part that shows, so the
    // picture at its exact size would round differently there: SDL stretches those itself. A
    // turned one, and one reaching past the target, are stretched whole before anything else.
    if (turned || beyondTarget || inside(px)) exact = res_->exactSize(t, w, h);
    if (exact && !turned) {
      if (blendTinted(exact.tex, px, c)) return;
      SDL_SetTextureColorMod(exact.tex, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(exact.tex, c.a);
      SDL_RenderCopy(r_, exact.tex, nullptr, &px);
      return;
    }
  }
  if (!turned) {
    // A copy at the picture's own size lands on whole pixels (the integer parts of its corner).
    if (w > 0 && h > 0 &&
        blendTinted(t, SDL_Rect{static_cast<int>(dst.x), static_cast<int>(dst.y), w, h}, c)) {
      return;
    }
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    SDL_RenderCopyF(r_, t, nullptr, &dst);
    return;
  }
  if (exact) {
    // The turn of the picture already at its size: SDL skips its own stretch and turns the same
    // pixels about the same centre. Nearest samples while it turns from frame to frame.
    SDL_SetTextureColorMod(exact.tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(exact.tex, c.a);
    bool moving = res_->turning(exact.tex, static_cast<float>(angle));
    SDL_SetTextureScaleMode(exact.tex, moving ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_FRect sized{dst.x, dst.y, static_cast<float>(w), static_cast<float>(h)};
    SDL_FPoint centre{dst.w / 2.0f, dst.h / 2.0f};
    SDL_RenderCopyExF(r_, exact.tex, nullptr, &sized, angle, &centre, flip);
    return;
  }
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, c.a);
  SDL_RenderCopyExF(r_, t, nullptr, &dst, angle, nullptr, flip);
}

}  // namespace outwit
