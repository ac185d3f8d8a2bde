// Level 30: an apple tree over a wide basket. Two apples hang in front of its crown; the third
// hangs on the far side, hidden by the crown. A tap on an apple drops it into the basket below;
// a sideways swipe turns the tree (Level11Script, 225 degrees a full-width swipe) and brings the
// third apple round where it can be tapped too. The basket (CheckSuccessLv11) counts the three.
#include <array>
#include <cmath>
#include <string>

#include "levels/registry.h"
#include "levels/turntables/set_pieces.h"
#include "levels/turntables/turntables.h"
#include "platform/audio/audio.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/render_facility.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/not_this.h"
#include "toolkit/success_checks.h"

namespace outwit::content::levels {

namespace {

using turntables::lit;

const Color kSky = Color::rgb(176, 220, 246);
const Color kHills = Color::rgb(150, 206, 120);
const Color kGrass = Color::rgb(118, 186, 92);
const Color kTrunk = Color::rgb(130, 90, 60);
const Color kCrown = Color::rgb(74, 156, 70);
const Color kBasket = Color::rgb(196, 146, 84);
const Color kWeave = Color::rgb(160, 112, 60);

constexpr float kGround = -2.9f;
constexpr float kTreeZ = 1.2f;
constexpr float kCrownY = kGround + 3.3f;
constexpr float kCrownR = 1.35f;
constexpr float kAppleR = 0.3f;
// The apples hang just off the crown, a little below its middle, so that they fall clear of it.
constexpr float kHang = kCrownR + kAppleR + 0.02f;

struct AppleAt {
  const char* tag;
  float degrees;  // round the trunk from the front (towards the player), positive to the right
  float dy;       // from the crown's middle
};
constexpr std::array<AppleAt, 3> kApples{{
    {"Apple01", -38.0f, -0.25f},
    {"Apple02", 34.0f, -0.45f},
    {"Apple03", 190.0f, -0.35f},  // behind the crown
}};

}  // namespace

GameObject* level030(Engine& e) {
  Obj root = levelRoot(e, 30);
  prompt(root, "Pick every apple!");
  Obj mark = checkmark(root, 2.2f, 2.9f);
  e.facility<RenderFacility>().groundY = kGround;

  // The orchard: sky and hills behind, the grass a floor.
  root.child("Sky").at(0, 5.2f, 12).rect(20, 14, kSky).order(-10);
  root.child("Sun").at(-3.4f, 5.4f, 11.5f).emoji(emoji::kSun, 1.8f).order(-9);
  root.child("Hills").at(0, -1.3f, 11.8f).rect(24, 3.8f, kHills).order(-9);
  Obj lawn = root.child("Lawn").at(0, kGround, 4).euler({90, 0, 0}).shape(Primitive::Quad, {24, 18, 1}, kGrass);
  lawn.meshRenderer()->receiveShadows = true;
  lawn.meshRenderer()->sortingOrder = -8;
  // The solid ground the apples come to rest on.
  root.child("Ground").at(0, kGround - 0.25f, kTreeZ).box(8, 0.5f, 6);

  // The tree that turns: trunk, crown and the apples on it.
  Obj tree = root.child("Tree").at(0, kGround, kTreeZ);
  tree.child("Trunk").at(0, 1.1f, 0).shape(Primitive::Cylinder, {0.45f, 1.1f, 0.45f}, lit(kTrunk)).meshRenderer()->castShadows = ShadowMode::On;
  Obj crown = tree.child("Crown").at(0, kCrownY - kGround, 0).shape(Primitive::Sphere, {2 * kCrownR, 2 * kCrownR, 2 * kCrownR}, lit(kCrown));
  crown.meshRenderer()->castShadows = ShadowMode::On;
  // Leaves round the crown, so that it shows turning.
  for (int i = 0; i < 6; ++i) {
    const float a = static_cast<float>(i) * 60.0f * 3.14159265f / 180.0f;
    crown.child("Leaves" + std::to_string(i + 1))
        .at(0.78f * kCrownR * std::sin(a), 0.55f + 0.1f * static_cast<float>(i % 2), -0.78f * kCrownR * std::cos(a))
        .shape(Primitive::Sphere, {0.9f, 0.8f, 0.9f}, lit(kCrown));
  }
  // The crown stands in front of the far apple: a tap on it only rustles the tree. Its box is a
  // trigger, so that an apple coming round beside it is never pushed.
  crown.hitBox().trigger().apply(toolkit::notThis({.tapsOnly = true}));

  // The basket round the foot of the tree, wide enough for an apple from anywhere on the crown.
  Obj basket = root.child("Basket").at(0, kGround + 0.45f, kTreeZ - kHang - 0.3f).rect(4.2f, 0.9f, kBasket).order(3);
  for (int i = 0; i < 3; ++i) {
    basket.child("Weave" + std::to_string(i + 1)).at(0, -0.3f + 0.3f * static_cast<float>(i), -0.01f).rect(4.2f, 0.06f, kWeave).order(4);
  }
  Obj inBasket = root.child("InBasket").at(0, kGround + 0.45f, kTreeZ).zone(4.2f, 0.9f, 2 * kHang + 0.6f);

  Obj script = root.child("AppleTree");
  Level11Script& s = script.add<Level11Script>();
  s.EZPOOL = tree;
  for (std::size_t i = 0; i < kApples.size(); ++i) {
    const AppleAt& a = kApples[i];
    const float rad = a.degrees * 3.14159265f / 180.0f;
    Obj apple = tree.child(std::string("Apple") + std::to_string(i + 1))
                    .at(kHang * std::sin(rad), kCrownY - kGround + a.dy, -kHang * std::cos(rad))
                    .emoji(emoji::kRedApple, 2 * kAppleR)
                    .faceCamera(true)
                    .tag(a.tag);
    apple.hitSphere().body(true, false, 0.2f).sound();
    Ref<Level11Script> ls(&s);
    apple.onTap([ls, i] {
      Level11Script* l = ls.get();
      if (!l) return;
      if (i == 0) l->Apple01();
      if (i == 1) l->Apple02();
      if (i == 2) l->Apple03();
    });
    s.appleGO[i] = apple;
    s.buttonGO[i] = Ref<Component>(apple->get<TapBinding>());
  }
  s.appleRB01 = Ref(s.appleGO[0]->get<RigidBody>());
  s.appleRB02 = Ref(s.appleGO[1]->get<RigidBody>());
  s.appleRB03 = Ref(s.appleGO[2]->get<RigidBody>());

  inBasket.sound().with<CheckSuccessLv11>([&](CheckSuccessLv11& c) {
    c.checkmarkGO = mark;
    c.audioSource = Ref(inBasket.audio());
    c.clip = clips({"pop"});
  });
  return root;
}

}  // namespace outwit::content::levels
