// Level 80: a rocket on its pad with an empty tank and a big launch button that only says so.
// Four drums of fuel stand about the site; each one dragged onto the rocket goes into its tank
// (one CheckSuccessLv17 on each drum, four needed), and the fourth sends it up with a blast.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "levels/registry.h"
#include "platform/anim/clip.h"
#include "platform/anim/player.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/drag.h"
#include "toolkit/explosions.h"
#include "toolkit/success_checks.h"

namespace outwit::content::levels {

namespace {

const Color kSky = Color::rgb(40, 50, 96);
const Color kGround = Color::rgb(120, 128, 146);
const Color kPad = Color::rgb(78, 84, 100);
const Color kTower = Color::rgb(230, 84, 60);
const Color kGaugeBack = Color::rgb(30, 34, 48);
const Color kCellEmpty = Color::rgb(74, 80, 100);
const Color kCellFull = Color::rgb(90, 220, 110);

constexpr float kGroundTop = -2.2f;
constexpr int kDrums = 4;

// The tank gauge by the pad: one cell lights up per drum poured in.
class FuelGauge : public Component {
 public:
  std::vector<Ref<SpriteRenderer>> cells;

  void onFrame() override {
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (SpriteRenderer* c = cells[i].get()) {
        c->color = static_cast<int>(i) < CheckSuccessLv17::successInt ? kCellFull : kCellEmpty;
      }
    }
  }
};

// The rocket rises off the pad, slowly at first.
std::shared_ptr<AnimationClip> liftOff(float fromY) {
  auto c = std::make_shared<AnimationClip>("LiftOff");
  c->localPosition(
      Axis::Y,
      Curve{{0, fromY, Interp::Smooth}, {0.4f, fromY + 0.15f, Interp::Linear}, {2.6f, fromY + 10.0f, Interp::Linear}});
  return c;
}

// The launch button only flashes its notice.
std::shared_ptr<AnimationClip> noFuelNotice() {
  auto c = std::make_shared<AnimationClip>("NoFuel");
  c->active(Curve::step({{0, 1}, {1.6f, 0}}), "NoFuel");
  c->uniformScale(Curve::smooth({{0, 0.6f}, {0.15f, 1.1f}, {0.3f, 1.0f}}), "NoFuel");
  return c;
}

struct Spot {
  float x, y;
};
}  // namespace

GameObject* level080(Engine& e) {
  Obj root = levelRoot(e, 80);
  prompt(root, "Launch the rocket!");
  Obj mark = checkmark(root, -1.6f, 2.3f, 1.2f);

  // The night sky over the site, and the ground the drums stand on.
  root.child("Sky").at(0, 0.45f, 0.6f).rect(7.4f, 5.5f, kSky).order(-4);
  root.child("Moon").at(-2.2f, 2.6f, 0.55f).emoji(emoji::kFullMoon, 0.8f).order(-3);
  const std::array<Spot, 5> stars = {{{-0.6f, 2.9f}, {0.7f, 2.4f}, {2.5f, 2.9f}, {-2.7f, 1.4f}, {-1.1f, 1.9f}}};
  for (std::size_t i = 0; i < stars.size(); ++i) {
    root.child("Star" + std::to_string(i + 1)).at(stars[i].x, stars[i].y, 0.55f).emoji(emoji::kStar, 0.25f).order(-3);
  }
  root.child("Ground")
      .at(0, kGroundTop - 0.7f, 0.5f)
      .rect(7.4f, 1.4f, kGround)
      .order(-2)
      .box({7.4f, 0.4f, 3.0f}, {0, 0.5f, -0.5f});

  // The launch tower on the right, with the arm that holds the rocket.
  Obj tower = root.child("Tower").at(2.8f, 0, 0.3f);
  tower.child("Mast").at(0, -0.2f).rect(0.35f, 4.0f, kTower).order(0);
  for (int i = 0; i < 5; ++i) {
    tower.child("Rung" + std::to_string(i + 1))
        .at(0, -1.9f + 0.8f * static_cast<float>(i), -0.01f)
        .rect(0.35f, 0.06f, palette::kWhite)
        .order(1);
  }
  Obj arm = root.child("Arm").at(2.2f, 0.4f, 0.25f).rect(1.1f, 0.18f, kTower).order(1);
  arm.box(1.1f, 0.18f, 0.4f).body(true, false, 1.0f);

  // The pad and the rocket standing on it.
  Obj pad = root.child("Pad").at(1.1f, kGroundTop + 0.15f, 0.2f).rect(2.4f, 0.3f, kPad).order(1);
  pad.with<ExplosionScript>([&](ExplosionScript& x) {
    x.bomb = pad;
    x.power = 8;
    x.radius = 4;
  });
  constexpr float kRocketY = kGroundTop + 1.6f;
  Obj rocket = root.child("Rocket").at(1.1f, kRocketY, 0);
  rocket.child("Body").turn(45).emoji(emoji::kRocket, 2.3f).faceCamera(false).order(3);
  rocket.hitTarget(0, 1.2f).tag("Success").sound().clip(liftOff(kRocketY));
  Obj exhaust = rocket.child("Exhaust")
                    .at(0, -1.45f, -0.2f)
                    .particles(ParticleSystem::Preset::Smoke, [](ParticleSystem::Settings& s) {
                      s.loop = true;
                      s.rate = 60;
                      s.burst = 20;
                      s.direction = {0, -1, 0};
                      s.spread = 35;
                      s.speed = {1.5f, 3.0f};
                      s.lifetime = {0.4f, 0.7f};
                      s.gravity = {0, 0, 0};
                      s.size = {0.25f, 0.5f};
                      s.growth = 2.5f;
                      s.colors = {Color::rgb(255, 200, 60), Color::rgb(255, 120, 40), Color::rgb(220, 220, 230)};
                    });
  exhaust.particleSystem()->sortingOrder = 2;

  // The tank gauge on the tower: four cells, empty.
  Obj gauge = root.child("Gauge").at(2.8f, -0.75f, 0.2f);
  gauge.child("Back").at(0, 0.2f, 0).rect(0.7f, 2.1f, kGaugeBack).order(1);
  gauge.child("Label").at(0, 1.0f, -0.01f).text("FUEL", 0.22f, palette::kWhite).order(2);
  auto& meter = gauge.add<FuelGauge>();
  for (int i = 0; i < kDrums; ++i) {
    Obj cell = gauge.child("Cell" + std::to_string(i + 1))
                   .at(0, -0.57f + 0.38f * static_cast<float>(i), -0.01f)
                   .rect(0.4f, 0.3f, kCellEmpty)
                   .order(2);
    meter.cells.emplace_back(cell.sprite());
  }

  // The launch button: pressed before the tank is full, it says so.
  Obj launch = root.child("LaunchButton")
                   .at(-2.6f, kGroundTop + 0.45f, 0)
                   .shape(Primitive::Sphere, {0.9f, 0.9f, 0.3f}, palette::kStop)
                   .order(4);
  launch.child("Base").at(0, -0.3f, 0.1f).rect(1.1f, 0.3f, palette::kInk).order(3);
  launch.child("Word").at(0, 0.05f, -0.2f).text("GO", 0.34f, palette::kWhite).order(5);
  Obj notice = launch.child("NoFuel").at(1.7f, 1.25f, -0.3f).inactive();
  notice.child("Card").rect(3.4f, 0.7f, palette::kPaper).order(20);
  notice.child("Words").at(0, 0, -0.01f).text("Not enough fuel!", 0.36f, palette::kStop).order(21);
  launch.hitBox().clip(noFuelNotice());
  launch.onTap([player = Ref(launch.player())] {
    if (AnimationPlayer* p = player.get()) p->play();
  });

  // A truck that brought some of the fuel.
  root.child("Truck").at(-1.45f, kGroundTop + 0.55f, 0.25f).emoji(emoji::kDeliveryTruck, 1.2f).order(1);

  // The four drums, scattered: each goes into the tank when it touches the rocket.
  const std::array<Spot, kDrums> drums = {{
      {-0.3f, kGroundTop + 0.33f},  // on the ground by the pad
      {-1.2f, kGroundTop + 1.25f},  // on the truck
      {-1.5f, 1.3f},                // coming down on a parachute
      {2.8f, 2.15f},                // on top of the tower
  }};
  for (int i = 0; i < kDrums; ++i) {
    Obj drum = root.child("Fuel" + std::to_string(i + 1))
                   .at(drums[static_cast<std::size_t>(i)].x, drums[static_cast<std::size_t>(i)].y, -0.3f)
                   .emoji(emoji::kOilDrum, 0.7f)
                   .order(6);
    if (i == 2) drum.child("Parachute").at(0.15f, 0.72f, 0.05f).emoji(emoji::kParachute, 1.0f).order(5);
    // Solid as drawn (the parachute too: it can be taken by it), and a trigger round it that
    // meets the rocket.
    drum.hitBox().hitZone(0.05f).apply(toolkit::draggable());
    drum.rigidBody()->setConstraints(FreezeRotation | FreezePositionZ);
    drum.with<CheckSuccessLv17>([&](CheckSuccessLv17& c) {
      c.secondVersion = true;  // four drums
      c.level76 = true;        // the last one launches
      c.checkmarkGO = mark;
      c.rb = Ref(arm.rigidBody());
      c.audioSource = Ref(rocket.audio());
      c.clip = clips({"pop", "blast"});
      c.particles = Ref(exhaust.particleSystem());
      c.anim2 = rocket.player();
      c.explosionScript = Ref(pad.get<ExplosionScript>());
    });
  }
  return root;
}

}  // namespace outwit::content::levels
