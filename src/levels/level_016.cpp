// Level 16: a white room that looks empty. Three white shapes float in it, white on white, and
// only their shadows on the floor give them away. Each shape tapped drops to the floor and takes
// its colour (Level71Script); the third one solves. The picture on the wall only wobbles.
#include <array>
#include <memory>
#include <string>

#include "levels/registry.h"
#include "platform/audio/audio.h"
#include "platform/anim/tween.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/material.h"
#include "platform/render/render_facility.h"
#include "platform/render/renderers.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/flags.h"
#include "shared/palette.h"
#include "shared/solve.h"
#include "toolkit/common.h"
#include "toolkit/not_this.h"

namespace outwit::content::levels {

namespace {

const Color kWhite = Color::rgb(255, 255, 255);
const Color kFrame = Color::rgb(200, 200, 206);
const Color kFloor = Color::rgb(246, 246, 248);

constexpr int kShapes = 3;
constexpr float kFloorY = -2.2f;
constexpr float kFadeSeconds = 0.1f;

// Three hidden shapes: each tapped drops and shows its colour; the third one solves.
class Level71Script : public Component {
 public:
  // --- Template ---
  Ref<GameObject> checkmarkGO;
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;                          // 0: a shape found
  std::array<Ref<RigidBody>, kShapes> rb{};           // sphere, cube, capsule
  std::array<Ref<MeshRenderer>, kShapes> mats{};      // their materials (through their renderers)
  std::array<Color, kShapes> colors{};                // their real colours
  Color whiteColor = kWhite;                          // the hidden look

  // --- Code ---
  int addInt = 0;
  std::array<bool, kShapes> useOnce{};

  void onFirstActive() override {
    addInt = 0;
    for (auto& m : mats) {
      if (MeshRenderer* r = m.get()) r->material()->color = whiteColor;
    }
  }

  void Sphere() { found(0); }
  void Cube() { found(1); }
  void Capsule() { found(2); }

 private:
  void found(std::size_t n) {
    if (n >= kShapes || useOnce[n] || levelInputBlocked()) return;
    useOnce[n] = true;
    toolkit::releaseToPhysics(rb[n].get());
    if (MeshRenderer* r = mats[n].get()) Tweens::fadeColor(*r, colors[n], kFadeSeconds);
    toolkit::playClip(audioSource.get(), clip, 0, 0.3f);
    markStarted();
    toolkit::pulse(engine(), HapticKind::LightImpact);
    const int before = addInt;
    addInt += 1;
    if (before == kShapes - 1) solveLevel(checkmarkGO);
  }
};

}  // namespace

GameObject* level016(Engine& e) {
  Obj root = levelRoot(e, 16);
  prompt(root, "Find the three shapes!");
  Obj mark = checkmark(root, 2.3f, 2.7f);

  // The light falls steeply from above and a little from the front, so that a shape's shadow lies
  // on the floor right under it.
  RenderFacility& look = e.facility<RenderFacility>();
  look.lightDirection = {0.15f, -1.0f, 0.35f};
  look.groundY = kFloorY;
  look.shadowColor = Color{0.0f, 0.0f, 0.08f, 0.3f};

  // The white room: wall and floor both take the shadows.
  Obj wall = root.child("Wall").at(0, 0.6f, 0.6f).rect(7.2f, 7.6f, kWhite).order(-5);
  wall.renderer()->receiveShadows = true;
  Obj floor = root.child("Floor").at(0, kFloorY - 0.55f, 0.5f).rect(7.2f, 1.9f, kFloor).order(-4);
  floor.renderer()->receiveShadows = true;
  floor.box({7.2f, 0.4f, 1.0f}, {0, 0.55f, -0.5f});
  root.child("Frame").at(-2.2f, 2.2f, 0.55f).rect(1.3f, 1.0f, kFrame).order(-4);
  Obj picture = root.child("Picture").at(-2.2f, 2.2f, 0.5f).emoji(emoji::kFramedPicture, 0.9f).order(-3);
  picture.hitBox().apply(toolkit::notThis());

  Obj shapes = root.child("Shapes");
  shapes.sound();
  auto& s = shapes.add<Level71Script>();
  s.checkmarkGO = mark;
  s.audioSource = Ref(shapes.audio());
  s.clip = clips({"pop"});
  Level71Script* owner = &s;

  struct Shape {
    const char* name;
    Primitive primitive;
    Vec3 size;
    Vec2 at;
    Color colour;
  };
  const std::array<Shape, kShapes> all = {{
      {"Sphere", Primitive::Sphere, {1.0f, 1.0f, 1.0f}, {1.6f, 1.5f}, Color::rgb(240, 80, 60)},
      {"Cube", Primitive::Box, {0.9f, 0.9f, 0.9f}, {-1.5f, 0.2f}, Color::rgb(70, 140, 240)},
      {"Capsule", Primitive::Capsule, {0.6f, 0.6f, 0.6f}, {0.6f, -0.9f}, Color::rgb(250, 200, 40)},
  }};
  for (int i = 0; i < kShapes; ++i) {
    const auto k = static_cast<std::size_t>(i);
    Obj o = shapes.child(all[k].name)
                .at(all[k].at.x, all[k].at.y, 0)
                .shape(all[k].primitive, all[k].size, material(all[k].colour))
                .order(1);
    o.renderer()->castShadows = ShadowMode::On;
    o.hitBox().body(true, false);
    o.rigidBody()->setConstraints(FreezePositionZ);
    s.rb[k] = Ref(o.rigidBody());
    s.mats[k] = Ref(o.meshRenderer());
    s.colors[k] = all[k].colour;
    o.onTap([c = Ref(owner), i] {
      Level71Script* l = c.get();
      if (!l) return;
      if (i == 0) l->Sphere();
      if (i == 1) l->Cube();
      if (i == 2) l->Capsule();
    });
  }
  return root;
}

}  // namespace outwit::content::levels
