// Level 14: a race car waits on the starting grid far down the track, and the race is to start.
// A swipe up runs the viewer down the track to it (Level66Script): "Engines Ready!", the engines
// rumble and smoke and the start button shows; four presses count "3", "2", "1", "GO!" and the
// car races off. Tapped from afar, the car only shrugs the tap off.
#include <memory>
#include <string>

#include "levels/registry.h"
#include "levels/swipe_scrolls/scene.h"
#include "levels/swipe_scrolls/swipe_scrolls.h"
#include "platform/anim/clip.h"
#include "platform/anim/player.h"
#include "platform/render/effects.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/flags.h"
#include "shared/palette.h"
#include "shared/refs.h"
#include "toolkit/not_this.h"

namespace outwit::content::levels {

namespace {

const Color kSky = Color::rgb(170, 212, 244);
const Color kGrass = Color::rgb(118, 186, 92);
const Color kTrack = Color::rgb(92, 96, 110);
const Color kKerbRed = Color::rgb(220, 60, 56);
const Color kLine = Color::rgb(245, 245, 240);
const Color kButton = Color::rgb(214, 48, 48);
const Color kButtonFlash = Color::rgb(255, 140, 120);

constexpr float kGroundY = -2.4f;
constexpr float kCarZ = 30.0f;
// Reached: the car three units behind the touch plane. The script watches the marker reach z -16.
constexpr float kReachedZ = 3.0f;
constexpr float kMarkerZ = Level66Script::kCarZ + (kCarZ - kReachedZ);

// The engines running: the car shivers on its wheels.
std::shared_ptr<AnimationClip> rumbleClip() {
  auto c = std::make_shared<AnimationClip>("VehicleGOLevel66Anim003", WrapMode::Loop);
  c->localPositionOffset(Axis::Y, Curve::linear({{0, 0}, {0.05f, 0.04f}, {0.1f, 0}, {0.15f, 0.03f}, {0.2f, 0}}));
  return c;
}

// Off it goes, down the track into the distance.
std::shared_ptr<AnimationClip> raceClip() {
  auto c = std::make_shared<AnimationClip>("VehicleGOLevel66Anim002");
  c->localPositionOffset(Axis::Z, Curve::smooth({{0, 0}, {0.3f, 1}, {1.6f, 45}}));
  return c;
}

}  // namespace

GameObject* level014(Engine& e) {
  Obj root = levelRoot(e, 14);
  swipe::promptOnBand(root, "Start the race!");
  Obj mark = checkmark(root, 2.0f, 2.2f, 1.1f).order(swipe::kMarkOrder);
  Obj countdown = root.child("Countdown").at(0, 1.9f, -0.5f).text("", 0.5f, palette::kInk).outline(0.06f, palette::kWhite);
  countdown.order(swipe::kPromptOrder);

  // The circuit: the swipe slides it all.
  Obj track = root.child("Circuit");
  track.child("Sky").at(0, 10, 80).rect(150, 80, kSky).order(-12);
  track.child("Grass").at(0, kGroundY - 0.01f, 30).euler({90, 0, 0}).rect(40, 90, kGrass).order(-11);
  track.child("Track").at(0, kGroundY, 30).euler({90, 0, 0}).rect(4.2f, 90, kTrack).order(-10);
  track.child("KerbLeft").at(-2.2f, kGroundY + 0.005f, 30).euler({90, 0, 0}).rect(0.25f, 90, kKerbRed).order(-10);
  track.child("KerbRight").at(2.2f, kGroundY + 0.005f, 30).euler({90, 0, 0}).rect(0.25f, 90, kKerbRed).order(-10);
  track.child("StartLine").at(0, kGroundY + 0.01f, kCarZ - 1.6f).euler({90, 0, 0}).rect(4.2f, 0.3f, kLine).order(-9);
  for (int i = 0; i < 6; ++i) {
    const float z = 6.0f + 7.0f * static_cast<float>(i), side = i % 2 == 0 ? -1.0f : 1.0f;
    track.child("Tree" + std::to_string(i + 1)).at(side * 4.2f, kGroundY + 1.0f, z).emoji(emoji::kDeciduousTree, 2.2f).order(-8);
  }
  track.child("FlagLeft").at(-3.0f, kGroundY + 0.9f, kCarZ - 1.6f).emoji(emoji::kChequeredFlag, 1.4f).order(-8);
  track.child("FlagRight").at(3.0f, kGroundY + 0.9f, kCarZ - 1.6f).emoji(emoji::kChequeredFlag, 1.4f).order(-8);
  track.child("Cloud1").at(-3, 4, 40).emoji(emoji::kCloudPlain, 4).order(-11);
  track.child("Cloud2").at(4, 3, 25).emoji(emoji::kCloudPlain, 3).order(-11);
  track.child("Cone1").at(-2.6f, kGroundY + 0.3f, 8).emoji(emoji::kConstruction, 0.6f).order(-8);
  track.child("Cone2").at(2.6f, kGroundY + 0.3f, 18).emoji(emoji::kConstruction, 0.6f).order(-8);

  // The car on the grid, and the smoke of its two exhausts.
  Obj car = track.child("RaceCar").at(0, kGroundY + 1.0f, kCarZ);
  car.emoji(emoji::kRacingCar, 2.2f).order(-7).clip(rumbleClip()).clip(raceClip(), false);
  const Ref<AnimationPlayer> carMoves = car.player();
  auto exhaust = [&](const char* name, float x) {
    return car.child(name).at(x, -0.5f, 0.1f).particles(ParticleSystem::Preset::Smoke, [](ParticleSystem::Settings& s) {
      s.loop = true;
      s.rate = 14;
      s.size = {0.15f, 0.3f};
      s.growth = 2.5f;
      s.direction = {0, 0.6f, 1};
      s.speed = {0.4f, 0.8f};
      s.gravity = {0, 0.3f, 0};
    });
  };
  Obj smokeLeft = exhaust("ExhaustLeft", -0.75f);
  Obj smokeRight = exhaust("ExhaustRight", 0.75f);
  car.hitBox().apply(toolkit::notThis());
  car.get<NotThis>()->setEnabled(false);  // it answers only the taps the script ignores

  Obj marker = track.child("CarMarker").at(0, 0, kMarkerZ);

  // The start button, shown once the car is reached.
  Obj button = root.child("StartButton").at(1.9f, -2.6f, -0.2f).inactive();
  button.shape(Primitive::Sphere, {1.4f, 1.4f, 0.12f}, kButton).order(20);
  button.child("Label").at(0, 0, -0.1f).text("START", 0.34f, palette::kWhite).order(21);
  button.clip(pressClip("StartPress", kButton, kButtonFlash)).hitBox();

  Level66Script* script = nullptr;
  root.sound().with<Level66Script>([&](Level66Script& s) {
    s.EZPOOL = track;
    s.templeGO = marker;
    s.carAnim = carMoves;
    s.particles = {Ref(smokeLeft.particleSystem()), Ref(smokeRight.particleSystem())};
    s.buttonGO = button;
    s.txt = Ref<Component>(countdown.textRenderer());
    s.checkmarkGO = mark;
    s.audioSource = Ref(root.audio());
    s.clip = clips({"success", "click"});
    script = &s;
  });
  button.onTap([script, press = Ref(button.player())] {
    refs::play(press);
    script->StartEngines();
  });
  car.onTap([script, shrug = Ref(car.get<NotThis>())] {
    if (levelInputBlocked()) return;
    if (script->cantSwipe) {
      script->StartEngines();
    } else if (NotThis* n = shrug.get()) {
      markStarted();
      n->answer(true);
    }
  });
  return root;
}

}  // namespace outwit::content::levels
