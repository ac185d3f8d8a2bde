#pragma once
// The render facility: draws a frame of the game into any SDL_Renderer (the desktop window, the
// headless offscreen surface). One entry point, draw(), paints
//   1. every live camera in increasing depth: its clear (colour or sky), then the scene's
//      renderers as depth-sorted, flat-shaded triangles (painter's algorithm), with planar shadows
//      on the ground plane;
//   2. the UI canvases (the event system's widgets) by sort order;
//   3. overlay painters registered by other parts of the engine (ads, help screens), by order.
// It also advances particles and trails each frame (step 6).
#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/channels.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/painter.h"
#include "platform/ui/event_system.h"

namespace outwit {

class RenderFacility;

// The scene's sky: a vertical gradient (top, horizon, bottom) with a few cloud puffs that move
// round as `rotation` (degrees) grows. Drawn by cameras whose clear is Camera::Clear::Sky.
struct Sky : ChannelTarget {
  Color top = Color::rgb(72, 132, 214);
  Color horizon = Color::rgb(186, 222, 247);
  Color bottom = Color::rgb(226, 239, 248);
  float rotation = 0;
  bool clouds = true;

  // Channels: "color" (the top colour), "horizon", "bottom"; float "rotation".
  bool setFloatChannel(std::string_view name, float v) override;
  std::optional<float> floatChannel(std::string_view name) const override;
  bool setColorChannel(std::string_view name, Color c) override;
  std::optional<Color> colorChannel(std::string_view name) const override;
};

// One camera's share of a frame: renderers add world-space polygons, which are clipped to the
// near plane, projected, and drawn far to near when the pass is flushed.
class ScenePass {
 public:
  // Draw groups: floors that take shadows first, then the shadows, then everything else.
  enum Group { kGround = 0, kShadow = 1, kMain = 2 };

  ScenePass(const Camera& cam, Painter& painter, const RenderFacility& rf);

  const Camera& camera() const { return cam_; }
  Painter& painter() const { return painter_; }
  Vec3 cameraPosition() const { return camPos_; }
  Quat cameraRotation() const { return camRot_; }
  Vec3 lightDirection() const { return light_; }
  Color shadowColor() const;

  // The colour lit by the scene's light for a surface of world normal `n`.
  Color shade(Color c, Vec3 n) const;
  // Where a world point's shadow falls on the ground plane.
  Vec3 projectToGround(Vec3 p) const;
  // True when a surface at `centre` with normal `n` faces the camera.
  bool facesCamera(Vec3 centre, Vec3 n) const;

  // A convex world-space polygon (3 to 8 points). `uv` may be null when untextured. Items of a
  // higher sorting order draw over lower ones; within an order, far before near.
  void polygon(const Vec3* world, const Vec2* uv, int n, Color color, SDL_Texture* tex, int group, int sortingOrder,
               float depthBias = 0);
  // A whole mesh under a transform; `shadowOnly` adds just its shadow, `withShadow` both.
  void mesh(const Mesh& m, const Mat4& toWorld, const Material& mat, int group, int sortingOrder, bool withShadow,
            bool shadowOnly);

  // Pixel height a world height would have on screen at a depth.
  float pixelHeight(float worldHeight, float depth) const;

  void flush();
  std::size_t itemCount() const { return items_.size(); }
  // A hash of everything flush() would draw (folded into `seed`): two passes with the same
  // signature paint the same pixels.
  uint64_t signature(uint64_t seed) const;
  // Pairs of triangles the last flush filled as rectangles.
  std::size_t rectCount() const { return rects_; }

 private:
  struct Item {
    int group, order;
    float depth;
    uint32_t index;
    SDL_Texture* tex;
    uint32_t first, count;
    int blit;  // index into blits_, or -1 for triangles
  };
  // A textured quad that lands as an upright rectangle on screen: copied, not rasterised.
  struct Blit {
    SDL_FRect dst;
    SDL_RendererFlip flip;
    SDL_Color color;
  };
  // True when `a` and `b` are flat triangles of one colour that together make an upright
  // rectangle on screen; `rect` is then the pixels they cover.
  bool uprightPair(const Item& a, const Item& b, SDL_FRect& rect) const;

  const Camera& cam_;
  Painter& painter_;
  const RenderFacility& rf_;
  Vec3 camPos_;
  Quat camRot_, camInv_;
  Vec3 camFwd_;
  Vec3 light_;
  float ambient_;
  SDL_Rect clipPx_;
  std::vector<Item> items_;
  std::vector<SDL_Vertex> verts_;
  std::vector<Blit> blits_;
  std::size_t rects_ = 0;
};

class RenderFacility : public Facility {
 public:
  explicit RenderFacility(Engine& e);

  // Draws the current state of the game scaled from the logical 1080 x 1920 screen into
  // `viewport` (pixels of the renderer's target). Does not present.
  void draw(SDL_Renderer* r, SDL_Rect viewport);
  // A whole frame of the target: black bars around `viewport`, then draw(). The viewport is
  // cleared to black first only when something may show through: a frame whose first camera
  // fills all of it with its background colour is drawn over the last one without a clear.
  void drawFrame(SDL_Renderer* r, SDL_Rect viewport);
  // True when the first camera's background fill covers every pixel of `viewport`.
  bool coversViewport(SDL_Renderer* r, SDL_Rect viewport) const;

  // A painter called after the world and the UI, lowest order first. Returns an id for removal.
  int addOverlay(int order, std::function<void(Painter&)> paint);
  void removeOverlay(int id);

  // --- Scene look (reset to these defaults when a scene unloads) ---
  // The direction the light travels (need not be normalised).
  Vec3 lightDirection{0.35f, -0.7f, 0.62f};
  float ambient = 0.5f;  // share of light every face gets
  float groundY = 0;     // height of the plane shadows fall on
  Color shadowColor{0.0f, 0.0f, 0.05f, 0.35f};
  std::shared_ptr<Sky> sky() const { return sky_; }
  void setSky(std::shared_ptr<Sky> s) { sky_ = s ? std::move(s) : std::make_shared<Sky>(); }

  uint64_t framesDrawn() const { return framesDrawn_; }
  // Frames whose base (the world and the still widgets drawn first over it: panels, texts,
  // pictures not turned) was copied from the picture of the frame before instead of drawn: on a
  // software target, a base that draws exactly what it drew the frame before (everything the
  // cameras and those widgets would paint hashes the same) is copied back, the same pixels at the
  // cost of one copy.
  uint64_t worldReuses() const { return worldReuses_; }
  // Frames whose world moved under an opaque card and drew anew, but whose card's inside (what
  // the card and the still widgets over it paint there: a level-complete card's words and
  // pictures) was copied from a frame before, as the whole base is.
  uint64_t interiorReuses() const { return interiorReuses_; }
  // Turns that reuse off (and on again); on by default.
  void setReusesWorld(bool on) { reusesWorld_ = on; }
  // Items (polygons) drawn by the last camera pass of the last frame.
  std::size_t lastItemCount() const { return lastItems_; }

  void advance(float dt) override;
  void sceneUnloading() override;
  // After animation and tweens, so particles follow objects moved this frame.
  int facilityOrder() const override { return 100; }

  Engine& engine() const { return engine_; }

 private:
  // The base of a frame: the world (unless `world` is off: a panel covering the whole screen
  // hides it) and the still widgets `drawPanels` draws over it, whose look hashes to
  // `panelsSignature`; or their picture from the frame before.
  // The inside of the largest opaque card among the still widgets (`px`, pixels of the target):
  // what the card and the still widgets over it paint there, hashed into `signature`, depends on
  // nothing else. `skipped` marks the widgets that paint nowhere else.
  struct Interior {
    bool valid = false;
    SDL_Rect px{};
    uint64_t signature = 0;
    std::vector<bool> skipped;  // by entry index
  };
  // `drawPanels(true)` leaves out the widgets an interior copied back covers.
  void drawBase(Painter& p, uint64_t panelsSignature, const std::function<void(bool)>& drawPanels, bool world,
                const Interior& interior);
  void drawCamera(Camera& cam, ScenePass& pass, Painter& p);
  // The interior of a look whose base widgets are `base` (in drawing order; those before `still`
  // are the entries drawn first), with their still signatures.
  Interior interiorOf(const Painter& p, const EventSystem::Look& look, std::size_t still,
                      const std::vector<std::size_t>& base, const std::vector<uint64_t>& entrySignatures) const;
  uint64_t worldSignature(const std::vector<Camera*>& cams, const std::vector<std::unique_ptr<ScenePass>>& passes,
                          const Painter& p) const;
  // Live cameras by depth, the order they are drawn in.
  std::vector<Camera*> camerasInOrder() const;
  void drawSky(const Camera& cam, Painter& p) const;

  Engine& engine_;
  std::shared_ptr<Sky> sky_ = std::make_shared<Sky>();
  struct Overlay {
    int order, id;
    std::function<void(Painter&)> paint;
  };
  std::vector<Overlay> overlays_;
  int nextOverlay_ = 1;
  uint64_t framesDrawn_ = 0;
  std::size_t lastItems_ = 0;
  uint64_t worldReuses_ = 0;
  uint64_t interiorReuses_ = 0;
  bool reusesWorld_ = true;
};

}  // namespace outwit
