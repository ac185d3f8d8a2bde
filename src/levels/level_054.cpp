// Level 54: a tin of beans stands on a shelf above the kitchen counter, open at the top, and the
// beans are all inside it. A tap on the tin only wobbles it; a sideways swipe tips it about the
// view axis (Level21Script), the beans tumble out of its mouth and fall onto the counter, each
// counted once by its HitFloor; fifteen of them on the counter solve the level.
#include <string>

#include "levels/registry.h"
#include "levels/turntables/hit_floor.h"
#include "levels/turntables/set_pieces.h"
#include "levels/turntables/turntables.h"
#include "platform/physics/rigid_body.h"
#include "shared/builder.h"
#include "shared/palette.h"
#include "toolkit/not_this.h"

namespace outwit::content::levels {

namespace {

using turntables::lit;

const Color kWall = Color::rgb(252, 240, 214);
const Color kTiles = Color::rgb(232, 222, 200);
const Color kShelf = Color::rgb(160, 110, 70);
const Color kCounter = Color::rgb(120, 160, 196);
const Color kCounterTop = Color::rgb(96, 136, 172);
const Color kTin = Color::rgb(196, 202, 210);
const Color kLabel = Color::rgb(214, 72, 52);
const Color kBean = Color::rgb(214, 110, 50);

// The tin turns about its middle.
constexpr float kTinX = -0.4f, kTinY = 1.2f;
constexpr float kTinRadius = 0.62f, kTinHeight = 1.6f;
constexpr float kCounterY = -2.5f;  // the top of the counter, where the beans land
constexpr int kBeanRows = 6, kBeansPerRow = 4;
constexpr float kBeanR = 0.085f;

}  // namespace

GameObject* level054(Engine& e) {
  Obj root = levelRoot(e, 54);
  prompt(root, "Get the beans out of the tin!");
  Obj mark = checkmark(root, 2.2f, 2.9f);

  // The kitchen: a tiled wall behind, the shelf the tin stands on, the counter below.
  root.child("Wall").at(0, 0.4f, 3.0f).rect(8, 10, kWall).order(-10);
  for (int i = 0; i < 5; ++i) {
    const float y = kCounterY + 0.45f + 0.5f * static_cast<float>(i);
    root.child("Tiles" + std::to_string(i + 1)).at(0, y, 2.9f).rect(8, 0.04f, kTiles).order(-9);
  }
  root.child("Shelf").at(kTinX, kTinY - kTinHeight * 0.5f - 0.08f, 1.2f).rect(2.4f, 0.16f, kShelf).order(-8);
  root.child("Bracket").at(kTinX, kTinY - kTinHeight * 0.5f - 0.35f, 1.2f).rect(0.12f, 0.45f, kShelf).order(-8);
  Obj counter = root.child("Counter").at(0, kCounterY - 0.6f, 0.6f).rect(8, 1.2f, kCounter).order(-6);
  counter.child("Top").at(0, 0.56f, -0.01f).rect(8, 0.1f, kCounterTop).order(-5);
  // The counter's top is solid; a thin layer just over it is the floor the beans count on.
  root.child("CounterBody").at(0, kCounterY - 0.5f, 0).box(8, 1.0f, 1.2f);
  root.child("Floor").at(0, kCounterY + 0.12f, 0).zone(6.5f, 0.24f, 1.0f).tag("Out");
  // Walls at the picture's sides keep rolling beans on the counter.
  root.child("LeftEdge").at(-3.35f, 0, 0).box(0.2f, 9, 1.2f);
  root.child("RightEdge").at(3.35f, 0, 0).box(0.2f, 9, 1.2f);

  // The tin: its side and bottom drawn as one open cylinder, its walls solid for the beans (a
  // kinematic body that turns with it), its label in front.
  Obj tin = root.child("Tin").at(kTinX, kTinY, 0).body(true, false);
  Obj can = tin.child("Can").at(0, -kTinHeight * 0.5f, 0);
  turntables::drawMesh(can, turntables::openCanMesh(kTinRadius, kTinHeight), lit(kTin));
  tin.child("WallLeft").at(-kTinRadius + 0.04f, 0, 0).box(0.08f, kTinHeight, 1.2f);
  tin.child("WallRight").at(kTinRadius - 0.04f, 0, 0).box(0.08f, kTinHeight, 1.2f);
  tin.child("WallBottom").at(0, -kTinHeight * 0.5f + 0.04f, 0).box(2 * kTinRadius, 0.08f, 1.2f);
  Obj label = tin.child("Label").at(0, -0.05f, -kTinRadius - 0.02f).rect(1.1f, 0.8f, kLabel).order(2);
  label.child("Word").at(0, 0, -0.01f).text("BEANS", 0.3f, palette::kPaper).order(3);
  // A tap on the tin only wobbles it. Its box, deeper than the tin's walls,
  // is a trigger, so the beans inside pass through it.
  can.hitBox(0, 1.4f).trigger().apply(toolkit::notThis({.tapsOnly = true}));

  // The beans, inside the tin (not part of it: they fall freely, kept to the picture's plane).
  Obj beans = root.child("Beans");
  int n = 0;
  for (int row = 0; row < kBeanRows; ++row) {
    for (int col = 0; col < kBeansPerRow; ++col) {
      const float x = kTinX - 0.36f + 0.24f * static_cast<float>(col) + (row % 2 ? 0.06f : 0.0f);
      const float y = kTinY - kTinHeight * 0.5f + 0.2f + 0.19f * static_cast<float>(row);
      Obj bean = beans.child("Bean" + std::to_string(++n)).at(x, y, 0)
                     .shape(Primitive::Sphere, {2.6f * kBeanR, 2 * kBeanR, 2 * kBeanR}, kBean);
      bean.sphere(kBeanR).body(false, true, 0.05f).sound();
      bean.rigidBody()->setConstraints(FreezePositionZ);
      bean.with<HitFloor>([&](HitFloor& h) {
        h.audioSource = Ref(bean.audio());
        h.clip = clips({"click"});
      });
    }
  }

  // Said at the end.
  Obj done = root.child("BeansText").at(1.6f, -1.2f, -0.3f).rect(2.4f, 0.7f, palette::kPaper).order(6).inactive();
  done.child("Words").at(0, 0, -0.01f).text("Beans served!", 0.32f, palette::kInk).order(7);

  tin.with<Level21Script>([&](Level21Script& s) {
    s.EZPOOL = tin;
    s.beansTextGO = done;
    s.checkmarkGO = mark;
  });
  return root;
}

}  // namespace outwit::content::levels
