// Level 70: a birthday cake with three burning candles. The wish comes true once the flames are
// gone: each flame tapped is blown out (Level45Script), in any order, and the third one solves.
// The cake itself only wobbles.
#include <array>
#include <string>
#include <vector>

#include "levels/registry.h"
#include "platform/audio/audio.h"
#include "platform/render/effects.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/flags.h"
#include "shared/palette.h"
#include "shared/refs.h"
#include "shared/solve.h"
#include "toolkit/common.h"
#include "toolkit/not_this.h"

namespace outwit::content::levels {

namespace {

// Blowing out three candle flames solves the level. level070 builds the scene and, in one loop,
// stores each flame's glow and picture in the script slot that matches its tap handler. A tap then
// runs from the flame's handler through Click1, Click2 or Click3 into blowOut, which stops that
// slot's glow, hides its picture and raises the shared count. When the count reaches kFlames, the
// checkmark goes to solveLevel.
const Color kWall = Color::rgb(250, 226, 236);
const Color kTable = Color::rgb(196, 140, 98);
const Color kTableEdge = Color::rgb(160, 108, 70);
const Color kCandle = Color::rgb(120, 190, 250);
const Color kStripe = Color::rgb(255, 255, 255);
const Color kPlate = Color::rgb(236, 236, 244);
const Color kSponge = Color::rgb(240, 196, 130);
const Color kCream = Color::rgb(255, 248, 240);

// Sizes the script's arrays and the candle loop, but the Click methods, the tap handler's cases
// and the list of x positions are written out for three. A fourth flame would get x = 0 by default
// and no Click to call.
constexpr int kFlames = 3;

// Blow out the flames: each flame counts once, and the third one out solves.
class Level45Script : public Component {
 public:
  // --- Template ---
  Ref<GameObject> checkmarkGO;
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;                            // 0: the puff
  std::array<Ref<ParticleSystem>, kFlames> particles{};  // the flames' glow
  std::array<Ref<Renderer>, kFlames> flameRend{};        // the flames as drawn, gone once blown out

  // --- Code ---
  int addInt = 0;
  // Indexed like particles and flameRend, so one n picks a flame's glow, picture and spent mark
  // together.
  std::array<bool, kFlames> useOnce{};
  bool doneOnce = false;

  void Click1() { blowOut(0); }
  void Click2() { blowOut(1); }
  void Click3() { blowOut(2); }

 private:
  // Indexes the arrays directly, so n must stay below kFlames.
  void blowOut(std::size_t n) {
    // A tap during blocked input returns before the flame is marked, so the same flame can still
    // be blown out later.
    if (useOnce[n] || levelInputBlocked()) return;
    useOnce[n] = true;
    markStarted();
    if (addInt < kFlames) {
      toolkit::pulse(engine(), HapticKind::LightImpact);
      if (ParticleSystem* p = particles[n].get()) p->stop();
      // Only the picture is switched off; the flame object stays active, and useOnce makes later
      // taps on it count for nothing.
      if (Renderer* r = flameRend[n].get()) r->setEnabled(false);
      toolkit::playClip(audioSource.get(), clip, 0, 0.3f);
      // Counts even when a glow or picture reference is empty, so the level can still be solved:
      // 0, 1, 2, then 3 matches kFlames.
      addInt += 1;
    }
    if (addInt == kFlames && !doneOnce) {
      doneOnce = true;
      solveLevel(checkmarkGO);
    }
  }
};

}  // namespace

GameObject* level070(Engine& e) {
  Obj root = levelRoot(e, 70);
  prompt(root, "Make a wish!");
  Obj mark = checkmark(root, 2.2f, 2.4f);

  root.child("Wall").at(0, 0.4f, 0.6f).rect(7.0f, 7.0f, kWall).order(-4);
  root.child("Table").at(0, -2.9f, 0.5f).rect(7.0f, 1.6f, kTable).order(-3);
  root.child("TableEdge").at(0, -2.12f, 0.45f).rect(7.0f, 0.1f, kTableEdge).order(-2);
  root.child("Balloon").at(-2.3f, 2.2f, 0.5f).emoji(emoji::kBalloon, 1.2f).order(-2);
  root.child("Confetti").at(2.3f, 2.3f, 0.5f).emoji(emoji::kPartyPopper, 1.0f).order(-2);

  // The cake on its plate: a tap only wobbles it.
  Obj cake = root.child("Cake").at(0, -1.3f, 0.2f);
  cake.child("Plate").at(0, -0.75f, 0.02f).rect(3.6f, 0.16f, kPlate).order(1);
  cake.child("Sponge").rect(3.0f, 1.4f, kSponge).order(1);
  cake.child("Cream").at(0, 0, -0.01f).rect(3.0f, 0.18f, kCream).order(2);
  cake.child("Icing").at(0, 0.6f, -0.01f).rect(3.0f, 0.3f, kCream).order(2);
  for (int i = 0; i < 4; ++i) {
    // The berries sit at x = -1.1, -0.37, 0.36 and 1.09, inside the sponge's half width of 1.5.
    cake.child("Berry" + std::to_string(i + 1))
        .at(-1.1f + 0.73f * static_cast<float>(i), -0.4f, -0.02f)
        .emoji(emoji::kStrawberry, 0.45f)
        .order(3);
  }
  cake.hitBox().apply(toolkit::notThis());

  // Three tall candles on top, each with its flame.
  Obj script = root.child("Candles");
  script.sound();
  auto& s = script.add<Level45Script>();
  s.checkmarkGO = mark;
  s.audioSource = Ref(script.audio());
  s.clip = clips({"whoosh"});
  const std::array<float, kFlames> xs = {-0.8f, 0, 0.8f};
  for (int i = 0; i < kFlames; ++i) {
    const std::string n = std::to_string(i + 1);
    const float x = xs[static_cast<std::size_t>(i)];
    // The wax is 1.3 tall around y = 0.05, so its foot at -0.6 meets the sponge's top (-1.3 +
    // 0.7).
    Obj candle = script.child("Candle" + n).at(x, 0.05f, 0.1f);
    candle.child("Wax").rect(0.28f, 1.3f, kCandle).order(2);
    candle.hitBox().apply(toolkit::notThis());
    for (int k = 0; k < 3; ++k) {
      candle.child("Stripe" + std::to_string(k + 1))
          .at(0, -0.4f + 0.4f * static_cast<float>(k), -0.01f)
          .turn(20)
          .rect(0.28f, 0.08f, kStripe)
          .order(3);
    }
    // Parented to the root rather than the candle, so moving the candle does not carry the flame
    // along.
    Obj flame = root.child("Flame" + n).at(x, 1.1f, 0).emoji(emoji::kFire, 0.75f).order(4);
    Obj glow = flame.child("Glow").at(0, 0.1f, -0.05f).particles(ParticleSystem::Preset::Sparks, [](ParticleSystem::Settings& p) {
      p.loop = true;
      p.rate = 14;
      p.direction = {0, 1, 0};
      p.spread = 15;
      p.speed = {0.4f, 0.8f};
      p.lifetime = {0.3f, 0.6f};
      p.gravity = {0, 0.5f, 0};
      p.size = {0.06f, 0.12f};
      p.colors = {Color::rgb(255, 210, 60), Color::rgb(255, 140, 40)};
    });
    glow.particleSystem()->sortingOrder = 5;
    glow.particleSystem()->playOnEnable = true;
    flame.hitBox();
    // Slot i must belong to the flame whose tap calls Click i + 1, or a tap would put out a
    // different one.
    s.particles[static_cast<std::size_t>(i)] = Ref(glow.particleSystem());
    s.flameRend[static_cast<std::size_t>(i)] = Ref<Renderer>(flame.sprite());
    Level45Script* owner = &s;
    // The handler outlives this loop, so it copies i and holds a Ref that it checks before use.
    flame.onTap([o = Ref(owner), i] {
      Level45Script* c = o.get();
      if (!c) return;
      if (i == 0) c->Click1();
      if (i == 1) c->Click2();
      if (i == 2) c->Click3();
    });
  }
  return root;
}

}  // namespace outwit::content::levels
