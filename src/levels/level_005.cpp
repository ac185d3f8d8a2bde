// Level 5: a tractor has to knock down a wall of crates, but four cars are parked on the road
// between them. The road has to be cleared first: each car tapped drives off (Level50Script), in
// any order, and when the fourth has gone the tractor charges and the wall blows apart (an
// ExplosionScript). The tractor itself only wobbles while the road is blocked.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "levels/registry.h"
#include "platform/anim/clip.h"
#include "platform/anim/player.h"
#include "platform/audio/audio.h"
#include "platform/core/sequence.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/effects.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/flags.h"
#include "shared/palette.h"
#include "shared/refs.h"
#include "shared/solve.h"
#include "toolkit/common.h"
#include "toolkit/explosions.h"
#include "toolkit/not_this.h"

namespace outwit::content::levels {

namespace {

const Color kSky = Color::rgb(200, 230, 250);
const Color kField = Color::rgb(140, 196, 100);
const Color kRoad = Color::rgb(110, 112, 122);
const Color kLine = Color::rgb(240, 240, 240);
const Color kCrate = Color::rgb(196, 140, 80);
const Color kCrateEdge = Color::rgb(150, 100, 50);

constexpr int kCars = 4;
constexpr float kRoadY = -0.6f;
constexpr int kBlastPulses = 10;

// Clear the road: each vehicle tapped leaves, and the fourth to go sets off the charge.
class Level50Script : public Component {
 public:
  // --- Template ---
  std::array<Ref<AnimationPlayer>, kCars + 1> vehicleAnims{};  // 0-3: leaving, 4: the tractor's charge
  Ref<ParticleSystem> particles;                                // the final burst
  Ref<ExplosionScript> explosionScript;
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0: a car leaving, 1: the blast
  Ref<GameObject> checkmarkGO;

  // --- Code ---
  int takeOffInt = 0;
  std::array<bool, kCars> useOnce{};

  void Vehicle1() { leave(0); }
  void Vehicle2() { leave(1); }
  void Vehicle3() { leave(2); }
  void Vehicle4() { leave(3); }

 private:
  void leave(std::size_t n) {
    if (n >= kCars || useOnce[n] || levelInputBlocked()) return;
    useOnce[n] = true;
    toolkit::playClip(audioSource.get(), clip, 0, 0.7f);
    markStarted();
    toolkit::pulse(engine(), HapticKind::MediumImpact);
    refs::play(vehicleAnims[n]);
    const int before = takeOffInt;
    takeOffInt += 1;
    if (before == kCars - 1) {
      startSequence(BlastEnum(), "BlastEnum");
      solveLevel(checkmarkGO);
      refs::play(vehicleAnims[kCars]);
      if (ParticleSystem* p = particles.get()) p->play();
      toolkit::playClip(audioSource.get(), clip, 1, 0.6f);
    }
  }

  // The blast and its rumble: a medium pulse at once and ten more 0.2 s apart.
  Sequence BlastEnum() {
    if (ExplosionScript* x = explosionScript.get()) x->ExplodeFunc();
    toolkit::pulse(engine(), HapticKind::MediumImpact);
    co_await toolkit::pulseRhythm(engine(), std::vector<HapticKind>(kBlastPulses, HapticKind::MediumImpact), 0.2f, 0.2f);
  }
};

// A car drives off the road, down and out of the picture.
std::shared_ptr<AnimationClip> driveOff(float dir) {
  auto c = std::make_shared<AnimationClip>("DriveOff");
  c->localPositionOffset(Axis::X, Curve::smooth({{0, 0}, {0.8f, dir * 1.2f}}));
  c->localPositionOffset(Axis::Y, Curve{{0, 0, Interp::Smooth}, {0.15f, 0.2f, Interp::Smooth}, {0.8f, -4.0f, Interp::Linear}});
  c->active(Curve::step({{0, 1}, {0.8f, 0}}));
  return c;
}

// The tractor charges at the wall.
std::shared_ptr<AnimationClip> charge(float fromX, float toX) {
  auto c = std::make_shared<AnimationClip>("Charge");
  c->localPosition(Axis::X, Curve{{0, fromX, Interp::Smooth}, {0.25f, fromX - 0.2f, Interp::Linear}, {0.55f, toX, Interp::Smooth}});
  return c;
}

}  // namespace

GameObject* level005(Engine& e) {
  Obj root = levelRoot(e, 5);
  prompt(root, "Knock the wall down!");
  Obj mark = checkmark(root, -2.2f, 2.5f);

  root.child("Sky").at(0, 1.4f, 0.6f).rect(7.2f, 6.2f, kSky).order(-5);
  root.child("Sun").at(2.3f, 2.6f, 0.55f).emoji(emoji::kSun, 1.0f).order(-4);
  root.child("Field").at(0, -2.3f, 0.5f).rect(7.2f, 3.6f, kField).order(-4);
  root.child("Road")
      .at(0, kRoadY - 0.45f, 0.45f)
      .rect(7.2f, 0.9f, kRoad)
      .order(-3)
      .box({7.2f, 0.4f, 1.5f}, {0, 0.25f, 0});
  for (int i = 0; i < 6; ++i) {
    root.child("Line").at(-3.0f + 1.2f * static_cast<float>(i), kRoadY - 0.45f, 0.44f).rect(0.6f, 0.08f, kLine).order(-2);
  }

  // The wall of crates at the end of the road, ready to be blown apart.
  Obj wall = root.child("Wall").at(2.55f, kRoadY, 0);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 2; ++col) {
      Obj crate = wall.child("Crate")
                      .at(-0.27f + 0.54f * static_cast<float>(col), 0.27f + 0.54f * static_cast<float>(row), 0)
                      .rect(0.52f, 0.52f, kCrateEdge)
                      .order(2);
      crate.child("Face").at(0, 0, -0.01f).rect(0.42f, 0.42f, kCrate).order(2);
      crate.box(0.52f, 0.52f, 0.5f).body(false, true, 0.5f);
      crate.rigidBody()->setConstraints(FreezePositionZ);
    }
  }
  Obj blast = wall.child("Blast").at(-0.4f, 0.6f, -0.2f).particles(ParticleSystem::Preset::Smoke);
  blast.particleSystem()->sortingOrder = 8;
  wall.with<ExplosionScript>([&](ExplosionScript& x) {
    x.bomb = blast;
    x.power = 9;
    x.radius = 3;
  });

  Obj script = root.child("Traffic");
  script.sound();
  auto& s = script.add<Level50Script>();
  s.audioSource = Ref(script.audio());
  s.clip = clips({"whoosh", "blast"});
  s.checkmarkGO = mark;
  s.particles = Ref(blast.particleSystem());
  s.explosionScript = Ref(wall.get<ExplosionScript>());
  Level50Script* owner = &s;

  // The tractor at the start of the road: tapped while the cars are there, it only wobbles.
  constexpr float kTractorX = -2.55f;
  Obj tractor = script.child("Tractor").at(kTractorX, kRoadY + 0.5f, 0);
  tractor.child("Picture").emoji(emoji::kTractor, 1.1f).order(3);
  tractor.hitBox().apply(toolkit::notThis());
  tractor.clip(charge(kTractorX, 1.3f));
  s.vehicleAnims[kCars] = tractor.player();

  // Four cars parked in the way.
  const std::array<const char*, kCars> cars = {emoji::kCar, emoji::kTaxi, emoji::kPoliceCar, emoji::kBus};
  const std::array<const char*, kCars> names = {"Car", "Taxi", "PoliceCar", "Bus"};
  for (int i = 0; i < kCars; ++i) {
    const auto k = static_cast<std::size_t>(i);
    Obj car = script.child(names[k]).at(-1.45f + 0.95f * static_cast<float>(i), kRoadY + 0.4f, 0);
    car.emoji(cars[k], 0.85f).order(3);
    car.hitBox().clip(driveOff(i % 2 == 0 ? -1.0f : 1.0f));
    s.vehicleAnims[k] = car.player();
    car.onTap([o = Ref(owner), i] {
      Level50Script* c = o.get();
      if (!c) return;
      if (i == 0) c->Vehicle1();
      if (i == 1) c->Vehicle2();
      if (i == 2) c->Vehicle3();
      if (i == 3) c->Vehicle4();
    });
  }
  return root;
}

}  // namespace outwit::content::levels
