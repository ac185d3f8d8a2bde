// Level 39: three brick walls stand in a row, and friends are hiding behind them. Each wall tapped
// sinks into the ground and shows who is behind it (Level69Script, with a rumble); the third wall
// down solves. A friend found only wobbles when tapped.
#include <array>
#include <memory>
#include <string>

#include "levels/registry.h"
#include "levels/tap_collect/tap_collect.h"
#include "platform/anim/clip.h"
#include "platform/anim/player.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/not_this.h"

namespace outwit::content::levels {

namespace {

const Color kSky = Color::rgb(190, 224, 250);
const Color kGround = Color::rgb(150, 190, 100);
const Color kGroundEdge = Color::rgb(120, 160, 80);
const Color kMortar = Color::rgb(200, 170, 150);
const Color kBrick = Color::rgb(190, 86, 64);

constexpr float kGroundTop = -1.6f;
constexpr float kWallW = 1.95f;
constexpr float kWallH = 2.7f;

// A wall sinks into the ground and is gone.
std::shared_ptr<AnimationClip> sinkClip() {
  auto c = std::make_shared<AnimationClip>("WallDrop");
  c->localPositionOffset(Axis::Y, Curve::smooth({{0, 0}, {0.1f, 0.15f}, {0.7f, -kWallH - 0.2f}}));
  c->localPositionOffset(Axis::X, Curve::smooth({{0, 0}, {0.1f, 0.05f}, {0.2f, -0.05f}, {0.3f, 0.05f}, {0.4f, 0}}));
  c->active(Curve::step({{0, 1}, {0.75f, 0}}));
  return c;
}

// A wall of bricks, drawn over a mortar backing.
Obj wall(Obj& parent, const std::string& name, float x) {
  Obj w = parent.child(name).at(x, kGroundTop + kWallH * 0.5f, 0).rect(kWallW, kWallH, kMortar).order(2);
  for (int row = 0; row < 6; ++row) {
    const float y = -kWallH * 0.5f + 0.25f + 0.44f * static_cast<float>(row);
    const float shift = row % 2 == 0 ? 0 : 0.3f;
    for (int col = 0; col < 3; ++col) {
      const float bx = -0.62f + 0.62f * static_cast<float>(col) + shift;
      const float bw = (row % 2 == 1 && col == 2) ? 0.28f : 0.56f;
      w.child("Brick").at(row % 2 == 1 && col == 2 ? 0.82f : bx, y, -0.01f).rect(bw, 0.36f, kBrick).order(2);
    }
  }
  return w;
}

}  // namespace

GameObject* level039(Engine& e) {
  Obj root = levelRoot(e, 39);
  prompt(root, "Find who is hiding!");
  Obj mark = checkmark(root, 0, 2.5f);

  root.child("Sky").at(0, 0.9f, 0.6f).rect(7.0f, 7.0f, kSky).order(-5);
  root.child("Sun").at(2.3f, 2.6f, 0.55f).emoji(emoji::kSun, 1.0f).order(-4);
  root.child("Cloud").at(-2.0f, 2.5f, 0.55f).emoji(emoji::kCloud, 1.1f).order(-4);
  // The ground, drawn over the walls' feet so that they sink into it.
  root.child("Ground").at(0, kGroundTop - 1.0f, -0.2f).rect(7.0f, 2.0f, kGround).order(10);
  root.child("GroundEdge").at(0, kGroundTop, -0.21f).rect(7.0f, 0.08f, kGroundEdge).order(11);

  Obj walls = root.child("Walls");
  walls.sound();
  auto& s = walls.add<Level69Script>();
  s.checkmarkGO = mark;
  s.audioSource = Ref(walls.audio());
  s.clip = clips({"thud"});
  Level69Script* script = &s;

  struct Friend {
    const char* name;
    const char* picture;
  };
  const std::array<Friend, 3> friends = {{{"Cat", emoji::kCat}, {"Dog", emoji::kDog}, {"Owl", emoji::kOwl}}};
  for (int i = 0; i < 3; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const float x = -2.2f + 2.2f * static_cast<float>(i);
    // Who hides behind the wall: found, they only wobble.
    Obj f = root.child(friends[k].name).at(x, kGroundTop + 0.7f, 0.3f).emoji(friends[k].picture, 1.3f).order(1);
    f.hitBox().apply(toolkit::notThis());
    Obj w = wall(walls, "Wall" + std::to_string(i + 1), x);
    w.clip(sinkClip());
    w.hitBox();
    s.bolderAnims[k] = w.player();
    w.onTap([o = Ref(static_cast<Level48Script*>(script)), i] {
      Level48Script* c = o.get();
      if (!c) return;
      if (i == 0) c->Click1();
      if (i == 1) c->Click2();
      if (i == 2) c->Click3();
    });
  }
  return root;
}

}  // namespace outwit::content::levels
