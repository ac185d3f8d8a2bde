// Level 6: three zombies shamble about a graveyard. A tap knocks one down, but it gets up again
// 1.5 s later (game time) and that counts against the player (Level54Script); only with all three
// down at the same moment do they stay down. Each zombie that gets up first costs a star. The
// gravestones only wobble.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "levels/registry.h"
#include "platform/anim/clip.h"
#include "platform/anim/player.h"
#include "platform/audio/audio.h"
#include "platform/core/sequence.h"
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

const Color kNight = Color::rgb(40, 44, 78);
const Color kGround = Color::rgb(70, 90, 70);
const Color kGroundEdge = Color::rgb(56, 74, 56);

constexpr int kZombies = 3;
constexpr float kGetUp = 1.5f;  // seconds of game time a zombie stays down
constexpr float kGroundTop = -1.6f;

// Knock all three down before any of them gets up again.
class Level54Script : public Component {
 public:
  // --- Template ---
  std::array<Ref<AnimationPlayer>, kZombies> zombieAnims{};  // default clip: knocked down
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0: the hit
  Ref<GameObject> checkmarkGO;

  // --- Code ---
  int addInt = 0;  // zombies down at this moment
  bool useOnce = false, useOnce2 = false, useOnce3 = false;

  void onFirstActive() override { addInt = 0; }

  // Bound to zombie 1, 2 and 3.
  void ZombieClick1() { knock(0); }
  void ZombieClick2() { knock(1); }
  void ZombieClick3() { knock(2); }

 private:
  bool& down(std::size_t n) { return n == 0 ? useOnce : (n == 1 ? useOnce2 : useOnce3); }

  void knock(std::size_t n) {
    if (n >= kZombies || down(n) || levelInputBlocked()) return;
    markStarted();
    refs::play(zombieAnims[n]);
    startSequence(GetUpEnum(n), "GetUpEnum" + std::to_string(n + 1));
    toolkit::playClip(audioSource.get(), clip, 0, 0.5f);
    toolkit::pulse(engine(), HapticKind::HeavyImpact);
    if (addInt == kZombies) {
      for (auto& a : zombieAnims) {
        refs::stop(a.get());
        refs::play(a, "ZombieFallBack002");
      }
      solveLevel(checkmarkGO);
    }
  }

  // The zombie is down at once, and gets up again after a while unless all three are down.
  Sequence GetUpEnum(std::size_t n) {
    toolkit::pulse(engine(), HapticKind::LightImpact);
    addInt += 1;
    down(n) = true;
    co_await WaitSeconds{kGetUp};
    if (!BalloonMainScriptFlags::gameFinished) BalloonEndscreenFlags::failInt += 1;
    toolkit::pulse(engine(), HapticKind::LightImpact);
    down(n) = false;
    addInt -= 1;
  }
};

// Knocked down: over on its back at once, and up again by the time it may get up.
std::shared_ptr<AnimationClip> knockedDown() {
  auto c = std::make_shared<AnimationClip>("KnockedDown");
  c->localEuler(Axis::Z, Curve{{0, 0, Interp::Smooth},
                               {0.15f, 80, Interp::Step},
                               {kGetUp - 0.25f, 80, Interp::Smooth},
                               {kGetUp, 0, Interp::Step}},
                "Pivot");
  c->active(Curve::step({{0, 1}, {kGetUp - 0.25f, 0}}), "Dizzy");
  return c;
}

// The final fall: down for good, seeing stars.
std::shared_ptr<AnimationClip> fallBack() {
  auto c = std::make_shared<AnimationClip>("ZombieFallBack002");
  c->localEuler(Axis::Z, Curve::smooth({{0, 80}, {0.2f, 90}}), "Pivot");
  c->active(Curve::constant(1), "Dizzy");
  return c;
}

}  // namespace

GameObject* level006(Engine& e) {
  Obj root = levelRoot(e, 6);
  prompt(root, "Keep them down!");
  Obj mark = checkmark(root, 2.3f, 2.6f);

  root.child("Night").at(0, -0.1f, 0.6f).rect(7.2f, 7.0f, kNight).order(-5);
  root.child("Moon").at(-2.3f, 2.6f, 0.55f).emoji(emoji::kFullMoon, 1.0f).order(-4);
  root.child("Ground").at(0, kGroundTop - 1.1f, 0.5f).rect(7.2f, 2.2f, kGround).order(-3);
  root.child("GroundEdge").at(0, kGroundTop, 0.45f).rect(7.2f, 0.08f, kGroundEdge).order(-2);

  // Gravestones behind the zombies: a tap only wobbles them.
  const std::array<float, 2> graves = {-1.1f, 1.1f};
  for (std::size_t i = 0; i < graves.size(); ++i) {
    Obj g = root.child("Grave" + std::to_string(i + 1))
                .at(graves[i], kGroundTop + 1.8f, 0.3f)
                .emoji(emoji::kHeadstone, 1.1f)
                .order(-1);
    g.hitBox().apply(toolkit::notThis());
  }

  Obj horde = root.child("Zombies");
  horde.sound();
  auto& s = horde.add<Level54Script>();
  s.audioSource = Ref(horde.audio());
  s.clip = clips({"thud"});
  s.checkmarkGO = mark;
  Level54Script* script = &s;
  const std::array<float, kZombies> xs = {-2.1f, 0, 2.1f};
  for (int i = 0; i < kZombies; ++i) {
    const auto k = static_cast<std::size_t>(i);
    Obj z = horde.child("Zombie" + std::to_string(i + 1)).at(xs[k], kGroundTop + 1.0f, 0);
    Obj pivot = z.child("Pivot").at(0, -0.95f, 0);
    pivot.child("Body").at(0, 0.95f, 0).emoji(emoji::kZombie, 1.9f).order(2);
    z.child("Dizzy").at(0.2f, -0.3f, -0.1f).emoji(emoji::kDizzy, 0.6f).order(3).inactive();
    z.hitBox();
    z.clip(knockedDown()).clip(fallBack(), false);
    s.zombieAnims[k] = z.player();
    z.onTap([o = Ref(script), i] {
      Level54Script* c = o.get();
      if (!c) return;
      if (i == 0) c->ZombieClick1();
      if (i == 1) c->ZombieClick2();
      if (i == 2) c->ZombieClick3();
    });
  }
  return root;
}

}  // namespace outwit::content::levels
