#pragma once
// Drawing on an SDL_Renderer in the game's logical screen space: 1080 x 1920, origin at the
// bottom left, y up. A Painter maps that space into a pixel viewport of the renderer (a window's
// letterboxed area, an offscreen surface). Fonts, text and emoji textures are cached per renderer
// (RenderResources); a host that destroys a renderer first calls RenderResources::release on it.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/core/math.h"

typedef struct _TTF_Font TTF_Font;

namespace outwit {

inline constexpr float kScreenWidth = 1080.0f;
inline constexpr float kScreenHeight = 1920.0f;

// A rectangle in logical screen space: (x, y) is its bottom-left corner.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + w, y + h}; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The largest rectangle of the logical screen's 9:16 shape centred in a w x h pixel area.
SDL_Rect letterbox(int w, int h);

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
  float size = 48;  // font size in logical pixels
  Color color{1, 1, 1, 1};
  bool bold = false;
  HAlign halign = HAlign::Center;
  VAlign valign = VAlign::Middle;
  bool wrap = false;        // word wrap inside the box width (textBox only)
  float lineSpacing = 1.0f;  // multiple of the font's line height
  float outlineWidth = 0;    // logical pixels; 0 none
  Color outlineColor{0, 0, 0, 1};
  Vec2 shadowOffset{0, 0};  // logical pixels; drawn when the shadow colour is not transparent
  Color shadowColor{0, 0, 0, 0};
};

// A vertex in logical screen space.
struct PaintVertex {
  Vec2 pos;
  Color color{1, 1, 1, 1};
  Vec2 uv{0, 0};
};

SDL_Color toSdlColor(const Color& c);
Color multiply(const Color& a, const Color& b);
Color withAlpha(Color c, float alphaFactor);

// Fonts: DejaVu Sans (regular and bold) at any pixel size, with an optional outline; the colour
// emoji font at its only size. Shared by every renderer; null when the font file cannot be opened.
namespace fonts {
TTF_Font* text(int pixelSize, bool bold, int outlinePx = 0);
TTF_Font* emoji();
// Natural size in pixels of one line of text.
SDL_Point measure(std::string_view s, int pixelSize, bool bold);
int lineHeight(int pixelSize, bool bold);
}  // namespace fonts

// Textures made for one renderer: emoji at a few sizes, rendered lines of text, image files.
class RenderResources {
 public:
  struct Tex {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    explicit operator bool() const { return tex != nullptr; }
  };

  static RenderResources& of(SDL_Renderer* r);
  // Frees every texture made for `r`; call before destroying the renderer.
  static void release(SDL_Renderer* r);

  ~RenderResources();
  RenderResources(const RenderResources&) = delete;
  RenderResources& operator=(const RenderResources&) = delete;

  // An emoji picture at least `pixelHeight` tall where possible (sizes step by about 1.33 so a
  // scaled draw stays sharp). Empty for an unknown or empty emoji.
  Tex emoji(std::string_view e, int pixelHeight);
  // Aspect (width / height) of an emoji picture; 136/128 for most.
  float emojiAspect(std::string_view e);
  // One line of white text (colour it with a tint); outlinePx > 0 gives the outline glyphs.
  Tex text(std::string_view s, int pixelSize, bool bold, int outlinePx = 0);
  // A PNG (or other image) file; empty when it cannot be loaded (logged once).
  Tex image(const std::string& path);

  // --- Software drawing ---
  // SDL's software renderer stretches a picture to its drawn size again on every draw. Emoji
  // drawn at one size for more than a frame are stretched once instead: exactSize() gives the
  // picture already at w x h pixels (made with the same linear stretch SDL applies, so it draws
  // the same pixels), or an empty Tex when the size is new this frame or the renderer draws on
  // the GPU, which scales for free. Kept while used; bounded like text.
  bool software() const { return software_; }
  Tex exactSize(SDL_Texture* picture, int w, int h);
  std::size_t exactSizeCount() const { return sized_.size(); }
  // Whether a picture drawn turned by `degrees` is turning: drawn at another angle in the
  // previous frame and not at this one. Turning pictures are sampled nearest (a smooth turn of
  // the whole bitmap costs several times more, and in motion the difference does not show);
  // still ones smoothly, as always.
  bool turning(SDL_Texture* t, float degrees);
  // The surface a software renderer draws on, when its owner tells (the offscreen renderer):
  // blended fills then write the pixels directly, by the same arithmetic as SDL, several times
  // faster. Null: SDL blends them.
  void setSoftwareTarget(SDL_Surface* s) { target_ = s; }
  SDL_Surface* softwareTarget() const { return target_; }

  // The world's last picture on a software target: the pixels of a viewport just after the
  // cameras drew it, with the signature of what they drew (see RenderFacility::draw). A world
  // that draws exactly what it drew before is copied back from here, not rasterised again.
  struct WorldPicture {
    uint64_t signature = 0;      // of the stored pixels; meaningful when `stored`
    uint64_t lastSignature = 0;  // of the world drawn last, stored or not
    bool stored = false;
    SDL_Rect viewport{};
    std::vector<uint8_t> pixels;  // the viewport's rows, top to bottom
    // The inside of an opaque card over a world that moves: its pixels depend on the card and
    // what is drawn over it alone, and are kept the same way, by a signature of those.
    uint64_t interiorSignature = 0, lastInteriorSignature = 0;
    bool interiorStored = false;
    SDL_Rect interior{};
    std::vector<uint8_t> interiorPixels;
  };
  WorldPicture& worldPicture() { return world_; }
  // Grows by one whenever a texture of this renderer is destroyed: a signature that names
  // textures by address includes it, so a new texture at a freed address is never taken for the
  // old one.
  uint64_t textureGeneration() const { return texturesDestroyed_; }

  // What a textured triangle batch (a picture's shadow on the ground) made of the pixels under it,
  // by a key of everything that decides them (the batch, its texture, the clip and those pixels
  // before): SDL's textured triangles cost tens of nanoseconds a pixel, and a batch drawn again
  // over the same pixels gives the same ones. Null when not kept; the few used last are kept.
  struct TriangleResult {
    uint64_t key = 0;
    SDL_Rect box{};
    std::vector<uint8_t> pixels;  // the box's rows after the batch
    uint64_t lastUsed = 0;
  };
  const TriangleResult* triangleResult(uint64_t key, const SDL_Rect& box);
  void keepTriangleResult(uint64_t key, const SDL_Rect& box, std::vector<uint8_t> pixels);
  uint64_t triangleResultHits() const { return triangleHits_; }

  // The pixels of a texture this renderer made (ARGB8888, the same as the texture's own), kept
  // on a software renderer so the painter can blend them itself; null elsewhere.
  const SDL_Surface* pixelsOf(SDL_Texture* t) const {
    auto it = pixels_.find(t);
    return it == pixels_.end() ? nullptr : it->second;
  }

  // Starts a frame of `clock` (an engine) numbered `frame`. What the turning test remembers
  // counts only across consecutive frames of one clock.
  void beginFrame(const void* clock, uint64_t frame);
  // Drops textures not used for a while. Called once per drawn frame.
  void endFrame();
  std::size_t textureCount() const { return cache_.size(); }

 private:
  explicit RenderResources(SDL_Renderer* r);
  struct Entry {
    Tex tex;
    uint64_t lastUsed = 0;
    bool keep = false;  // images and emoji stay
  };
  struct Sized {
    Tex tex;
    uint64_t lastUsed = 0;
  };
  struct Turns {
    uint64_t frame = 0;
    std::vector<float> before, now;  // angles drawn in the previous frame and in this one
  };
  Tex lookup(const std::string& key);
  Tex store(const std::string& key, SDL_Surface* s, bool keep);
  // An emoji's picture `bucket` pixels tall (0: the font's own size); null when it cannot be drawn.
  static SDL_Surface* emojiSurface(std::string_view e, int bucket);
  void dropSized(std::map<std::tuple<SDL_Texture*, int, int>, Sized>::iterator it);

  SDL_Renderer* renderer_;
  bool software_ = false;
  SDL_Surface* target_ = nullptr;
  std::map<std::string, Entry, std::less<>> cache_;
  std::map<std::string, bool, std::less<>> failed_;
  std::map<SDL_Texture*, std::pair<std::string, int>> emojiOf_;  // emoji textures: emoji and size
  std::map<std::tuple<SDL_Texture*, int, int>, Sized> sized_;
  std::map<std::tuple<SDL_Texture*, int, int>, uint64_t> sizesAsked_;  // asked once, at this frame
  std::size_t sizedBytes_ = 0;
  std::map<SDL_Texture*, Turns> turns_;
  // A texture made from `s` (which it frees), blended, smooth; its pixels kept on a software
  // renderer. Null when SDL cannot make it.
  SDL_Texture* makeTexture(SDL_Surface* s);
  void destroyTexture(SDL_Texture* t);

  std::map<SDL_Texture*, SDL_Surface*> pixels_;
  std::vector<TriangleResult> triangleResults_;
  uint64_t triangleHits_ = 0;
  WorldPicture world_;
  uint64_t texturesDestroyed_ = 0;
  const void* clock_ = nullptr;
  uint64_t clockFrame_ = 0;
  uint64_t frame_ = 0;
};

class Painter {
 public:
  Painter(SDL_Renderer* r, SDL_Rect viewport);

  SDL_Renderer* renderer() const { return r_; }
  RenderResources& resources() const { return *res_; }
  const SDL_Rect& viewport() const { return vp_; }
  // Pixels per logical unit, horizontally and vertically.
  float scaleX() const { return sx_; }
  float scaleY() const { return sy_; }
  SDL_FPoint toPixels(Vec2 logical) const {
    return {static_cast<float>(vp_.x) + logical.x * sx_, static_cast<float>(vp_.y) + (kScreenHeight - logical.y) * sy_};
  }
  SDL_Rect toPixels(const Rect& r) const;
  // Restricts drawing to a logical rectangle (clipped to the viewport); clearClip() undoes it.
  void clip(const Rect& r);
  void clearClip();

  void fillRect(const Rect& r, Color c);
  void gradientRect(const Rect& r, Color top, Color bottom);
  void roundedRect(const Rect& r, float radius, Color c);
  // A rounded frame of `width` inside the rectangle's edge.
  void roundedFrame(const Rect& r, float radius, float width, Color c);
  void circle(Vec2 centre, float radius, Color c);
  // A filled pie slice from `startDeg` through `sweepDeg` (counter-clockwise, 0 = right).
  void pie(Vec2 centre, float radius, float startDeg, float sweepDeg, Color c);
  void line(Vec2 a, Vec2 b, float width, Color c);
  // A triangle list in logical space, untextured or textured (uv in 0..1).
  void triangles(const PaintVertex* v, std::size_t n, SDL_Texture* tex = nullptr);
  // A triangle list already in pixels. On a software target it can write, triangles of one
  // colour are filled by the painter (a pixel is in when its centre is: left and top edges in,
  // right and bottom out); the rest by SDL.
  void trianglesPx(const SDL_Vertex* v, int n, SDL_Texture* tex = nullptr);
  // True when trianglesPx fills flat triangles itself (see above).
  bool fillsFlatTriangles() const { return blendsDirectly(); }
  // Rectangles in pixels (the software renderer takes the integer parts of their positions and
  // sizes): opaque ones filled without blending, see-through ones blended (by the painter itself
  // on a software target it can write, see RenderResources::setSoftwareTarget).
  void fillPixels(const SDL_FRect* rects, int n, SDL_Color c);

  // Text: `anchor` is the point the block is aligned to (its left, centre or right and its top,
  // middle or bottom, by the style's alignment). Lines are split at '\n'.
  void text(std::string_view s, Vec2 anchor, const TextStyle& style);
  // Text laid out inside a box: aligned by the style, word-wrapped to the box width when
  // style.wrap is set.
  void textBox(std::string_view s, const Rect& box, const TextStyle& style);
  // Size in logical pixels of a text block (wrapped at `wrapWidth` when > 0).
  Vec2 measureText(std::string_view s, const TextStyle& style, float wrapWidth = 0) const;
  // The lines a text breaks into (at '\n', and at spaces to fit `wrapWidth` when > 0).
  std::vector<std::string> layoutLines(std::string_view s, const TextStyle& style, float wrapWidth) const;
  // Best fit: the largest size from style.size down to `minSize` (in steps of one pixel of this
  // painter) at which textBox lays the text out inside `box` (wrapped when style.wrap is set):
  // no line wider than the box, and the lines' height no taller (for a single line, the font
  // size: the space above and below its letters may overhang). `minSize` when even that does not
  // fit, style.size when it already fits.
  float fitTextSize(std::string_view s, const TextStyle& style, const Rect& box, float minSize) const;

  // An emoji fitted into a rectangle (its aspect kept, centred), tinted, and turned
  // counter-clockwise by `turnDeg` about the rectangle's centre.
  void emoji(std::string_view e, const Rect& r, Color tint = {1, 1, 1, 1}, float turnDeg = 0);
  // A texture stretched over a rectangle.
  void texture(SDL_Texture* t, const Rect& r, Color tint = {1, 1, 1, 1}, float turnDeg = 0);
  // A texture stretched over a rectangle in pixels, flipped and turned clockwise by `angle`
  // degrees about its centre, tinted by `c`.
  void copy(SDL_Texture* t, const SDL_FRect& dst, SDL_RendererFlip flip, double angle, SDL_Color c);

  int textPixelSize(float logicalSize) const;

 private:
  void drawLines(const std::vector<std::string>& lines, Vec2 topLeft, float blockWidth, const TextStyle& style,
                 Color color, Vec2 offset, bool outlinePass);
  bool blendsDirectly() const;
  // Before the painter writes the software target itself: draws what SDL has queued and gives
  // the pixels it may write (the target inside the renderer's clip); false when that is none.
  bool directArea(SDL_Rect& area);
  // A tinted copy of `t` at its own size onto `px`, blended by the painter itself on a software
  // target (SDL's tinted blit goes pixel by pixel the slow way). False when it is SDL's to draw.
  bool blendTinted(SDL_Texture* t, const SDL_Rect& px, SDL_Color c);
  // A textured triangle batch on a software target the painter can write: drawn by SDL, or, over
  // the same pixels as a time before, given the pixels it made then.
  void texturedOnTarget(const SDL_Vertex* v, int n, SDL_Texture* tex);
  // True when a pixel rectangle lies wholly inside the renderer's clip.
  bool inside(const SDL_Rect& px) const;
  // A rounded rectangle (minus a rounded hole) filled row by row.
  void spans(const Rect& r, float radius, Color c, const Rect* hole, float holeRadius);

  SDL_Renderer* r_;
  RenderResources* res_;
  SDL_Rect vp_;
  float sx_, sy_;
  std::vector<SDL_Vertex> scratch_;
};

}  // namespace outwit
