// Rendering: small scenes drawn headless to PNG files, loaded back, and checked at known pixels.
#include <SDL.h>
#include <SDL_image.h>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/headless/host.h"
#include "platform/headless/offscreen.h"
#include "platform/render/effects.h"
#include "platform/render/render_facility.h"
#include "platform/render/renderers.h"
#include "platform/render/showcase.h"
#include "platform/ui/widgets.h"

using namespace outwit;

namespace {

// A PNG loaded back from disk, read by logical screen position.
class Picture {
 public:
  explicit Picture(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (s) {
      surf_ = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(s);
    }
  }
  ~Picture() {
    if (surf_) SDL_FreeSurface(surf_);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  bool ok() const { return surf_ != nullptr; }
  int width() const { return surf_->w; }
  int height() const { return surf_->h; }
  // Pixel at a position in pixels from the top-left corner.
  SDL_Color px(int x, int y) const {
    const auto* p = static_cast<const uint8_t*>(surf_->pixels) + y * surf_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  // Pixel at a logical screen point (origin bottom left) of a full-size 1080 x 1920 picture.
  SDL_Color at(Vec2 logical) const {
    int x = static_cast<int>(logical.x * static_cast<float>(width()) / kScreenWidth);
    int y = static_cast<int>((kScreenHeight - logical.y) * static_cast<float>(height()) / kScreenHeight);
    return px(std::clamp(x, 0, width() - 1), std::clamp(y, 0, height() - 1));
  }

 private:
  SDL_Surface* surf_ = nullptr;
};

int brightness(SDL_Color c) { return c.r + c.g + c.b; }

::testing::AssertionResult near(SDL_Color c, int r, int g, int b, int tol = 3) {
  if (std::abs(c.r - r) <= tol && std::abs(c.g - g) <= tol && std::abs(c.b - b) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ") want (" << r
                                       << "," << g << "," << b << ")";
}

std::string tmpPng(const std::string& name) { return "/tmp/outwit_render_" + name + ".png"; }

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override { log::clear(); }

  Camera& addCamera(Vec3 pos, Camera::Projection proj = Camera::Projection::Perspective) {
    GameObject& o = engine.createObject("Main Camera");
    o.setTag("MainCamera");
    o.setPosition(pos);
    auto& c = o.add<Camera>();
    c.projection = proj;
    c.background = Color::rgb(20, 40, 60);
    return c;
  }
  GameObject& addQuad(const char* name, Vec3 pos, float size, Color c) {
    GameObject& o = engine.createObject(name);
    o.setPosition(pos);
    o.setLocalScale({size, size, 1});
    o.add<MeshRenderer>(Primitive::Quad, Material::make(c, true));
    return o;
  }
  // Renders the engine to a PNG at `w` x `h` and loads it back.
  std::unique_ptr<Picture> shoot(const std::string& name, int w = 1080, int h = 1920) {
    std::string path = tmpPng(name);
    EXPECT_TRUE(saveScreenshot(engine, path, w, h));
    auto p = std::make_unique<Picture>(path);
    EXPECT_TRUE(p->ok()) << IMG_GetError();
    return p;
  }

  Engine engine;
};

// The scene of the colour checks: a red quad at the origin, an emoji up left, a floor below with
// a box above it casting a shadow, all seen by a perspective camera at z = -10.
TEST_F(RenderTest, KnownPixelsOfASmallScene) {
  Camera& cam = addCamera({0, 0, -10});
  addQuad("Red", {0, 0, 0}, 2, {1, 0, 0, 1});

  GameObject& cow = engine.createObject("Cow");
  cow.setPosition({-2.5f, 3, 0});
  cow.add<SpriteRenderer>("\xF0\x9F\x90\x84", 2.0f);

  RenderFacility& rf = engine.facility<RenderFacility>();
  rf.groundY = -3;
  GameObject& floor = engine.createObject("Floor");
  floor.setPosition({0, -3.05f, 5});
  floor.setLocalScale({20, 0.1f, 20});
  auto& fr = floor.add<MeshRenderer>(Primitive::Box, Material::make(Color::rgb(200, 200, 200)));
  fr.receiveShadows = true;
  GameObject& box = engine.createObject("Box");
  box.setPosition({2.5f, -1.5f, 0});
  box.add<MeshRenderer>(Primitive::Box, Material::make(Color::rgb(60, 120, 220))).castShadows = ShadowMode::On;

  auto pic = shoot("known");
  ASSERT_TRUE(pic->ok());
  ASSERT_EQ(pic->width(), 1080);

  EXPECT_TRUE(near(pic->at({540, 960}), 255, 0, 0)) << "the red quad covers the centre";
  EXPECT_TRUE(near(pic->px(3, 3), 20, 40, 60)) << "background in the top-left corner";

  // The emoji is a picture, not a block of one colour: its area differs from the background in
  // many places, and shows several colours.
  Vec3 cowScreen = cam.worldToScreen(cow.position());
  int differs = 0, light = 0, dark = 0;
  for (int dy = -60; dy <= 60; dy += 10) {
    for (int dx = -60; dx <= 60; dx += 10) {
      SDL_Color c = pic->at({cowScreen.x + dx, cowScreen.y + dy});
      if (!near(c, 20, 40, 60, 8)) ++differs;
      if (brightness(c) > 500) ++light;
      if (brightness(c) < 330 && !near(c, 20, 40, 60, 8)) ++dark;
    }
  }
  EXPECT_GT(differs, 40);
  EXPECT_GT(light, 5) << "the cow's white hide";
  EXPECT_GT(dark, 3) << "the cow's dark patches";

  // The box's shadow: straight along the light from the box's centre onto the ground plane.
  Vec3 l = glm::normalize(rf.lightDirection);
  Vec3 centre = box.position();
  Vec3 onGround = centre + l * ((centre.y - rf.groundY) / -l.y);
  Vec3 shadowScreen = cam.worldToScreen(onGround);
  Vec3 floorScreen = cam.worldToScreen({-2.5f, rf.groundY, onGround.z});
  SDL_Color shadow = pic->at({shadowScreen.x, shadowScreen.y});
  SDL_Color lit = pic->at({floorScreen.x, floorScreen.y});
  EXPECT_GT(brightness(lit), 300) << "the floor is light grey where nothing shades it";
  EXPECT_LT(brightness(shadow), brightness(lit) - 60) << "the shadow is darker than the floor beside it";
  // The shadow tints the floor: it keeps the floor's grey, not the box's blue.
  EXPECT_LE(std::abs(shadow.r - shadow.g), 8);
}

// Painter's algorithm: the nearer of two overlapping quads covers the farther one whichever was
// made first, in both projections.
TEST_F(RenderTest, NearerSurfacesCoverFartherOnes) {
  struct Case {
    Camera::Projection proj;
    bool nearFirst;
  } cases[] = {{Camera::Projection::Perspective, true},
               {Camera::Projection::Perspective, false},
               {Camera::Projection::Orthographic, true},
               {Camera::Projection::Orthographic, false}};
  for (const Case& c : cases) {
    Engine e;
    GameObject& co = e.createObject("Cam");
    co.setPosition({0, 0, -10});
    co.add<Camera>().projection = c.proj;
    auto quad = [&](const char* n, float z, Color col) {
      GameObject& o = e.createObject(n);
      o.setPosition({0, 0, z});
      o.setLocalScale({3, 3, 1});
      o.add<MeshRenderer>(Primitive::Quad, Material::make(col, true));
    };
    if (c.nearFirst) {
      quad("Near", 0, {0, 0, 1, 1});
      quad("Far", 4, {0, 1, 0, 1});
    } else {
      quad("Far", 4, {0, 1, 0, 1});
      quad("Near", 0, {0, 0, 1, 1});
    }
    OffscreenRenderer off(270, 480);
    ASSERT_TRUE(off.render(e));
    EXPECT_TRUE(near(off.pixel(135, 240), 0, 0, 255)) << "projection " << static_cast<int>(c.proj) << " near first "
                                                       << c.nearFirst;
  }
}

// Hidden renderers draw nothing; a shadow-only renderer draws its shadow but not itself; a
// camera's "color" channel is its background.
TEST_F(RenderTest, VisibilitySwitchesAndBackgroundChannel) {
  Camera& cam = addCamera({0, 0, -10});
  GameObject& q = addQuad("Q", {0, 0, 0}, 2, {1, 0, 0, 1});
  ASSERT_TRUE(cam.setColorChannel("color", Color::rgb(250, 250, 0)));
  EXPECT_FALSE(cam.setColorChannel("fill", Color::rgb(0, 0, 0)));

  OffscreenRenderer off(270, 480);
  off.render(engine);
  EXPECT_TRUE(near(off.pixel(135, 240), 255, 0, 0));
  EXPECT_TRUE(near(off.pixel(2, 2), 250, 250, 0));

  q.get<MeshRenderer>()->setEnabled(false);
  off.render(engine);
  EXPECT_TRUE(near(off.pixel(135, 240), 250, 250, 0)) << "disabled renderer";
  q.get<MeshRenderer>()->setEnabled(true);
  q.setActive(false);
  off.render(engine);
  EXPECT_TRUE(near(off.pixel(135, 240), 250, 250, 0)) << "inactive object";
  q.setActive(true);

  // Shadow only, over a floor: the quad's own red is gone, a darker patch lies on the floor.
  RenderFacility& rf = engine.facility<RenderFacility>();
  rf.groundY = -3;
  rf.lightDirection = {0, -1, 0.0001f};  // straight down: the shadow lies right under the quad
  GameObject& floor = engine.createObject("Floor");
  floor.setPosition({0, -3.05f, 0});
  floor.setLocalScale({30, 0.1f, 30});
  floor.add<MeshRenderer>(Primitive::Box, Material::make(Color::rgb(255, 255, 255), true)).receiveShadows = true;
  GameObject& caster = engine.createObject("Caster");
  caster.setPosition({0, 0, 0});
  caster.setLocalScale({2, 2, 2});
  caster.add<MeshRenderer>(Primitive::Box, Material::make({0, 1, 0, 1})).castShadows = ShadowMode::ShadowsOnly;
  q.setActive(false);
  off.render(engine);
  Vec3 under = cam.worldToScreen({0, -3, 0.5f});
  Vec3 aside = cam.worldToScreen({2.5f, -3, 0.5f});
  auto at = [&](Vec3 s) { return off.pixel(static_cast<int>(s.x / 4), static_cast<int>((kScreenHeight - s.y) / 4)); };
  EXPECT_TRUE(near(off.pixel(135, 240), 250, 250, 0)) << "a shadow-only box is itself invisible";
  EXPECT_LT(brightness(at(under)), brightness(at(aside)) - 100);
}

// The UI canvas draws over the world, later siblings over earlier ones, and a canvas group's
// alpha fades its children.
TEST_F(RenderTest, CanvasDrawsOverTheWorld) {
  addCamera({0, 0, -10});
  addQuad("Q", {0, 0, 0}, 8, {1, 0, 0, 1});
  GameObject& canvas = engine.createObject("Canvas");
  canvas.add<Canvas>();
  GameObject& a = engine.createObject("A", &canvas);
  a.add<RectTransform>().place({0.5f, 0.5f}, {400, 400});
  a.add<UIImage>(Color{0, 1, 0, 1});
  GameObject& b = engine.createObject("B", &canvas);
  b.add<RectTransform>().place({0.5f, 0.5f}, {200, 200});
  b.add<UIImage>(Color{0, 0, 1, 1});
  GameObject& faded = engine.createObject("Faded", &canvas);
  faded.add<RectTransform>().place({0.25f, 0.25f}, {200, 200});
  faded.add<CanvasGroup>().alpha = 0.5f;
  GameObject& inner = engine.createObject("Inner", &faded);
  inner.add<RectTransform>().stretch();
  inner.add<UIImage>(Color{1, 1, 1, 1});

  auto pic = shoot("canvas", 540, 960);
  ASSERT_TRUE(pic->ok());
  EXPECT_TRUE(near(pic->px(270, 480), 0, 0, 255)) << "the later sibling is on top";
  EXPECT_TRUE(near(pic->px(270 + 75, 480), 0, 255, 0)) << "the earlier sibling around it";
  // Half-transparent white over the red quad.
  SDL_Color f = pic->px(135, 720);
  EXPECT_TRUE(near(f, 255, (255 + 0) / 2, (255 + 0) / 2, 4));
}

// A panel that covers the whole screen opaque hides the world: the world is not drawn under it,
// and what shows is exactly the panel and what lies over it. Anything that lets the world show
// (see-through, rounded, smaller, turned) keeps it drawn.
TEST_F(RenderTest, AWholeScreenOpaquePanelHidesTheWorldUnderIt) {
  struct Case {
    const char* what;
    Color color;
    float radius;
    Vec2 size;
    bool hides;
  };
  const Case cases[] = {{"opaque, whole screen", {0, 0, 1, 1}, 0, {1080, 1920}, true},
                        {"see-through", {0, 0, 1, 0.98f}, 0, {1080, 1920}, false},
                        {"rounded corners", {0, 0, 1, 1}, 40, {1080, 1920}, false},
                        {"smaller than the screen", {0, 0, 1, 1}, 0, {1000, 1920}, false}};
  HeadlessHost host(engine);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (GameObject* o : engine.allObjects()) engine.destroy(o);
    host.frames(1);
    addCamera({0, 0, -10});
    addQuad("Q", {0, 0, 0}, 8, {1, 0, 0, 1});
    GameObject& canvas = engine.createObject("Canvas");
    canvas.add<Canvas>();
    GameObject& cover = engine.createObject("Cover", &canvas);
    cover.add<RectTransform>().place({0.5f, 0.5f}, c.size);
    cover.add<UIImage>(c.color, c.radius);
    GameObject& over = engine.createObject("Over", &canvas);
    over.add<RectTransform>().place({0.5f, 0.5f}, {200, 200});
    over.add<UIImage>(Color{0, 1, 0, 1});
    auto pic = shoot("cover", 270, 480);
    ASSERT_TRUE(pic->ok());
    EXPECT_EQ(engine.facility<RenderFacility>().lastItemCount() == 0, c.hides) << "world drawn or not";
    EXPECT_TRUE(near(pic->px(135, 240), 0, 255, 0)) << "what lies over the panel still shows";
    if (c.hides) {
      EXPECT_TRUE(near(pic->px(20, 20), 0, 0, 255)) << "the panel itself";
    }
  }
}

// A see-through dim under an opaque card is blended only around the card; wherever the dim shows
// it looks exactly as when it is blended over the whole screen (a card a hair short of opaque
// keeps the whole dim), for square and rounded cards.
TEST_F(RenderTest, ADimUnderAnOpaqueCardLooksTheSameWhereItShows) {
  HeadlessHost host(engine);
  for (float radius : {0.0f, 64.0f}) {
    SCOPED_TRACE(radius);
    std::unique_ptr<Picture> shots[2];
    for (int k = 0; k < 2; ++k) {
      for (GameObject* o : engine.allObjects()) engine.destroy(o);
      host.frames(1);
      addCamera({0, 0, -10});
      addQuad("Q", {0, 0, 0}, 8, {1, 0, 0, 1});
      GameObject& canvas = engine.createObject("Canvas");
      canvas.add<Canvas>();
      GameObject& dim = engine.createObject("Dim", &canvas);
      dim.add<RectTransform>().stretch();
      dim.add<UIImage>(Color{0.1f, 0.1f, 0.2f, 0.75f});
      GameObject& card = engine.createObject("Card", &canvas);
      card.add<RectTransform>().place({0.5f, 0.5f}, {700, 900});
      auto& img = card.add<UIImage>(Color{1, 1, 1, k == 0 ? 1.0f : 0.999f}, radius);
      img.borderWidth = 8;
      img.borderColor = Color{0.9f, 0.9f, 0.95f, 1};
      shots[k] = shoot("dimcut" + std::to_string(k), 540, 960);
      ASSERT_TRUE(shots[k]->ok());
    }
    // The card spans x 95-445, y 255-705 at this size; compare everything outside it.
    int compared = 0, differing = 0;
    for (int y = 0; y < 960; ++y) {
      for (int x = 0; x < 540; ++x) {
        if (x >= 95 && x <= 444 && y >= 255 && y <= 704) continue;
        SDL_Color a = shots[0]->px(x, y), b = shots[1]->px(x, y);
        ++compared;
        differing += a.r != b.r || a.g != b.g || a.b != b.b ? 1 : 0;
      }
    }
    EXPECT_GT(compared, 10000);
    EXPECT_EQ(differing, 0) << "the dim around the card";
    EXPECT_TRUE(near(shots[0]->px(270, 480), 255, 255, 255)) << "the card over it";
  }
}

// A screenshot of another shape letterboxes the 9:16 screen with black bars.
TEST_F(RenderTest, ScreenshotsLetterbox) {
  addCamera({0, 0, -10});
  auto pic = shoot("wide", 400, 300);
  ASSERT_TRUE(pic->ok());
  EXPECT_TRUE(near(pic->px(2, 150), 0, 0, 0)) << "left bar";
  EXPECT_TRUE(near(pic->px(397, 150), 0, 0, 0)) << "right bar";
  EXPECT_TRUE(near(pic->px(200, 150), 20, 40, 60)) << "the screen in the middle";
  SDL_Rect lb = letterbox(400, 300);
  EXPECT_EQ(lb.h, 300);
  EXPECT_NEAR(static_cast<double>(lb.w) / lb.h, 1080.0 / 1920.0, 0.01);
}

TEST_F(RenderTest, ScreenshotToAnUnwritablePathFailsCleanly) {
  addCamera({0, 0, -10});
  EXPECT_FALSE(saveScreenshot(engine, "/nonexistent-dir/x.png", 108, 192));
  EXPECT_TRUE(log::contains("could not be written"));
  EXPECT_FALSE(saveScreenshot(engine, "/tmp/outwit_render_zero.png", 0, 0));
}

// Particles: a burst appears, moves, and dies out; stop ends emission; the same seed gives the
// same frame.
TEST_F(RenderTest, ParticlesLiveAndDieInGameTime) {
  addCamera({0, 0, -10});
  GameObject& o = engine.createObject("Sparks");
  auto& ps = o.add<ParticleSystem>(ParticleSystem::Preset::Sparks);
  HeadlessHost host(engine);
  ps.play();
  EXPECT_EQ(ps.particleCount(), static_cast<std::size_t>(ps.settings.burst));
  host.frames(6);
  EXPECT_TRUE(ps.isPlaying());
  host.seconds(1.0f);  // longer than a spark lives
  EXPECT_EQ(ps.particleCount(), 0u);
  EXPECT_FALSE(ps.isPlaying());

  auto& smoke = o.add<ParticleSystem>(ParticleSystem::Preset::Smoke);
  smoke.play();
  host.seconds(1.0f);
  EXPECT_GT(smoke.particleCount(), 5u) << "smoke keeps coming while it plays";
  smoke.stop();
  host.seconds(3.0f);
  EXPECT_EQ(smoke.particleCount(), 0u);
}

TEST_F(RenderTest, ParticleFramesRepeat) {
  auto frame = [](uint64_t seed) {
    Engine e;
    GameObject& c = e.createObject("Cam");
    c.setPosition({0, 0, -6});
    c.add<Camera>();
    GameObject& o = e.createObject("Confetti");
    auto& ps = o.add<ParticleSystem>(ParticleSystem::Preset::Confetti);
    ps.seed = seed;
    ps.play();
    HeadlessHost host(e);
    host.frames(20);
    OffscreenRenderer off(135, 240);
    off.render(e);
    std::string bytes(static_cast<const char*>(off.surface()->pixels),
                      static_cast<std::size_t>(off.surface()->pitch * off.surface()->h));
    return bytes;
  };
  EXPECT_EQ(frame(7), frame(7));
  EXPECT_NE(frame(7), frame(8));
}

TEST_F(RenderTest, TrailFollowsAndFades) {
  addCamera({0, 0, -10});
  GameObject& o = engine.createObject("Mover");
  auto& tr = o.add<TrailRenderer>();
  tr.time = 0.5f;
  HeadlessHost host(engine);
  for (int i = 0; i < 20; ++i) {
    o.setPosition({-3.0f + 0.3f * static_cast<float>(i), 0, 0});
    host.frame();
  }
  EXPECT_GE(tr.pointCount(), 10u);
  EXPECT_LE(tr.pointCount(), 31u);
  host.seconds(1.0f);  // standing still: old points fade out
  EXPECT_LE(tr.pointCount(), 1u);
}

// Materials are shared: tinting one recolours every renderer using it; the cutoff fades it.
TEST_F(RenderTest, SharedMaterialAndCutoff) {
  addCamera({0, 0, -10});
  auto mat = Material::make({1, 0, 0, 1}, true);
  GameObject& a = engine.createObject("A");
  a.setPosition({-2, 0, 0});
  a.setLocalScale({2, 2, 1});
  a.add<MeshRenderer>(Primitive::Quad, mat);
  GameObject& b = engine.createObject("B");
  b.setPosition({2, 0, 0});
  b.setLocalScale({2, 2, 1});
  auto& rb = b.add<MeshRenderer>(Primitive::Quad, mat);
  Camera* cam = Camera::main(engine);
  ASSERT_NE(cam, nullptr);
  auto px = [&](OffscreenRenderer& off, Vec3 w) {
    Vec3 s = cam->worldToScreen(w);
    return off.pixel(static_cast<int>(s.x / 4), static_cast<int>((kScreenHeight - s.y) / 4));
  };
  ASSERT_TRUE(rb.setColorChannel("color", {0, 1, 0, 1}));
  OffscreenRenderer off(270, 480);
  off.render(engine);
  EXPECT_TRUE(near(px(off, {-2, 0, 0}), 0, 255, 0));
  EXPECT_TRUE(near(px(off, {2, 0, 0}), 0, 255, 0));
  ASSERT_TRUE(rb.setFloatChannel(Material::kCutoff, 0.0f));
  off.render(engine);
  EXPECT_TRUE(near(px(off, {-2, 0, 0}), 20, 40, 60)) << "dissolved away";
  EXPECT_EQ(rb.floatChannel(Material::kCutoff), 0.0f);
}

TEST_F(RenderTest, OverlaysPaintLastInOrder) {
  addCamera({0, 0, -10});
  RenderFacility& rf = engine.facility<RenderFacility>();
  rf.addOverlay(5, [](Painter& p) { p.fillRect({0, 0, 1080, 1920}, {0, 0, 1, 1}); });
  int red = rf.addOverlay(1, [](Painter& p) { p.fillRect({0, 0, 1080, 1920}, {1, 0, 0, 1}); });
  OffscreenRenderer off(108, 192);
  off.render(engine);
  EXPECT_TRUE(near(off.pixel(50, 50), 0, 0, 255)) << "order 5 paints over order 1";
  rf.removeOverlay(red);
  int green = rf.addOverlay(9, [](Painter& p) { p.circle({540, 960}, 100, {0, 1, 0, 1}); });
  off.render(engine);
  EXPECT_TRUE(near(off.pixel(54, 96), 0, 255, 0));
  EXPECT_TRUE(near(off.pixel(5, 5), 0, 0, 255));
  rf.removeOverlay(green);
}

// The showcase scene renders with its sky, floor, shapes and UI; the picture is kept at
// /tmp/showcase.png for a look.
TEST_F(RenderTest, ShowcaseScene) {
  Build b;
  b.mode = "showcase";
  b.scenes.push_back({"Showcase", [](Engine& e) { buildRenderShowcase(e); }});
  engine.setBuild(b);
  engine.loadSceneNow(0);
  HeadlessHost host(engine);
  host.frames(24);
  ASSERT_TRUE(saveScreenshot(engine, "/tmp/showcase.png"));
  Picture pic("/tmp/showcase.png");
  ASSERT_TRUE(pic.ok());
  SDL_Color sky = pic.px(540, 300);
  EXPECT_GT(sky.b, sky.r) << "sky at the top";
  Camera* cam = Camera::main(engine);
  ASSERT_NE(cam, nullptr);
  Vec3 floorPt = cam->worldToScreen({-3.5f, 0, -4.5f});
  SDL_Color floor = pic.at({floorPt.x, floorPt.y});
  EXPECT_GT(floor.g, floor.r) << "green floor";
  EXPECT_GT(floor.g, floor.b);
  EXPECT_FALSE(log::contains("could not")) << "every font and emoji loaded";
}

}  // namespace

// ---------------------------------------------------------------- the painter's own shortcuts

namespace {

// A surface's bytes, to compare two drawings exactly.
std::vector<uint8_t> bytesOf(SDL_Surface* s) {
  const auto* p = static_cast<const uint8_t*>(s->pixels);
  return {p, p + static_cast<std::ptrdiff_t>(s->pitch) * s->h};
}

// The frame a renderer with no history (nothing kept, nothing to copy) draws of the scene now.
std::vector<uint8_t> drawnFromScratch(Engine& engine) {
  OffscreenRenderer other(270, 480);
  EXPECT_TRUE(other.render(engine));
  return bytesOf(other.surface());
}

// Bands of colour over black, so blends and copies have something different under every part
// of them.
void stripes(Painter& p) {
  SDL_RenderSetClipRect(p.renderer(), nullptr);
  SDL_SetRenderDrawColor(p.renderer(), 0, 0, 0, 255);
  SDL_RenderClear(p.renderer());
  p.clearClip();
  for (int i = 0; i < 12; ++i) {
    p.fillRect({0, static_cast<float>(i) * 160, kScreenWidth, 160},
               Color::rgb(20 * i, 255 - 20 * i, (70 * i) % 256));
  }
}

}  // namespace

// Pictures drawn at one size for more than a frame come from a copy stretched once; it must give
// exactly the pixels of SDL stretching the picture on every draw (which the first frame does),
// tinted, turned, clipped, partly off the target and at sizes between the kept ones.
TEST_F(RenderTest, PicturesStretchedOnceDrawTheSamePixelsAsStretchedEachTime) {
  struct Case {
    Rect r;
    Color tint;
    float turn;
    bool clipped;
  } cases[] = {
      {{300, 900, 333, 333}, {1, 1, 1, 1}, 0, false},
      {{101.3f, 77.7f, 171, 171}, {1, 0.5f, 0.8f, 0.6f}, 0, false},
      {{-80, 1700, 260, 260}, {1, 1, 1, 1}, 0, false},  // past two edges of the target
      {{650, 950, 420, 420}, {1, 1, 1, 1}, 0, true},     // across the clip
      {{220, 1200, 150, 150}, {1, 1, 1, 1}, 0, true},    // wholly inside the clip
      {{600, 300, 290, 290}, {1, 1, 1, 1}, 33.3f, false},
      {{900, 60, 310, 310}, {0.9f, 1, 1, 0.7f}, -71, true},
      {{40, 1400, 97, 97}, {1, 1, 1, 1}, 180, false},
  };
  for (int size = 0; size < 2; ++size) {
    const int w = size == 0 ? 333 : 540, h = size == 0 ? 592 : 960;
    OffscreenRenderer off(w, h);
    ASSERT_TRUE(off.ok());
    Painter p(off.renderer(), letterbox(w, h));
    RenderResources& res = p.resources();
    int clock = 0;
    std::vector<uint8_t> first;
    for (uint64_t frame = 1; frame <= 3; ++frame) {
      res.beginFrame(&clock, frame);
      p.clearClip();
      stripes(p);
      for (const Case& c : cases) {
        if (c.clipped) p.clip({380, 420, 500, 700});
        p.emoji("\xE2\xAD\x90", c.r, c.tint, c.turn);  // star
        p.emoji("\xF0\x9F\x90\xB1", {c.r.x + 40, c.r.y - 30, c.r.w * 0.8f, c.r.h * 0.8f}, c.tint, c.turn);  // cat
        p.clearClip();
      }
      SDL_RenderFlush(off.renderer());
      if (frame == 1) first = bytesOf(off.surface());
      res.endFrame();
    }
    EXPECT_GT(res.exactSizeCount(), 10u) << w << "x" << h << ": the third frame drew from pictures stretched once";
    EXPECT_TRUE(bytesOf(off.surface()) == first) << w << "x" << h;
  }
}

// See-through fills on the offscreen target are blended by the painter itself; every pixel must
// come out as SDL's own blend makes it, at fractional and negative positions and under a clip.
TEST_F(RenderTest, SeeThroughFillsBlendExactlyAsSdlDoes) {
  auto paint = [](Painter& p) {
    stripes(p);
    const float alphas[] = {0.02f, 0.25f, 0.5f, 0.59f, 0.77f, 0.999f};
    for (int i = 0; i < 6; ++i) {
      float k = static_cast<float>(i);
      Color c = withAlpha(Color::rgb(40 * i, 200 - 30 * i, 255 - 40 * i), alphas[i]);
      p.fillRect({-33.3f + 71.7f * k, -20.5f + 290.1f * k, 455.5f, 333.3f}, c);
      p.roundedRect({500.25f, 100 + 300 * k, 520, 240}, 60, c);
      p.circle({200 + 120 * k, 1500 - 90 * k}, 75.5f, c);
    }
    p.clip({150, 300, 700, 900});
    p.fillRect({0, 0, kScreenWidth, kScreenHeight}, {0.05f, 0.05f, 0.15f, 0.6f});  // a dim, clipped
    p.roundedFrame({200, 400, 600, 500}, 80, 30, {1, 1, 1, 0.45f});
    p.clearClip();
  };
  for (SDL_Point size : {SDL_Point{333, 592}, SDL_Point{540, 960}, SDL_Point{500, 600}}) {
    OffscreenRenderer direct(size.x, size.y);
    ASSERT_TRUE(direct.ok());
    Painter p(direct.renderer(), letterbox(size.x, size.y));
    ASSERT_TRUE(p.resources().softwareTarget() != nullptr);
    paint(p);
    SDL_RenderFlush(direct.renderer());

    // The same on a software renderer whose target the painter is not told of: SDL blends.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    ASSERT_NE(r, nullptr);
    {
      Painter q(r, letterbox(size.x, size.y));
      ASSERT_TRUE(q.resources().softwareTarget() == nullptr);
      paint(q);
      SDL_RenderFlush(r);
    }
    EXPECT_TRUE(bytesOf(direct.surface()) == bytesOf(s)) << size.x << "x" << size.y;
    RenderResources::release(r);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(s);
  }
}

// A picture turns smoothly while it holds its angle and is sampled nearest while its angle
// changes from one frame to the next; frames that do not follow each other (another engine, a
// screenshot later on) start at rest.
TEST_F(RenderTest, PicturesTurningFromFrameToFrameAreTheOnesInMotion) {
  OffscreenRenderer off(54, 96);
  ASSERT_TRUE(off.ok());
  RenderResources& res = RenderResources::of(off.renderer());
  SDL_Texture* star = res.emoji("\xE2\xAD\x90", 40).tex;
  SDL_Texture* cat = res.emoji("\xF0\x9F\x90\xB1", 40).tex;
  ASSERT_TRUE(star && cat);
  int engineA = 0, engineB = 0;
  struct Step {
    const void* clock;
    uint64_t frame;
    float starAngle, catAngle;
    bool starMoving, catMoving;
  } steps[] = {
      {&engineA, 10, 5, 30, false, false},   // first sight: at rest
      {&engineA, 11, 9, 30, true, false},    // the star turned, the cat held still
      {&engineA, 12, 13, 30, true, false},
      {&engineA, 13, 13, 31, false, true},   // and the other way round
      {&engineA, 20, 40, 50, false, false},  // not the next frame: at rest again
      {&engineB, 21, 44, 50, false, false},  // another engine's frame
      {&engineB, 22, 48, 50, true, false},
  };
  for (const Step& s : steps) {
    res.beginFrame(s.clock, s.frame);
    EXPECT_EQ(res.turning(star, s.starAngle), s.starMoving) << "frame " << s.frame;
    EXPECT_EQ(res.turning(cat, s.catAngle), s.catMoving) << "frame " << s.frame;
    // A second copy of the star held at the first one's old angle counts as still.
    res.endFrame();
  }
  // Two copies of one picture, one held and one turning, in the same frames.
  res.beginFrame(&engineB, 23);
  res.turning(star, 60);
  res.turning(star, 100);
  res.endFrame();
  res.beginFrame(&engineB, 24);
  EXPECT_FALSE(res.turning(star, 60)) << "the copy held at 60 degrees";
  EXPECT_TRUE(res.turning(star, 104)) << "the copy that turned on";
  res.endFrame();
}

// A frame whose first camera paints its whole screen is drawn without clearing the target first;
// every pixel must come out as with the clear, at target sizes that do and do not divide evenly,
// letterboxed or not, whatever the cameras.
TEST_F(RenderTest, FramesSkipTheClearOnlyWhereTheBackgroundCoversIt) {
  struct Setup {
    const char* name;
    bool covers540;  // at 540 x 960
    void (*build)(Engine&);
  } setups[] = {
      {"one colour camera", true,
       [](Engine& e) { e.createObject("Cam").add<Camera>().background = Color::rgb(200, 30, 90); }},
      {"a camera on part of the screen", false,
       [](Engine& e) { e.createObject("Cam").add<Camera>().viewport = {0.1f, 0.2f, 0.8f, 0.6f}; }},
      {"a sky", false, [](Engine& e) { e.createObject("Cam").add<Camera>().clear = Camera::Clear::Sky; }},
      {"nothing cleared", false, [](Engine& e) { e.createObject("Cam").add<Camera>().clear = Camera::Clear::Nothing; }},
      {"a part camera below a full one", false,
       [](Engine& e) {
         auto& back = e.createObject("Back").add<Camera>();
         back.depth = 1;
         auto& front = e.createObject("Front").add<Camera>();
         front.depth = 0;
         front.viewport = {0, 0, 0.5f, 1};
       }},
      {"no camera", false, [](Engine&) {}},
  };
  for (const Setup& s : setups) {
    for (SDL_Point size : {SDL_Point{540, 960}, SDL_Point{1001, 1777}, SDL_Point{333, 600}, SDL_Point{700, 700},
                           SDL_Point{123, 457}, SDL_Point{350, 700}, SDL_Point{224, 398}}) {
      Engine e;
      s.build(e);
      GameObject& quad = e.createObject("Quad");
      quad.setPosition({0, 0, 10});
      quad.setLocalScale({3, 3, 1});
      quad.add<MeshRenderer>(Primitive::Quad, Material::make({0.2f, 0.9f, 0.3f, 0.5f}, true));
      OffscreenRenderer off(size.x, size.y);
      ASSERT_TRUE(off.ok());
      // Leftovers of an earlier frame, which a clear would wipe.
      SDL_SetRenderDrawColor(off.renderer(), 250, 250, 250, 255);
      SDL_RenderClear(off.renderer());
      ASSERT_TRUE(off.render(e));
      std::vector<uint8_t> drawn = bytesOf(off.surface());
      SDL_SetRenderDrawColor(off.renderer(), 0, 0, 0, 255);
      SDL_RenderSetClipRect(off.renderer(), nullptr);
      SDL_RenderClear(off.renderer());
      e.facility<RenderFacility>().draw(off.renderer(), letterbox(size.x, size.y));
      SDL_RenderFlush(off.renderer());
      EXPECT_TRUE(drawn == bytesOf(off.surface())) << s.name << " at " << size.x << "x" << size.y;
      if (size.x == 540) {
        EXPECT_EQ(e.facility<RenderFacility>().coversViewport(off.renderer(), letterbox(540, 960)), s.covers540)
            << s.name;
      }
    }
  }
}

// A face seen square on (two flat triangles of one colour making an upright rectangle on screen,
// drawn one after the other) is filled as a rectangle: the pixels of the two triangles, at most
// one row or column apart, opaque or see-through; faces that are not upright stay triangles.
TEST_F(RenderTest, FacesSeenSquareOnAreFilledAsRectangles) {
  struct Case {
    Vec2 min, size;  // world units, seen by an orthographic camera 10 units across
    bool otherDiagonal, seeThrough, turned;
  } cases[] = {
      {{-2, -2}, {4, 3}, false, false, false},          {{-1.13f, 0.37f}, {2.71f, 1.05f}, false, false, false},
      {{0.21f, -3.3f}, {0.77f, 2.9f}, true, false, false}, {{-4.4f, -0.6f}, {3.3f, 0.41f}, true, true, false},
      {{-0.5f, -0.5f}, {1.9f, 1.9f}, false, true, false},  {{-1, -1}, {2, 2}, false, false, true},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> merged;
    for (bool split : {false, true}) {  // the same triangles made a shade apart: never merged
      Engine e;
      GameObject& camObj = e.createObject("Cam");
      camObj.setPosition({0, 0, -10});
      Camera& cam = camObj.add<Camera>();
      cam.projection = Camera::Projection::Orthographic;
      cam.orthographicSize = 5;
      OffscreenRenderer off(270, 480);
      ASSERT_TRUE(off.ok());
      SDL_SetRenderDrawColor(off.renderer(), 0, 0, 0, 255);
      SDL_RenderClear(off.renderer());
      Painter p(off.renderer(), letterbox(270, 480));
      ScenePass pass(cam, p, e.facility<RenderFacility>());
      Vec3 q[4] = {{c.min.x, c.min.y, 0},
                   {c.min.x + c.size.x, c.min.y, 0},
                   {c.min.x + c.size.x, c.min.y + c.size.y, 0},
                   {c.min.x, c.min.y + c.size.y, 0}};
      if (c.turned) {
        for (Vec3& v : q) v = Vec3(std::cos(0.3f) * v.x - std::sin(0.3f) * v.y, std::sin(0.3f) * v.x + std::cos(0.3f) * v.y, 0);
      }
      const Color colour{0.9f, 0.6f, 0.2f, c.seeThrough ? 0.6f : 1.0f};
      Color second = colour;
      if (split) second.b += 2.0f / 255;
      // Along the diagonal from corner 0 to 2, or from 1 to 3.
      const int a[3] = {0, 1, 2}, b[3] = {0, 2, 3}, a2[3] = {1, 2, 3}, b2[3] = {1, 3, 0};
      const int* ia = c.otherDiagonal ? a2 : a;
      const int* ib = c.otherDiagonal ? b2 : b;
      Vec3 t1[3] = {q[ia[0]], q[ia[1]], q[ia[2]]};
      Vec3 t2[3] = {q[ib[0]], q[ib[1]], q[ib[2]]};
      pass.polygon(t1, nullptr, 3, colour, nullptr, ScenePass::kMain, 0);
      pass.polygon(t2, nullptr, 3, second, nullptr, ScenePass::kMain, 0);
      pass.flush();
      SDL_RenderFlush(off.renderer());
      EXPECT_EQ(pass.rectCount(), split || c.turned ? 0u : 1u) << c.min.x;
      std::vector<uint8_t> covered;
      for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 270; ++x) covered.push_back(off.pixel(x, y).r > 0 ? 1 : 0);
      }
      if (!split) {
        merged = covered;
        continue;
      }
      int differ = 0;
      for (std::size_t i = 0; i < covered.size(); ++i) differ += covered[i] != merged[i] ? 1 : 0;
      const int longSide = static_cast<int>(std::max(c.size.x, c.size.y) * 48) + 2;  // 48 pixels a unit
      EXPECT_LE(differ, longSide) << "face at " << c.min.x << ", " << c.min.y;
    }
  }
}

// Flat triangles on a software target are filled by the painter: a fan of see-through triangles
// blends every pixel it covers exactly once (no seams, no double blends where triangles meet),
// covers what SDL's own rasteriser covers but for pixels along the edges, and stays inside the
// clip, also with corners far off the screen.
TEST_F(RenderTest, FlatTrianglesCoverEachPixelOnceAndWhereSdlDoes) {
  const SDL_Point size{270, 480};
  auto fan = [](std::vector<SDL_Vertex>& v, SDL_Color c) {
    const SDL_FPoint centre{131.3f, 207.8f};
    for (int k = 0; k < 7; ++k) {
      const float step = 6.2831853f / 7, a0 = step * static_cast<float>(k), a1 = k == 6 ? 0 : step * static_cast<float>(k + 1);
      const float r = k == 3 ? 5000.0f : 101.7f;  // one corner far off the screen
      v.push_back({centre, c, {0, 0}});
      v.push_back({{centre.x + r * std::cos(a0), centre.y + r * std::sin(a0)}, c, {0, 0}});
      v.push_back({{centre.x + r * std::cos(a1), centre.y + r * std::sin(a1)}, c, {0, 0}});
    }
  };
  for (Uint8 alpha : {Uint8{255}, Uint8{140}}) {
    const SDL_Color colour{230, 120, 40, alpha};
    std::vector<SDL_Vertex> v;
    fan(v, colour);
    auto draw = [&](SDL_Renderer* r) {
      SDL_RenderSetClipRect(r, nullptr);
      SDL_SetRenderDrawColor(r, 10, 20, 200, 255);
      SDL_RenderClear(r);
      const SDL_Rect clip{20, 30, 230, 400};
      SDL_RenderSetClipRect(r, &clip);
      Painter p(r, letterbox(size.x, size.y));
      p.trianglesPx(v.data(), static_cast<int>(v.size()));
      SDL_RenderFlush(r);
    };
    OffscreenRenderer direct(size.x, size.y);
    ASSERT_TRUE(direct.ok());
    ASSERT_TRUE(Painter(direct.renderer(), letterbox(size.x, size.y)).fillsFlatTriangles());
    draw(direct.renderer());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(s);
    ASSERT_NE(sdl, nullptr);
    draw(sdl);
    // The one colour a covered pixel may have: the triangle blended once over the clear colour.
    SDL_Surface* once = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(once, nullptr, SDL_MapRGB(once->format, 10, 20, 200));
    SDL_Renderer* onceR = SDL_CreateSoftwareRenderer(once);
    SDL_SetRenderDrawBlendMode(onceR, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(onceR, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderFillRect(onceR, nullptr);
    SDL_RenderFlush(onceR);
    const uint32_t blendedOnce = *static_cast<uint32_t*>(once->pixels) & 0x00FFFFFF;
    const uint32_t background = SDL_MapRGB(s->format, 10, 20, 200) & 0x00FFFFFF;
    int ours = 0, theirs = 0, differ = 0, stray = 0, outside = 0;
    for (int y = 0; y < size.y; ++y) {
      for (int x = 0; x < size.x; ++x) {
        const uint32_t a = static_cast<uint32_t*>(direct.surface()->pixels)[y * direct.surface()->pitch / 4 + x] & 0x00FFFFFF;
        const uint32_t b = static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] & 0x00FFFFFF;
        const bool in = a != background, sdlIn = b != background;
        ours += in;
        theirs += sdlIn;
        differ += in != sdlIn;
        stray += in && a != blendedOnce;
        const bool inClip = x >= 20 && x < 250 && y >= 30 && y < 430;
        outside += in && !inClip;
      }
    }
    EXPECT_GT(ours, 20000) << "the fan is drawn";
    EXPECT_EQ(stray, 0) << "every covered pixel blended once, alpha " << int(alpha);
    EXPECT_EQ(outside, 0) << "nothing outside the clip";
    EXPECT_LE(differ, 2 * (7 * 2 * 102 + 2 * 230 + 2 * 400) / 3) << "only edge pixels differ from SDL's; ours " << ours
                                                                 << ", SDL's " << theirs;
    RenderResources::release(sdl);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(s);
    SDL_DestroyRenderer(onceR);
    SDL_FreeSurface(once);
  }
}

// A world that draws exactly what it drew the frame before is copied back from that frame's
// picture, with the flat panels drawn first over it; whatever changes in them (an object moved,
// a picture swapped, the sky turned, a panel's colour) draws them anew, and every frame has the
// pixels a renderer drawing it from scratch gives. The canvases over them go on changing on
// their own.
TEST_F(RenderTest, AStillWorldIsCopiedFromTheFrameBefore) {
  Camera& cam = addCamera({0, 0, -10});
  cam.clear = Camera::Clear::Sky;
  GameObject& quad = addQuad("Q", {1, -1, 0}, 3, {0.9f, 0.2f, 0.2f, 1});
  GameObject& sprite = engine.createObject("Sprite");
  sprite.setPosition({-1.5f, 2, 0});
  auto& pic = sprite.add<SpriteRenderer>("\xF0\x9F\x90\xB1", 2.0f);
  GameObject& canvas = engine.createObject("Canvas");
  canvas.add<Canvas>();
  GameObject& dim = engine.createObject("Dim", &canvas);
  dim.add<RectTransform>().stretch();
  auto& dimImage = dim.add<UIImage>(Color{0, 0, 0.1f, 0.5f});
  dim.setActive(false);
  GameObject& card = engine.createObject("Card", &canvas);
  card.add<RectTransform>().place({0.5f, 0.5f}, {500, 400});
  auto& cardImage = card.add<UIImage>(Color{1, 1, 1, 1}, 40);
  card.setActive(false);
  // A picture held at an angle is never part of the base: the label drawn after it over it is
  // not either.
  GameObject& turned = engine.createObject("Turned", &canvas);
  turned.add<RectTransform>().place({0.5f, 0.2f}, {120, 120});
  turned.add<UIImage>("\xE2\xAD\x90");
  turned.setLocalEuler({0, 0, 15});
  GameObject& label = engine.createObject("Label", &canvas);
  label.add<RectTransform>().place({0.5f, 0.2f}, {600, 160});
  auto& text = label.add<UIText>("one");

  OffscreenRenderer off(270, 480);
  ASSERT_TRUE(off.ok());
  RenderFacility& rf = engine.facility<RenderFacility>();
  auto fresh = [&] { return drawnFromScratch(engine); };
  struct Step {
    const char* what;
    std::function<void()> change;
    bool kept;  // the world of this frame is copied
  } steps[] = {
      {"first frame", [] {}, false},
      {"second still frame: its picture is kept", [] {}, false},
      {"third still frame", [] {}, true},
      {"the label changes over a still world", [&] { text.text = "two"; }, true},
      {"the quad moves", [&] { quad.setPosition({1.2f, -1, 0}); }, false},
      {"still again", [] {}, false},
      {"and again", [] {}, true},
      {"the picture is swapped", [&] { pic.setEmoji("\xE2\xAD\x90"); }, false},
      {"still", [] {}, false},
      {"still", [] {}, true},
      {"the sky turns", [&] { rf.sky()->rotation += 30; }, false},
      // Flat panels drawn first over the world (a dim, a card) are kept with it.
      {"a dim and a card open", [&] { dim.setActive(true); card.setActive(true); }, false},
      {"still", [] {}, false},
      {"still, the label changing", [&] { text.text = "three"; }, true},
      {"the card changes colour", [&] { cardImage.color = Color{1, 0.9f, 0.8f, 1}; }, false},
      {"still", [] {}, false},
      {"still", [] {}, true},
      // A panel covering the whole screen hides the world: the base is that panel and the still
      // widgets over it, whatever moves under it.
      {"the dim turns opaque", [&] { dimImage.color.a = 1; }, false},
      {"still", [] {}, false},
      {"the quad moves under the cover", [&] { quad.setPosition({0, 0, 0}); }, true},
  };
  for (const Step& s : steps) {
    s.change();
    const uint64_t before = rf.worldReuses();
    ASSERT_TRUE(off.render(engine));
    EXPECT_EQ(rf.worldReuses() - before, s.kept ? 1u : 0u) << s.what;
    EXPECT_TRUE(bytesOf(off.surface()) == fresh()) << s.what;
  }
  rf.setReusesWorld(false);
  const uint64_t before = rf.worldReuses();
  ASSERT_TRUE(off.render(engine));
  ASSERT_TRUE(off.render(engine));
  EXPECT_EQ(rf.worldReuses(), before) << "turned off";
}

// Texts and pictures drawn first over the world, a card's heading and its emoji, are kept with
// it as one picture, and so is a page that covers the whole screen with its numbers (level
// select): every look of them they draw (words, style, colour, fade, size, fill) draws the base
// anew when it changes, what is drawn after a turned picture goes on changing on its own, and
// every frame has the pixels a renderer drawing it from scratch gives.
TEST_F(RenderTest, StillTextsAndPicturesAreKeptWithTheBase) {
  addCamera({0, 0, -10});
  GameObject& quad = addQuad("Q", {1, -1, 0}, 3, {0.9f, 0.2f, 0.2f, 1});
  GameObject& canvas = engine.createObject("Canvas");
  canvas.add<Canvas>();
  auto widget = [&](const char* name, Vec2 anchor, Vec2 size) -> GameObject& {
    GameObject& o = engine.createObject(name, &canvas);
    o.add<RectTransform>().place(anchor, size);
    return o;
  };
  GameObject& page = widget("Page", {0.5f, 0.5f}, {1080, 1920});
  auto& pageImage = page.add<UIImage>(Color{0.2f, 0.3f, 0.5f, 1});
  page.setActive(false);
  widget("Card", {0.5f, 0.5f}, {800, 900}).add<UIImage>(Color{1, 1, 1, 1}, 40);
  auto& heading = widget("Heading", {0.5f, 0.7f}, {700, 150}).add<UIText>("Well done", 90);
  heading.color = Color::rgb(30, 34, 50);
  heading.style.outlineWidth = 4;
  auto& number = widget("Number", {0.3f, 0.4f}, {200, 120}).add<UIText>("12", 70);
  number.color = Color::rgb(200, 60, 40);
  auto& cat = widget("Cat", {0.6f, 0.45f}, {180, 180}).add<UIImage>("\xF0\x9F\x90\xB1");
  GameObject& turned = widget("Turned", {0.5f, 0.12f}, {140, 140});
  turned.setLocalEuler({0, 0, 20});
  turned.add<UIImage>("\xE2\xAD\x90");
  auto& top = widget("Top", {0.5f, 0.1f}, {600, 120}).add<UIText>("over it", 60);
  // Drawn after the turned picture too, but apart from it: it joins the base all the same.
  auto& apart = widget("Apart", {0.5f, 0.62f}, {600, 100}).add<UIText>("apart", 50);
  apart.color = Color::rgb(20, 120, 60);

  OffscreenRenderer off(270, 480);
  ASSERT_TRUE(off.ok());
  RenderFacility& rf = engine.facility<RenderFacility>();
  auto fresh = [&] { return drawnFromScratch(engine); };
  struct Step {
    const char* what;
    std::function<void()> change;
    bool kept;  // the base of this frame is copied
  } steps[] = {
      {"first frame", [] {}, false},
      {"second still frame", [] {}, false},
      {"third still frame", [] {}, true},
      {"the text drawn after the turned picture over it changes", [&] { top.text = "still over it"; }, true},
      {"the text drawn after the turned picture apart from it changes", [&] { apart.text = "away"; }, false},
      {"still", [] {}, false},
      {"still", [] {}, true},
      {"the turned picture comes over it", [&] { turned.setLocalPosition({0, 960, 0}); }, false},
      {"still", [] {}, false},
      {"still", [] {}, true},
      {"now it changes with the picture over it", [&] { apart.text = "covered"; }, true},
      {"the picture goes back", [&] { turned.setLocalPosition({0, 0, 0}); }, false},
      {"the number's words change", [&] { number.text = "13"; }, false},
      {"still", [] {}, false},
      {"still", [] {}, true},
      {"the heading's outline changes colour", [&] { heading.style.outlineColor = Color{0.8f, 0.1f, 0.1f, 1}; }, false},
      {"still", [] {}, false},
      {"the heading grows", [&] { heading.style.size = 96; }, false},
      {"the number turns bold", [&] { number.style.bold = true; }, false},
      {"the cat fades", [&] { cat.color.a = 0.5f; }, false},
      {"the cat is cut in half", [&] { cat.fill = UIImage::Fill::Horizontal; cat.fillAmount = 0.5f; }, false},
      {"the picture is swapped", [&] { cat.sprite = "\xF0\x9F\x90\x84"; }, false},
      {"still", [] {}, false},
      {"still", [] {}, true},
      // A page covering the whole screen, with the card, its texts and pictures over it.
      {"the page opens", [&] { page.setActive(true); }, false},
      {"still", [] {}, false},
      {"still", [] {}, true},
      {"the world moves under the page", [&] { quad.setPosition({0, 0, 0}); }, true},
      {"a number on the page changes", [&] { number.text = "14"; }, false},
      {"the page changes colour", [&] { pageImage.color = Color{0.3f, 0.3f, 0.3f, 1}; }, false},
      {"still", [] {}, false},
      {"still", [] {}, true},
  };
  for (const Step& s : steps) {
    s.change();
    const uint64_t before = rf.worldReuses();
    ASSERT_TRUE(off.render(engine));
    EXPECT_EQ(rf.worldReuses() - before, s.kept ? 1u : 0u) << s.what;
    EXPECT_TRUE(bytesOf(off.surface()) == fresh()) << s.what;
  }
}

// A world that moves under an opaque card draws anew every frame, but what the card and the still
// widgets over it paint inside it (a level-complete card's words and pictures) depends on them
// alone: it is copied from a frame before while they stay the same, the widgets that paint only
// there are not drawn, and every frame has the pixels a renderer drawing it from scratch gives,
// with stars turning on the card and words crossing its edge.
TEST_F(RenderTest, ACardsInsideIsCopiedWhileTheWorldMovesUnderIt) {
  addCamera({0, 0, -10});
  GameObject& quad = addQuad("Q", {1, -1, 0}, 3, {0.9f, 0.2f, 0.2f, 1});
  GameObject& canvas = engine.createObject("Canvas");
  canvas.add<Canvas>();
  auto widget = [&](const char* name, Vec2 anchor, Vec2 size) -> GameObject& {
    GameObject& o = engine.createObject(name, &canvas);
    o.add<RectTransform>().place(anchor, size);
    return o;
  };
  widget("Dim", {0.5f, 0.5f}, {1080, 1920}).add<UIImage>(Color{0, 0, 0.1f, 0.6f});
  auto& card = widget("Card", {0.5f, 0.5f}, {860, 1000}).add<UIImage>(Color{1, 1, 1, 1}, 50);
  auto& heading = widget("Heading", {0.5f, 0.68f}, {700, 140}).add<UIText>("Level done", 80);
  heading.color = Color::rgb(30, 34, 50);
  auto& cat = widget("Cat", {0.5f, 0.52f}, {200, 200}).add<UIImage>("\xF0\x9F\x90\xB1");
  auto& edge = widget("Edge", {0.5f, 0.25f}, {1000, 120}).add<UIText>("over the card's edge", 64);
  edge.color = Color::rgb(240, 200, 40);
  GameObject& star = widget("Star", {0.5f, 0.42f}, {150, 150});
  star.add<UIImage>("\xE2\xAD\x90");
  auto& praise = widget("Praise", {0.5f, 0.31f}, {700, 100}).add<UIText>("Awesome", 60);
  praise.color = Color::rgb(30, 34, 50);

  OffscreenRenderer off(270, 480);
  ASSERT_TRUE(off.ok());
  RenderFacility& rf = engine.facility<RenderFacility>();
  auto fresh = [&] { return drawnFromScratch(engine); };
  float x = 1;
  struct Step {
    const char* what;
    std::function<void()> change;
    bool kept;  // the card's inside is copied this frame
  } steps[] = {
      {"first frame", [] {}, false},
      {"second frame", [] {}, false},
      {"third frame", [] {}, true},
      {"the heading changes", [&] { heading.text = "Well played"; }, false},
      {"moving on", [] {}, false},
      {"moving on", [] {}, true},
      {"the words over the edge change", [&] { edge.text = "across the card's edge"; }, false},
      {"the cat fades", [&] { cat.color.a = 0.6f; }, false},
      {"the card changes colour", [&] { card.color = Color{1, 0.95f, 0.85f, 1}; }, false},
      {"moving on", [] {}, false},
      {"moving on", [] {}, true},
      {"the praise under the turning star changes", [&] { praise.text = "Superb"; }, false},
      {"moving on", [] {}, false},
      {"moving on", [] {}, true},
  };
  int frame = 0;
  for (const Step& s : steps) {
    s.change();
    // The world moves every frame, and the star turns on the card.
    x += 0.05f;
    quad.setPosition({x, -1, 0});
    star.setLocalEuler({0, 0, 10.0f + 7.0f * static_cast<float>(frame++)});
    const uint64_t world = rf.worldReuses(), inside = rf.interiorReuses();
    ASSERT_TRUE(off.render(engine));
    EXPECT_EQ(rf.worldReuses(), world) << s.what;
    EXPECT_EQ(rf.interiorReuses() - inside, s.kept ? 1u : 0u) << s.what;
    EXPECT_TRUE(bytesOf(off.surface()) == fresh()) << s.what;
  }
}

// Pictures copied at their own size onto a software target are blended by the painter, to
// exactly the bytes SDL's blits give: plain, faded, coloured, clipped, partly off the target, and
// the lines of texts in their colours.
TEST_F(RenderTest, CopiesAtTheirOwnSizeBlendExactlyAsSdlDoes) {
  const SDL_Point size{300, 400};
  const SDL_Color tints[] = {
      {255, 255, 255, 255}, {255, 255, 255, 128}, {40, 200, 90, 255}, {250, 10, 130, 77}, {0, 0, 0, 255}};
  auto paint = [&](SDL_Renderer* r) {
    Painter p(r, letterbox(size.x, size.y));
    stripes(p);
    RenderResources& res = p.resources();
    const RenderResources::Tex pictures[] = {res.emoji("\xF0\x9F\x90\xB1", 60), res.text("Tinted text", 28, true, 0),
                                             res.text("Outlined", 30, false, 2)};
    float y = -20;
    for (const RenderResources::Tex& t : pictures) {
      EXPECT_TRUE(t);
      float x = -15;
      for (const SDL_Color& c : tints) {
        p.copy(t.tex, SDL_FRect{x, y, static_cast<float>(t.w), static_cast<float>(t.h)}, SDL_FLIP_NONE, 0, c);
        x += 64.6f;
      }
      y += 95.3f;
    }
    TextStyle plain;
    plain.size = 60;
    plain.bold = true;
    p.textBox("White words", {20, 60, 1000, 120}, plain);
    TextStyle coloured = plain;
    coloured.color = Color::rgb(30, 34, 150);
    coloured.outlineWidth = 5;
    coloured.shadowColor = Color{0, 0, 0, 0.4f};
    coloured.shadowOffset = {6, -6};
    p.textBox("Coloured words", {20, 180, 1000, 120}, coloured);
    const SDL_Rect clip{30, 40, 200, 250};
    SDL_RenderSetClipRect(r, &clip);
    p.copy(pictures[0].tex, SDL_FRect{10.7f, 20.2f, static_cast<float>(pictures[0].w), static_cast<float>(pictures[0].h)},
           SDL_FLIP_NONE, 0, tints[2]);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_RenderFlush(r);
  };
  OffscreenRenderer direct(size.x, size.y);
  ASSERT_TRUE(direct.ok());
  paint(direct.renderer());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(s);
  ASSERT_NE(sdl, nullptr);
  paint(sdl);
  EXPECT_TRUE(bytesOf(direct.surface()) == bytesOf(s));
  RenderResources::release(sdl);
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(s);
}

// A textured triangle batch (a picture's shadow on the ground) drawn again over the pixels it was
// drawn over before is given the pixels it made then, and every time exactly SDL's own: drawn
// again, over changed pixels, moved, in another colour, in another clip.
TEST_F(RenderTest, ATexturedBatchOverTheSamePixelsGivesThePixelsItMadeBefore) {
  const SDL_Point size{300, 400};
  OffscreenRenderer direct(size.x, size.y);
  ASSERT_TRUE(direct.ok());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(s);
  ASSERT_NE(sdl, nullptr);
  RenderResources& res = RenderResources::of(direct.renderer());
  float dx = 0;
  SDL_Color tint{0, 0, 13, 90};
  const SDL_Rect* clip = nullptr;
  const SDL_Rect smaller{40, 60, 150, 200};
  auto paint = [&](SDL_Renderer* r, bool background) {
    Painter p(r, letterbox(size.x, size.y));
    if (background) stripes(p);
    SDL_RenderSetClipRect(r, clip);
    SDL_Texture* t = RenderResources::of(r).emoji("\xF0\x9F\x90\x84", 96).tex;
    ASSERT_NE(t, nullptr);
    // A picture laid on the ground: a slanted quad, two triangles.
    const SDL_FPoint q[4] = {{30.4f + dx, 250.2f}, {230.7f + dx, 262.9f}, {190.1f + dx, 150.6f}, {70.3f + dx, 140.8f}};
    const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    std::vector<SDL_Vertex> v;
    for (int k : {0, 1, 2, 0, 2, 3}) v.push_back({q[k], tint, uv[k]});
    p.trianglesPx(v.data(), static_cast<int>(v.size()), t);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_RenderFlush(r);
  };
  struct Step {
    const char* what;
    std::function<void()> change;
    bool background;  // the stripes are painted anew under it first
    bool kept;
  } steps[] = {
      {"first", [] {}, true, false},
      {"again over the same pixels", [] {}, true, true},
      {"over its own shadow", [] {}, false, false},
      {"over the stripes again", [] {}, true, true},
      {"moved", [&] { dx = 3.5f; }, true, false},
      {"another colour", [&] { tint.a = 140; }, true, false},
      {"in a smaller clip", [&] { clip = &smaller; }, true, false},
      {"again in that clip", [] {}, true, true},
  };
  for (const Step& st : steps) {
    st.change();
    const uint64_t before = res.triangleResultHits();
    paint(direct.renderer(), st.background);
    paint(sdl, st.background);
    EXPECT_EQ(res.triangleResultHits() - before, st.kept ? 1u : 0u) << st.what;
    EXPECT_TRUE(bytesOf(direct.surface()) == bytesOf(s)) << st.what;
  }
  RenderResources::release(sdl);
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(s);
}

// A big floor running from far ahead to behind the camera (the ground a sliding picture carries
// under the viewer) is drawn wherever it shows, to the screen's corners, although its nearest
// points, cut at the near plane, land tens of thousands of pixels off the screen.
TEST_F(RenderTest, AFloorRunningUnderTheCameraFillsTheViewToItsCorners) {
  for (float width : {6.0f, 80.0f}) {
    Engine e;
    GameObject& co = e.createObject("Cam");
    co.setPosition({0, 0, -10});
    co.add<Camera>().background = Color::rgb(20, 40, 60);
    GameObject& floor = e.createObject("Floor");
    floor.setPosition({0, -11, 10});
    floor.setLocalEuler({90, 0, 0});
    floor.setLocalScale({width, 60, 1});
    floor.add<MeshRenderer>(Primitive::Quad, Material::make(Color::rgb(120, 200, 90), true));
    OffscreenRenderer off(1080, 1920);
    ASSERT_TRUE(off.render(e));
    // The floor reaches the view's bottom edge at 19 units, where the view is 12 units wide.
    const int x0 = width > 20 ? 4 : 450, x1 = width > 20 ? 1075 : 630;
    for (int x : {x0, 540, x1}) {
      for (int y : {1915, 1700, 1400}) {
        EXPECT_TRUE(near(off.pixel(x, y), 120, 200, 90)) << "width " << width << " at (" << x << ", " << y << ")";
      }
    }
  }
}

