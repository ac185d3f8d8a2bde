#include "shared/builder.h"

#include <cmath>
#include <cstdio>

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
  const TextRenderer* t = textRenderer();
  if (!t) return *this;
  float w = textWidth(t->text, t->size, t->bold);
  return box(w + 2 * pad, t->size * 1.15f + 2 * pad, 1.0f);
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
  const float depth = world.z - kCameraZ;
  const float pxPerUnit = (kScreenH * 0.5f) / (depth * kHalfFovTan);
  return {kScreenW * 0.5f + world.x * pxPerUnit, kScreenH * 0.5f + world.y * pxPerUnit};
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
