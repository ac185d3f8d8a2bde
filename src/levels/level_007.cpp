// Level 7: a crate of TNT bouncing up from behind a sandbag wall, and a switch reading "GO!".
// The bouncing crate is too quick to be blown up (a tap on it only buzzes); the switch
// (Level7Script) stops it where it is, and stopped in mid-air, above the wall, a tap on it blows
// it up. Stopped behind the wall it cannot be reached: the wall takes the tap.
#include <memory>
#include <vector>

#include "levels/detonation/detonation.h"
#include "levels/registry.h"
#include "platform/anim/clip.h"
#include "platform/anim/player.h"
#include "platform/physics/rigid_body.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/flags.h"
#include "shared/palette.h"
#include "shared/refs.h"
#include "toolkit/common.h"
#include "toolkit/not_this.h"

namespace outwit::content::levels {

namespace {
const Color kSky = Color::rgb(250, 226, 180);
const Color kGround = Color::rgb(196, 160, 110);
const Color kSand = Color::rgb(214, 190, 140);
const Color kSandEdge = Color::rgb(168, 140, 96);
const Color kCrate = Color::rgb(198, 60, 44);
const Color kCrateEdge = Color::rgb(120, 30, 24);
const Color kPlank = Color::rgb(90, 60, 40);
const Color kSwitchRed = Color::rgb(214, 48, 48);
const Color kSwitchGreen = Color::rgb(48, 170, 80);

constexpr float kGroundY = -2.2f;
constexpr float kWallTop = -0.6f;
constexpr float kCrateLow = -1.6f;  // behind the wall
constexpr float kCrateHigh = 2.0f;  // the top of the bounce
constexpr float kCrateX = 0.9f;
constexpr float kCrateSize = 1.1f;

// The bounce: up from behind the wall and back, over and over.
std::shared_ptr<AnimationClip> bounce() {
  auto c = std::make_shared<AnimationClip>("Bounce", WrapMode::Loop);
  c->localPosition(Axis::Y, Curve{{0, kCrateLow, Interp::Smooth}, {0.8f, kCrateHigh, Interp::Smooth}, {1.6f, kCrateLow, Interp::Smooth}});
  return c;
}

// "Too fast!" pops up over the bouncing crate when it is tapped.
std::shared_ptr<AnimationClip> tooFast() {
  auto c = std::make_shared<AnimationClip>("TooFast");
  c->active(Curve::step({{0, 1}, {1.0f, 0}}), "TooFast");
  c->uniformScale(Curve::smooth({{0, 0.6f}, {0.12f, 1.1f}, {0.25f, 1}}), "TooFast");
  return c;
}
// The switch's press: it squashes and springs back (its colour is the switch's state).
std::shared_ptr<AnimationClip> press() {
  auto c = std::make_shared<AnimationClip>("SwitchPress");
  c->localScale(Axis::Y, Curve::smooth({{0, 1}, {0.08f, 0.8f}, {0.25f, 1}}));
  return c;
}
}  // namespace

GameObject* level007(Engine& e) {
  Obj root = levelRoot(e, 7);
  prompt(root, "Blow up the TNT!");
  Obj mark = checkmark(root, -1.9f, 2.4f);

  root.child("Sky").at(0, 0.9f, 0.5f).rect(6.6f, 5.6f, kSky).order(-4);
  root.child("Ground").at(0, kGroundY - 0.6f, 0.5f).rect(6.6f, 1.4f, kGround).order(-3)
      .box({6.6f, 0.4f, 3.0f}, {0, 0.5f, -0.5f});

  // The crate, bouncing; its two broken halves wait inside it for the blast.
  Obj crate = root.child("Crate").at(kCrateX, kCrateLow, 0.1f).clip(bounce());
  Obj tnt = crate.child("TNT");
  tnt.child("Edge").at(0, 0, 0.02f).rect(kCrateSize, kCrateSize, kCrateEdge).order(2);
  tnt.child("Face").at(0, 0, 0.01f).rect(kCrateSize - 0.14f, kCrateSize - 0.14f, kCrate).order(3);
  tnt.child("Label").text("TNT", 0.42f, palette::kWhite).order(4);
  tnt.hitBox().sound();
  Obj halves[2] = {crate.child("PartLeft"), crate.child("PartRight")};
  for (int i = 0; i < 2; ++i) {
    const float s = i == 0 ? -1.0f : 1.0f;
    halves[i].at(s * kCrateSize * 0.22f, 0, 0.4f).rect(kCrateSize * 0.4f, kCrateSize * 0.7f, kPlank).order(1)
        .box(kCrateSize * 0.4f, kCrateSize * 0.7f, 0.3f).body(true, false);
    halves[i].rigidBody()->setConstraints(FreezePositionZ | FreezeRotationX | FreezeRotationY);
  }
  Obj blast = crate.child("Blast").at(0, 0, -0.3f).particles(ParticleSystem::Preset::Sparks, [](ParticleSystem::Settings& s) {
    s.burst = 110;
    s.speed = {3.0f, 8.0f};
    s.size = {0.2f, 0.5f};
    s.lifetime = {0.4f, 0.9f};
    s.colors = {Color::rgb(255, 200, 60), Color::rgb(255, 110, 30), Color::rgb(90, 90, 96)};
  });
  blast.particleSystem()->sortingOrder = 9;
  Obj fast = root.child("TooFastNote").at(-1.2f, 1.2f);
  fast.child("TooFast").text("Too fast!", 0.45f, palette::kStop).order(8).inactive();
  fast.clip(tooFast());

  // The sandbag wall in front: what is behind it cannot be reached.
  Obj wall = root.child("Wall").at(0, (kGroundY + kWallTop) * 0.5f, -0.2f);
  wall.child("Bags").rect(6.6f, kWallTop - kGroundY, kSand).order(6);
  for (int i = 0; i < 6; ++i) {
    wall.child("Seam").at(-2.75f + 1.1f * static_cast<float>(i), 0.2f, -0.01f).rect(0.06f, 0.5f, kSandEdge).order(7);
  }
  wall.child("Top").at(0, (kWallTop - kGroundY) * 0.5f, -0.01f).rect(6.6f, 0.08f, kSandEdge).order(7);
  wall.hitBox().apply(toolkit::notThis());

  // The switch on its post.
  auto switchMat = material(kSwitchGreen, false);
  root.child("SwitchPost").at(-1.8f, -0.1f, 0.2f).rect(0.2f, 1.2f, palette::kInk).order(0);
  Obj toggle = root.child("Switch").at(-1.8f, 0.7f);
  Obj button = toggle.child("Button").shape(Primitive::Box, {1.6f, 0.8f, 0.3f}, switchMat).order(2);
  Obj label = toggle.child("SwitchLabel").at(0, 0, -0.2f).text("GO!", 0.4f, palette::kWhite).order(3);
  button.clip(press());
  toggle.hitBox().sound();

  root.with<Level7Script>([&](Level7Script& s) {
    s.rb = {halves[0].rigidBody(), halves[1].rigidBody()};
    s.buttonAnim = button.player();
    s.audioSource = Ref(toggle.audio());
    s.clip = clips({"blast", "click"});
    s.redGreenMat = switchMat;
    s.redColor = kSwitchRed;
    s.greenColor = kSwitchGreen;
    s.bombAnim = crate.player();
    s.bombGO = tnt;
    s.particles = Ref(blast.particleSystem());
    s.text = Ref<Component>(label.textRenderer());
    s.checkmarkGO = mark;
  });
  Ref<Level7Script> script(root.get<Level7Script>());
  toggle.onTap([script] {
    if (Level7Script* s = script.get()) s->ChangeAnim();
  });
  // The crate takes the tap only once it is stopped; bouncing, it is too quick.
  tnt.onTap([script, note = Ref(fast.player()), source = Ref(tnt.audio()), buzz = clips({"fail"})] {
    Level7Script* s = script.get();
    if (!s || levelInputBlocked()) return;
    if (s->isChanged) {
      s->Detonate();
      return;
    }
    refs::play(note);
    toolkit::playClip(source.get(), buzz, 0, 0.35f);
    toolkit::pulse(s->engine(), HapticKind::Failure);
  });
  return root;
}

}  // namespace outwit::content::levels
