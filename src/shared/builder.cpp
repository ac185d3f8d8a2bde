#include "shared/builder.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "platform/anim/clip.h"
#include "platform/anim/player.h"
#include "platform/audio/audio.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/painter.h"
#include "shared/emoji.h"
#include "shared/palette.h"

namespace outwit::content {

namespace {

// The game camera: at (0, 0, -10) looking along +z, vertical field of view 60 degrees, on the
// 1080 x 1920 logical screen.
constexpr float kCameraZ = -10.0f;
constexpr float kHalfFovTan = 0.57735027f;  // tan(30 degrees)
constexpr float kScreenW = 1080.0f;
constexpr float kScreenH = 1920.0f;

// A primitive's mesh scaled to `size`, so the object's own scale can stay 1.
std::shared_ptr<const Mesh> sizedMesh(Primitive p, Vec3 size) {
  auto m = std::make_shared<Mesh>(*primitiveMesh(p));
  for (Vec3& v : m->positions) v *= size;
  return m;
}

// Where a zone's middle lies in depth (just behind the touch plane, see fitBox).
constexpr float kZoneMiddle = 0.05f;

// Screen pixels per world unit at depth z.
float pixelsPerUnit(float z) { return (kScreenH * 0.5f) / ((z - kCameraZ) * kHalfFovTan); }

// --- The opaque part of an emoji ---

// An emoji picture's ink: the convex outline of its opaque pixels (u right, v up, shares of the
// picture from its bottom left), so a turned picture's extent can be found from a few points.
struct InkMask {
  static constexpr int kCells = 48;
  float aspect = 1.0f;           // width / height of the picture
  std::vector<Vec2> outline;     // convex, anticlockwise; empty when nothing could be read
};

// The convex hull of points (Andrew's monotone chain).
std::vector<Vec2> convexHull(std::vector<Vec2> p) {
  std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  p.erase(std::unique(p.begin(), p.end()), p.end());
  if (p.size() < 3) return p;
  auto cross = [](Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
  std::vector<Vec2> h(2 * p.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
    h[k++] = p[i - 1];
  }
  h.resize(k - 1);
  return h;
}

const InkMask& inkMask(const std::string& picture) {
  static std::map<std::string, InkMask, std::less<>> cache;
  auto it = cache.find(picture);
  if (it != cache.end()) return it->second;
  InkMask m;
  TTF_Font* f = picture.empty() ? nullptr : fonts::emoji();
  SDL_Surface* raw = f ? TTF_RenderUTF8_Blended(f, picture.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
  SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (raw) SDL_FreeSurface(raw);
  if (s && s->w > 0 && s->h > 0) {
    m.aspect = static_cast<float>(s->w) / static_cast<float>(s->h);
    constexpr int n = InkMask::kCells;
    std::vector<char> ink(static_cast<std::size_t>(n * n), 0);
    SDL_LockSurface(s);
    // Faint anti-aliased fringes and the font's soft shadows are not the picture.
    constexpr Uint32 kSolid = 96;
    for (int y = 0; y < s->h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < s->w; ++x) {
        if ((row[x] >> 24) < kSolid) continue;
        const int cx = std::min(n - 1, x * n / s->w);
        const int cy = std::min(n - 1, (s->h - 1 - y) * n / s->h);  // rows count up from the bottom
        ink[static_cast<std::size_t>(cy * n + cx)] = 1;
      }
    }
    SDL_UnlockSurface(s);
    std::vector<Vec2> corners;
    const float k = 1.0f / static_cast<float>(n);
    for (int cy = 0; cy < n; ++cy) {
      for (int cx = 0; cx < n; ++cx) {
        if (!ink[static_cast<std::size_t>(cy * n + cx)]) continue;
        for (int du = 0; du < 2; ++du) {
          for (int dv = 0; dv < 2; ++dv) corners.emplace_back(static_cast<float>(cx + du) * k, static_cast<float>(cy + dv) * k);
        }
      }
    }
    if (!corners.empty()) m.outline = convexHull(std::move(corners));
  }
  if (s) SDL_FreeSurface(s);
  return cache.emplace(picture, std::move(m)).first->second;
}

// --- The points of what an object draws ---

// The game camera looks along +z without turning, so a picture that faces the camera lies in
// the world's x-y plane.
void addQuad(std::vector<Vec3>& out, Vec3 centre, Vec3 right, Vec3 up, float w, float h, const InkMask* ink, bool flipX,
             bool flipY) {
  auto point = [&](float u, float v) {
    if (flipX) u = 1 - u;
    if (flipY) v = 1 - v;
    out.push_back(centre + right * ((u - 0.5f) * w) + up * ((v - 0.5f) * h));
  };
  if (!ink || ink->outline.empty()) {
    // A plain rectangle, or an emoji the font could not give: the whole quad.
    for (float u : {0.0f, 1.0f}) {
      for (float v : {0.0f, 1.0f}) point(u, v);
    }
    return;
  }
  for (Vec2 c : ink->outline) point(c.x, c.y);
}

void addRenderer(std::vector<Vec3>& out, const Renderer& rend) {
  if (!rend.enabled()) return;
  const GameObject& o = rend.object();
  const Vec3 pos = o.position();
  const Vec3 scale = o.lossyScale();
  if (const auto* s = dynamic_cast<const SpriteRenderer*>(&rend)) {
    const InkMask* ink = s->emoji().empty() ? nullptr : &inkMask(s->emoji());
    const float aspect = s->aspect > 0 ? s->aspect : (ink ? ink->aspect : 1.0f);
    const float h = s->size * std::abs(scale.y);
    const float w = s->size * aspect * std::abs(scale.x);
    if (h <= 0 || w <= 0) return;
    const Quat basis = s->faceCamera ? Quat(1, 0, 0, 0) : o.rotation();
    addQuad(out, pos, basis * Vec3(1, 0, 0), basis * Vec3(0, 1, 0), w, h, ink, s->flipX, s->flipY);
    return;
  }
  if (const auto* t = dynamic_cast<const TextRenderer*>(&rend)) {
    if (t->text.empty()) return;
    int lines = 1;
    float widest = 0;
    std::size_t start = 0;
    for (;;) {
      const std::size_t nl = t->text.find('\n', start);
      widest = std::max(widest, textWidth(t->text.substr(start, nl == std::string::npos ? std::string::npos : nl - start),
                                          t->size, t->bold));
      if (nl == std::string::npos) break;
      ++lines;
      start = nl + 1;
    }
    const float h = t->size * static_cast<float>(lines) * std::abs(scale.y);
    const float w = widest * std::abs(scale.x);
    const float kx = t->halign == HAlign::Left ? 0.0f : (t->halign == HAlign::Center ? 0.5f : 1.0f);
    const float ky = t->valign == VAlign::Top ? 0.0f : (t->valign == VAlign::Middle ? 0.5f : 1.0f);
    const Quat basis = t->faceCamera ? Quat(1, 0, 0, 0) : o.rotation();
    const Vec3 right = basis * Vec3(1, 0, 0), up = basis * Vec3(0, 1, 0);
    const Vec3 centre = pos + right * ((0.5f - kx) * w) + up * ((ky - 0.5f) * h);
    addQuad(out, centre, right, up, w, h, nullptr, false, false);
    return;
  }
  if (const auto* m = dynamic_cast<const MeshRenderer*>(&rend)) {
    if (!m->mesh()) return;
    const Mat4 toWorld = o.localToWorld();
    for (Vec3 v : m->mesh()->positions) out.emplace_back(toWorld * glm::vec4(v, 1.0f));
  }
  // Particles and anything else are effects, not the picture.
}

void addDrawn(std::vector<Vec3>& out, const GameObject& o, bool top) {
  // The object itself may be shown later (a button that appears); its hidden parts are not drawn.
  if (!top && !o.activeSelf()) return;
  if (!top && o.get<Collider>()) return;  // a thing of its own
  for (const Renderer* rend : o.getAll<Renderer>()) {
    if (dynamic_cast<const ParticleSystem*>(rend)) continue;
    addRenderer(out, *rend);
  }
  for (const GameObject* c : o.children()) addDrawn(out, *c, false);
}

std::vector<Vec3> drawnPoints(const GameObject& o) {
  std::vector<Vec3> out;
  addDrawn(out, o, true);
  return out;
}

}  // namespace

Obj obj(Engine& e, std::string name, GameObject* parent) { return Obj(e, e.createObject(std::move(name), parent)); }

Obj Obj::child(std::string name) const { return obj(*engine_, std::move(name), obj_); }

// --- Placing ---

Obj& Obj::at(float x, float y, float z) { return at(Vec3{x, y, z}); }
Obj& Obj::at(Vec3 p) {
  obj_->setLocalPosition(p);
  return *this;
}
Obj& Obj::turn(float zDegrees) { return euler({0, 0, zDegrees}); }
Obj& Obj::euler(Vec3 degrees) {
  obj_->setLocalEuler(degrees);
  return *this;
}
Obj& Obj::scale(float s) { return scale(Vec3{s, s, s}); }
Obj& Obj::scale(Vec3 s) {
  obj_->setLocalScale(s);
  return *this;
}
Obj& Obj::tag(std::string t) {
  obj_->setTag(std::move(t));
  return *this;
}
Obj& Obj::inactive() {
  obj_->setActive(false);
  return *this;
}
Obj& Obj::parent(GameObject& p) {
  obj_->setParent(&p, false);
  return *this;
}

// --- Looking ---

Obj& Obj::emoji(std::string picture, float size) {
  obj_->add<SpriteRenderer>(std::move(picture), size);
  return *this;
}

Obj& Obj::rect(float w, float h, Color c) {
  auto& s = obj_->add<SpriteRenderer>();
  s.size = h;
  s.aspect = h > 0 ? w / h : 1.0f;
  s.color = c;
  s.faceCamera = false;
  return *this;
}

Obj& Obj::shape(Primitive p, Vec3 size, std::shared_ptr<Material> m) {
  auto& r = obj_->add<MeshRenderer>(p, std::move(m));
  r.setMesh(sizedMesh(p, size));
  return *this;
}

Obj& Obj::shape(Primitive p, Vec3 size, Color c) { return shape(p, size, material(c)); }

Obj& Obj::text(std::string words, float size, Color c, bool bold) {
  auto& t = obj_->add<TextRenderer>(std::move(words), size);
  t.color = c;
  t.bold = bold;
  return *this;
}

Obj& Obj::outline(float width, Color c) {
  if (auto* t = textRenderer()) {
    t->outlineWidth = width;
    t->outlineColor = c;
  }
  return *this;
}

Obj& Obj::tint(Color c) {
  if (auto* s = sprite()) s->color = c;
  return *this;
}

Obj& Obj::order(int sortingOrder) {
  for (auto* r : obj_->getAll<Renderer>()) r->sortingOrder = sortingOrder;
  return *this;
}

Obj& Obj::faceCamera(bool on) {
  if (auto* s = sprite()) s->faceCamera = on;
  if (auto* t = textRenderer()) t->faceCamera = on;
  return *this;
}

// --- Colliding ---

Obj& Obj::box(float w, float h, float d) { return box(Vec3{w, h, d}, Vec3{0, 0, 0}); }
Obj& Obj::box(Vec3 size, Vec3 center) {
  obj_->add<BoxCollider>(size, center);
  return *this;
}
Obj& Obj::sphere(float r) {
  obj_->add<SphereCollider>(r);
  return *this;
}
Obj& Obj::trigger() {
  if (auto* c = collider()) c->setTrigger(true);
  return *this;
}
Obj& Obj::zone(float w, float h, float d) { return box(w, h, d).trigger(); }

Obj& Obj::wordBox(float pad) {
  // The line of text as it shows, and a fingertip's margin round it.
  if (!textRenderer()) return *this;
  return hitBox(pad);
}

// --- Fitting colliders to the picture ---

namespace {

// A box on the object over what `picture` draws: its local centre and size.
struct FittedBox {
  Vec3 centre{0, 0, 0};
  Vec3 size{0, 0, 0};
};

// A solid box (hit) is sized so that its front face, the face a finger's ray meets first, shows
// exactly over the picture; it is thin, so its sides show little beyond. A zone is sized at the
// touch plane z = 0, where the player's things meet it.
std::optional<FittedBox> fitBox(const GameObject& o, const GameObject& picture, float pad, bool zone, float depth) {
  const std::vector<Vec3> pts = drawnPoints(picture);
  if (pts.empty()) return std::nullopt;
  // A zone reaches a little in front of the touch plane and more behind it: the things the player
  // carries (hit boxes round z = 0) reach into it, and their fronts stay in front of it, so the
  // finger still meets them first.
  const float z = zone ? kZoneMiddle : o.position().z;
  const float front = z - depth * 0.5f, back = z + depth * 0.5f;
  ScreenRect drawn;
  for (Vec3 p : pts) drawn.add(screenOf(p));
  const Quat q = o.rotation();
  const bool turned = std::abs(std::abs(q.w) - 1.0f) > 1e-5f;
  Vec3 a{1e9f, 1e9f, 1e9f}, b{-1e9f, -1e9f, -1e9f};
  auto take = [&](Vec3 world) {
    const Vec3 l = o.inverseTransformPoint(world);
    a = glm::min(a, l);
    b = glm::max(b, l);
  };
  const float fit = zone ? 0.0f : front;
  if (!turned) {
    const Vec3 lo = worldAt(drawn.min, fit), hi = worldAt(drawn.max, fit);
    const float x0 = lo.x - pad, x1 = hi.x + pad, y0 = lo.y - pad, y1 = hi.y + pad;
    for (float x : {x0, x1}) {
      for (float y : {y0, y1}) {
        for (float d : {front, back}) take({x, y, d});
      }
    }
  } else {
    // A turned object: the picture's points where they show on the front face, in its own frame.
    for (Vec3 p : pts) take(worldAt(screenOf(p), fit));
    const Vec3 s = glm::max(glm::abs(o.lossyScale()), Vec3(1e-6f));
    a -= Vec3(pad / s.x, pad / s.y, 0);
    b += Vec3(pad / s.x, pad / s.y, 0);
    const float lz0 = o.inverseTransformPoint(o.position() + Vec3(0, 0, front - o.position().z)).z;
    const float lz1 = o.inverseTransformPoint(o.position() + Vec3(0, 0, back - o.position().z)).z;
    a.z = std::min(lz0, lz1);
    b.z = std::max(lz0, lz1);
  }
  return FittedBox{(a + b) * 0.5f, b - a};
}

}  // namespace

Obj& Obj::hitBox(float pad, float depth) { return hitBoxOf(*obj_, pad, depth); }

Obj& Obj::hitBoxOf(const GameObject& picture, float pad, float depth) {
  if (auto f = fitBox(*obj_, picture, pad, false, depth)) obj_->add<BoxCollider>(f->size, f->centre);
  return *this;
}

Obj& Obj::hitSphere(float pad) {
  const ScreenRect drawn = drawnRect(*obj_);
  if (drawn.empty()) return *this;
  const float z = obj_->position().z;
  const Vec3 lo = worldAt(drawn.min, z), hi = worldAt(drawn.max, z);
  const float scale = std::max(std::abs(obj_->lossyScale().x), 1e-6f);
  const float r = (std::max(hi.x - lo.x, hi.y - lo.y) * 0.5f + pad) / scale;
  obj_->add<SphereCollider>(r, obj_->inverseTransformPoint((lo + hi) * 0.5f));
  return *this;
}

Obj& Obj::hitZone(float pad, float depth) {
  if (auto f = fitBox(*obj_, *obj_, pad, true, depth)) obj_->add<BoxCollider>(f->size, f->centre).setTrigger(true);
  return *this;
}

Obj& Obj::hitTarget(float pad, float depth) {
  if (auto f = fitBox(*obj_, *obj_, pad, true, depth)) obj_->add<BoxCollider>(f->size, f->centre);
  return *this;
}

Obj& Obj::body(bool kinematic, bool gravity, float mass) {
  auto& rb = obj_->add<RigidBody>(mass);
  rb.setKinematic(kinematic);
  rb.setUseGravity(gravity);
  return *this;
}

Obj& Obj::apply(const std::function<void(Obj&)>& step) {
  if (step) step(*this);
  return *this;
}

// --- Sound and effects ---

Obj& Obj::sound() {
  obj_->add<AudioSource>();
  return *this;
}

Obj& Obj::particles(ParticleSystem::Preset preset, const std::function<void(ParticleSystem::Settings&)>& tweak) {
  auto& p = obj_->add<ParticleSystem>(preset);
  if (tweak) tweak(p.settings);
  return *this;
}

// --- Tapping ---

Obj& Obj::onTap(std::function<void()> fn) {
  obj_->add<TapBinding>().onTap = std::move(fn);
  return *this;
}

// --- Accessors ---

Renderer* Obj::renderer() const { return latest<Renderer>(); }
MeshRenderer* Obj::meshRenderer() const { return latest<MeshRenderer>(); }
SpriteRenderer* Obj::sprite() const { return latest<SpriteRenderer>(); }
TextRenderer* Obj::textRenderer() const { return latest<TextRenderer>(); }
Collider* Obj::collider() const { return latest<Collider>(); }
RigidBody* Obj::rigidBody() const { return latest<RigidBody>(); }
AudioSource* Obj::audio() const { return latest<AudioSource>(); }
ParticleSystem* Obj::particleSystem() const { return latest<ParticleSystem>(); }

// --- Level helpers ---

Obj levelRoot(Engine& e, int level) {
  char name[16];
  std::snprintf(name, sizeof name, "Level%03d", level);
  return obj(e, name);
}

Obj prompt(Obj& root, std::string line, float size) {
  return root.child("Prompt").at(0, area::kPromptY).text(std::move(line), size, palette::kInk, true);
}

PromptParts promptWithWord(Obj& root, std::string before, std::string word, std::string after,
                           std::string wordName, float size) {
  const float wb = before.empty() ? 0 : textWidth(before, size);
  const float ww = textWidth(word, size);
  const float wa = after.empty() ? 0 : textWidth(after, size);
  const float left = -(wb + ww + wa) * 0.5f;
  const float y = area::kPromptY;
  Obj b = root.child("PromptBefore").at(left + wb * 0.5f, y).text(std::move(before), size, palette::kInk, true);
  Obj w = root.child(std::move(wordName)).at(left + wb + ww * 0.5f, y).text(std::move(word), size, palette::kInk, true);
  Obj a = root.child("PromptAfter").at(left + wb + ww + wa * 0.5f, y).text(std::move(after), size, palette::kInk, true);
  return {b, w, a};
}

Obj checkmark(Obj& root, float x, float y, float size) {
  return root.child("Checkmark").at(x, y, -0.5f).emoji(emoji::kCheckBox, size).order(50).inactive();
}

std::shared_ptr<Material> material(Color c, bool unlit) { return Material::make(c, unlit); }

std::vector<ClipPtr> clips(std::initializer_list<const char*> names) {
  std::vector<ClipPtr> out;
  for (const char* n : names) out.push_back(AudioClips::get(n));
  return out;
}

float textWidth(const std::string& words, float size, bool bold) {
  constexpr int kPx = 120;
  SDL_Point m = fonts::measure(words, kPx, bold);
  if (m.y > 0) return static_cast<float>(m.x) * size / static_cast<float>(m.y);
  // Without the font: DejaVu's letters average a bit over half their height.
  return 0.6f * size * static_cast<float>(words.size());
}

Vec2 screenOf(Vec3 world) {
  const float pxPerUnit = pixelsPerUnit(world.z);
  return {kScreenW * 0.5f + world.x * pxPerUnit, kScreenH * 0.5f + world.y * pxPerUnit};
}

Vec3 worldAt(Vec2 screen, float z) {
  const float pxPerUnit = pixelsPerUnit(z);
  return {(screen.x - kScreenW * 0.5f) / pxPerUnit, (screen.y - kScreenH * 0.5f) / pxPerUnit, z};
}

std::vector<Vec2> drawnOutline(const GameObject& o) {
  std::vector<Vec2> screen;
  for (Vec3 p : drawnPoints(o)) screen.push_back(screenOf(p));
  return convexHull(std::move(screen));
}

ScreenRect drawnRect(const GameObject& o) {
  ScreenRect r;
  for (Vec3 p : drawnPoints(o)) r.add(screenOf(p));
  return r;
}

std::vector<Vec2> drawnOutline(const GameObject& o, const Camera& cam) {
  std::vector<Vec2> screen;
  for (Vec3 p : drawnPoints(o)) {
    const Vec3 s = cam.worldToScreen(p);
    screen.push_back({s.x, s.y});
  }
  return convexHull(std::move(screen));
}

ScreenRect drawnRect(const GameObject& o, const Camera& cam) {
  ScreenRect r;
  for (Vec3 p : drawnPoints(o)) {
    const Vec3 s = cam.worldToScreen(p);
    r.add(Vec2{s.x, s.y});
  }
  return r;
}

// --- Animation ---

Obj& Obj::anim(const std::string& libraryClip, bool playOnEnable) {
  auto* p = obj_->get<AnimationPlayer>();
  if (!p) p = &obj_->add<AnimationPlayer>();
  p->addLibraryClip(libraryClip);
  if (p->defaultClip().empty()) p->setDefaultClip(libraryClip);
  if (playOnEnable) p->setPlayOnEnable(true);
  return *this;
}

Obj& Obj::clip(std::shared_ptr<const AnimationClip> c, bool makeDefault) {
  if (!c) return *this;
  auto* p = obj_->get<AnimationPlayer>();
  if (!p) p = &obj_->add<AnimationPlayer>();
  std::string name = c->name();
  p->addClip(std::move(c));
  if (makeDefault) p->setDefaultClip(name);
  return *this;
}

std::shared_ptr<const AnimationClip> pressClip(std::string name, Color rest, Color flash) {
  AnimationClip c(std::move(name), WrapMode::Once);
  // The button is at scale 1: it widens and flattens a little, then springs back.
  c.localScale(Axis::X, Curve::smooth({{0, 1}, {0.08f, 1.12f}, {0.25f, 1}}));
  c.localScale(Axis::Y, Curve::smooth({{0, 1}, {0.08f, 0.8f}, {0.25f, 1}}));
  c.colorChannel("color", {{0, rest}, {0.06f, flash}, {0.25f, rest}});
  return std::make_shared<const AnimationClip>(std::move(c));
}

AnimationPlayer* Obj::player() const { return latest<AnimationPlayer>(); }
}  // namespace outwit::content
