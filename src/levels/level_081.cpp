// Level 81: a key resting on three logs jammed between two brick pillars. The finger is a gust
// of wind (Level5ScriptPart4 turns the camera in close, with the wind maker under it): a log it
// touches comes loose (DetectWind) and falls out of the picture below; once all three are gone,
// solved, and the pillars and their lintel tumble down with the key.
#include <array>
#include <memory>
#include <string>

#include "levels/registry.h"
#include "levels/wind/wind.h"
#include "platform/anim/clip.h"
#include "platform/physics/rigid_body.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"

namespace outwit::content::levels {

namespace {
// The camera is orthographic here (size 3.2): the level area shows x -1.8 to 1.8 and y about
// -1.9 to 2.45.
const Color kWall = Color::rgb(236, 226, 208);
const Color kBrick = Color::rgb(190, 88, 60);
const Color kBrickEdge = Color::rgb(150, 64, 44);
const Color kLog = Color::rgb(150, 98, 58);
const Color kLogEnd = Color::rgb(222, 178, 120);

constexpr int kBricksHigh = 8;
constexpr float kBrickW = 0.5f;
constexpr float kBrickH = 0.3f;
constexpr float kPillarX = 0.95f;
constexpr float kBottom = -1.6f;
constexpr int kLogs = 3;
constexpr float kLogY = -0.9f;  // the lowest log

// A log rolls as it falls.
std::shared_ptr<AnimationClip> roll() {
  auto c = std::make_shared<AnimationClip>("Roll");
  c->localEuler(Axis::Z, Curve::linear({{0, 0}, {0.8f, 90}}));
  return c;
}
}  // namespace

GameObject* level081(Engine& e) {
  Obj root = levelRoot(e, 81);
  prompt(root, "Get the key!", 0.26f).at(0, 2.15f);
  Obj mark = checkmark(root, -1.25f, 1.6f, 0.55f);

  root.child("Wall").at(0, 0.25f, 0.5f).rect(3.8f, 4.4f, kWall).order(-4);

  std::array<Ref<RigidBody>, 18> bodies;
  std::size_t n = 0;
  // The key on the top log.
  Obj key = root.child("Key").at(0, kLogY + kLogs * 0.3f + 0.05f).turn(-20).emoji(emoji::kKey, 0.55f).faceCamera(false).order(5);
  key.box(0.5f, 0.3f, 0.4f).body(true, false);
  bodies[n++] = key.rigidBody();
  // The two pillars and the lintel across them.
  auto brick = [&](const std::string& name, float x, float y, float w) {
    Obj b = root.child(name).at(x, y, 0.1f);
    b.child("Face").rect(w - 0.04f, kBrickH - 0.04f, kBrick).order(2);
    b.child("Edge").at(0, 0, 0.01f).rect(w, kBrickH, kBrickEdge).order(1);
    b.box(w, kBrickH, 0.4f).body(true, false, 1.0f);
    b.rigidBody()->setConstraints(FreezePositionZ | FreezeRotationX | FreezeRotationY);
    bodies[n++] = b.rigidBody();
  };
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -kPillarX : kPillarX;
    for (int k = 0; k < kBricksHigh; ++k) {
      brick(std::string(side == 0 ? "BrickLeft" : "BrickRight") + std::to_string(k + 1), x,
            kBottom + kBrickH * static_cast<float>(k), kBrickW);
    }
  }
  brick("Lintel", 0, kBottom + kBrickH * kBricksHigh, 2 * kPillarX + kBrickW);

  // The logs, jammed one above the other between the pillars.
  for (int i = 0; i < kLogs; ++i) {
    Obj log = root.child("Log" + std::to_string(i + 1)).at(0, kLogY + 0.3f * static_cast<float>(i));
    log.child("Bark").rect(1.36f, 0.27f, kLog).order(3);
    log.child("End").at(0.62f, 0, -0.01f).shape(Primitive::Sphere, {0.16f, 0.24f, 0.05f}, kLogEnd).order(4);
    log.box(1.3f, 0.28f, 0.4f).body(true, false, 0.5f).clip(roll());
    log.rigidBody()->setConstraints(FreezePositionZ | FreezeRotationX | FreezeRotationY);
    log.with<DetectWind>([](DetectWind& d) { d.part4 = true; });
  }

  // Below the picture, where the logs fall out of it.
  root.child("Out").at(0, -3.0f).zone(40.0f, 0.8f).tag("Out");

  root.with<Level5ScriptPart4>([&](Level5ScriptPart4& s) {
    s.windTouchGO = [](Engine& en) { return windMaker(en, 0.5f); };
    s.checkmarkGO = mark;
    s.rb = bodies;
  });
  return root;
}

}  // namespace outwit::content::levels
