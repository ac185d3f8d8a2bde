// Level 59: a basketball stuck on the rim of the hoop. Tapping it only rattles it; shaking the
// phone (Level80Script) shakes it loose, and it drops through the net, whose zone (CheckSuccess)
// solves the level.
#include <memory>

#include "levels/device_motion/device_motion.h"
#include "levels/registry.h"
#include "platform/anim/clip.h"
#include "platform/physics/rigid_body.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/not_this.h"
#include "toolkit/success_checks.h"

namespace outwit::content::levels {

namespace {
const Color kSky = Color::rgb(186, 222, 248);
const Color kCourt = Color::rgb(214, 120, 72);
const Color kCourtLine = Color::rgb(250, 240, 230);
const Color kPole = Color::rgb(96, 104, 120);
const Color kBoard = Color::rgb(250, 250, 252);
const Color kBoardEdge = Color::rgb(176, 30, 38);
const Color kRim = Color::rgb(236, 96, 30);
const Color kNet = Color::rgb(240, 240, 244);

constexpr float kRimY = 1.2f;
constexpr float kCourtTop = -2.1f;

// The ball teeters on the rim.
std::shared_ptr<AnimationClip> teeter() {
  auto c = std::make_shared<AnimationClip>("Teeter", WrapMode::Loop);
  c->localEuler(Axis::Z, Curve::smooth({{0, -8}, {0.5f, 8}, {1.0f, -8}}), "Picture");
  return c;
}
}  // namespace

GameObject* level059(Engine& e) {
  Obj root = levelRoot(e, 59);
  prompt(root, "Score a basket!");
  Obj mark = checkmark(root, -1.9f, 2.4f);

  root.child("Sky").at(0, 0.6f, 0.5f).rect(6.6f, 5.4f, kSky).order(-4);
  root.child("Court").at(0, kCourtTop - 0.6f, 0.5f).rect(6.6f, 1.6f, kCourt).order(-3)
      .box({6.6f, 0.4f, 3.0f}, {0, 0.6f, -0.5f});
  root.child("CourtLine").at(0, kCourtTop - 0.4f, 0.5f).rect(6.6f, 0.08f, kCourtLine).order(-2);

  // The pole, the board and the rim, with its net below: the net is the basket's zone.
  Obj hoop = root.child("Hoop").at(0.5f, 0, 0.3f);
  hoop.child("Pole").at(1.7f, -0.6f).rect(0.3f, 3.8f, kPole).order(-1);
  hoop.child("BoardEdge").at(0.9f, kRimY + 1.0f).rect(2.4f, 1.6f, kBoardEdge).order(-1);
  hoop.child("Board").at(0.9f, kRimY + 1.0f, -0.01f).rect(2.2f, 1.4f, kBoard).order(0);
  hoop.child("Rim").at(0, kRimY, -0.05f).rect(1.5f, 0.12f, kRim).order(4);
  hoop.anim("CameraShake");
  Obj net = root.child("Net").at(0.5f, kRimY - 0.55f);
  for (int i = 0; i < 4; ++i) {
    net.child("Strand").at(-0.55f + 0.37f * static_cast<float>(i), 0, 0.2f).rect(0.06f, 1.0f, kNet).order(1);
  }
  net.child("NetBottom").at(0, -0.45f, 0.2f).rect(1.2f, 0.06f, kNet).order(1);
  net.hitZone().with<CheckSuccess>([&](CheckSuccess& c) { c.checkmarkGO = mark; });

  // The ball, stuck on the rim's left edge.
  Obj ball = root.child("Ball").at(0.2f, kRimY + 0.48f);
  ball.child("Picture").emoji(emoji::kBasketball, 0.9f).order(3);
  ball.hitSphere().body(true, false).tag("Success").clip(teeter()).apply(toolkit::notThis());
  ball.get<AnimationPlayer>()->setPlayOnEnable(true);
  ball.rigidBody()->setConstraints(FreezeRotation | FreezePositionZ | FreezePositionX);

  ball.sound().with<Level80Script>([&](Level80Script& s) {
    s.anim = Ref(ball.get<AnimationPlayer>());
    s.anim2 = Ref(hoop.player());
    s.rb = ball.rigidBody();
    s.audioSource = Ref(ball.audio());
    s.clip = clips({"whoosh"});
  });
  return root;
}

}  // namespace outwit::content::levels
