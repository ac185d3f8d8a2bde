// Level 15: a birthday cake with burning candles under the line "Burn Text Away". The line is
// the target: the candles dragged onto it burn it away letter by letter.
#include "levels/registry.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/drag.h"
#include "toolkit/success_checks.h"

namespace outwit::content::levels {

namespace {
const Color kTable = Color::rgb(196, 140, 98);
const Color kCloth = Color::rgb(255, 214, 224);
const Color kPlate = Color::rgb(236, 240, 246);
const Color kSponge = Color::rgb(246, 214, 160);
const Color kJam = Color::rgb(214, 60, 90);
const Color kIcing = Color::rgb(255, 250, 244);
}  // namespace

GameObject* level015(Engine& e) {
  Obj root = levelRoot(e, 15);
  Obj mark = checkmark(root, 2.3f, 2.6f);

  // The line itself is the puzzle's target.
  Obj line = prompt(root, "Burn Text Away", 0.5f);
  Obj flames = line.child("Flames").at(0, 0, -0.3f).particles(ParticleSystem::Preset::Sparks, [](ParticleSystem::Settings& s) {
    s.burst = 50;
    s.duration = 2.0f;
    s.rate = 60;
    s.emitBox = {1.9f, 0.15f, 0};
    s.speed = {0.5f, 2.0f};
    s.spread = 30;
    s.gravity = {0, 2.0f, 0};
    s.colors = {Color::rgb(255, 200, 40), Color::rgb(255, 120, 30), Color::rgb(230, 60, 40)};
  });
  flames.particleSystem()->sortingOrder = 7;
  Obj smoke = line.child("Smoke").at(0, 0.3f, -0.2f).particles(ParticleSystem::Preset::Smoke, [](ParticleSystem::Settings& s) {
    s.loop = false;
    s.duration = 2.2f;
    s.emitBox = {1.8f, 0.1f, 0};
  });
  line.hitZone().sound().with<CheckSuccessLv70>([&](CheckSuccessLv70& c) {
    c.checkmarkGO = mark;
    c.playSound = true;
    c.audioSource = Ref(line.audio());
    c.clip = clips({"whoosh"});
    c.particles = Ref(flames.particleSystem());
    c.secondaryParticlesBool = true;
    c.secondaryParticles = Ref(smoke.particleSystem());
    c.txt = Ref<Component>(line.textRenderer());
  });

  // The party: a table, a plate and the cake.
  root.child("Garland").at(0, 2.55f, 0.3f).emoji(emoji::kConfettiBall, 1.0f);
  root.child("BalloonLeft").at(-2.4f, 1.6f, 0.3f).emoji(emoji::kBalloon, 1.3f);
  root.child("BalloonRight").at(2.45f, 1.1f, 0.3f).emoji(emoji::kBalloon, 1.1f);
  root.child("Gift").at(-2.2f, -1.75f).emoji(emoji::kWrappedPresent, 1.0f);  // gift
  root.child("Cloth").at(0, -2.85f, 0.4f).rect(7.0f, 1.3f, kCloth).order(-1);
  root.child("Table").at(0, -2.25f, 0.4f).rect(7.0f, 0.18f, kTable).order(-1);
  root.child("Plate").at(0.3f, -2.14f, 0.2f).rect(2.7f, 0.14f, kPlate);
  // The cake: two layers, icing and strawberries; the candles stand on top.
  Obj cake = root.child("Cake").at(0.3f, -1.45f);
  cake.child("LayerLow").at(0, -0.2f, 0.1f).rect(2.2f, 0.55f, kSponge);
  cake.child("Filling").at(0, 0.1f, 0.09f).rect(2.2f, 0.08f, kJam);
  cake.child("LayerHigh").at(0, 0.35f, 0.1f).rect(2.2f, 0.45f, kSponge);
  cake.child("Icing").at(0, 0.62f, 0.08f).rect(2.3f, 0.16f, kIcing);
  for (int i = 0; i < 4; ++i) {
    cake.child("Strawberry").at(-0.9f + 0.6f * static_cast<float>(i), -0.2f, 0.05f).emoji(emoji::kStrawberry, 0.32f);
  }

  // The burning candles, standing on the cake until picked up.
  Obj candles = root.child("Candles").at(0.3f, -0.36f).tag("Success");
  for (int i = 0; i < 3; ++i) {
    candles.child("Candle").at(-0.45f + 0.45f * static_cast<float>(i), 0.02f * static_cast<float>(i % 2), -0.1f)
        .emoji(emoji::kCandle, 0.85f).order(4);
  }
  candles.hitBox().apply(toolkit::draggable({.dontUseGravity = true}));
  // After the line has burned, the candles go back onto the cake.
  CheckSuccessLv70& check = *line.get<CheckSuccessLv70>();
  check.moveTowardsOBJ = true;
  check.moveTrans = candles;
  check.target = root.child("CandleSpot").at(0.3f, -0.36f);
  check.speed = 5.0f;
  return root;
}

}  // namespace outwit::content::levels
