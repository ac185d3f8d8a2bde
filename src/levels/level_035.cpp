// Level 35: bombs with burning fuses roll in one after another. Each one tapped has its fuse put
// out, and then the next one comes (Level23ScriptPart4); the fourth one out solves. A bucket of
// water stands by, and is no help at all: tapped, it only wobbles.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "levels/registry.h"
#include "platform/anim/clip.h"
#include "platform/anim/player.h"
#include "platform/audio/audio.h"
#include "platform/physics/colliders.h"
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

const Color kWall = Color::rgb(60, 66, 88);
const Color kBricks = Color::rgb(78, 84, 108);
const Color kFloor = Color::rgb(120, 104, 90);
const Color kFloorEdge = Color::rgb(92, 78, 66);

constexpr int kBombs = 4;
constexpr float kFloorTop = -1.9f;

// The bombs, one at a time: a tap puts out the fuse of the bomb that is there, and the next one
// rolls in. The fourth fuse out solves.
class Level23ScriptPart4 : public Component {
 public:
  // --- Template ---
  std::array<Ref<ParticleSystem>, kBombs> particles{};  // each fuse's sparks
  std::array<Ref<Renderer>, kBombs> flameRend{};         // each fuse's flame as drawn
  std::array<Ref<GameObject>, kBombs> bombGO{};          // the bombs; only the first is there at the start
  std::array<Ref<Collider>, kBombs> bombButtons{};       // their tap areas
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 1: the fuse put out
  Ref<GameObject> checkmarkGO;

  // --- Code ---
  int addInt = 0;
  bool useOnce = false;

  // Bound to every bomb.
  void Click() {
    if (levelInputBlocked()) return;
    markStarted();
    if (addInt <= kBombs - 1) {
      const auto i = static_cast<std::size_t>(addInt);
      toolkit::pulse(engine(), HapticKind::LightImpact);
      if (ParticleSystem* p = particles[i].get()) p->stop();
      if (Renderer* r = flameRend[i].get()) r->setEnabled(false);
      toolkit::playClip(audioSource.get(), clip, 1, 0.3f);
      addInt += 1;
      if (addInt <= kBombs - 1) {
        refs::setActive(bombGO[static_cast<std::size_t>(addInt)], true);
        if (Collider* b = bombButtons[static_cast<std::size_t>(addInt - 1)].get()) b->setEnabled(false);
      }
    }
    if (addInt == kBombs && !useOnce) {
      useOnce = true;
      solveLevel(checkmarkGO);
    }
  }
};

// A bomb rolls in from the right edge to its place.
std::shared_ptr<AnimationClip> rollIn(float fromX, float toX) {
  auto c = std::make_shared<AnimationClip>("RollIn");
  c->localPosition(Axis::X, Curve::smooth({{0, fromX}, {0.7f, toX}}));
  c->localEuler(Axis::Z, Curve::smooth({{0, 0}, {0.7f, 360}}), "Bomb");
  return c;
}

}  // namespace

GameObject* level035(Engine& e) {
  Obj root = levelRoot(e, 35);
  prompt(root, "Don't let them go off!");
  Obj mark = checkmark(root, 2.2f, 2.6f);

  root.child("Wall").at(0, 0.6f, 0.6f).rect(7.0f, 5.4f, kWall).order(-4);
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 4; ++col) {
      const float x = -2.7f + 1.8f * static_cast<float>(col) + (row % 2 == 0 ? 0 : 0.9f);
      root.child("Brick").at(x, -1.2f + 0.9f * static_cast<float>(row), 0.55f).rect(1.6f, 0.7f, kBricks).order(-3);
    }
  }
  root.child("Floor").at(0, kFloorTop - 0.8f, 0.5f).rect(7.0f, 1.6f, kFloor).order(-2);
  root.child("FloorEdge").at(0, kFloorTop, 0.45f).rect(7.0f, 0.08f, kFloorEdge).order(-1);

  // The bucket of water: no use against a fuse.
  Obj bucket = root.child("Bucket").at(-2.45f, kFloorTop + 0.45f, 0.1f).emoji(emoji::kBucket, 0.9f).order(2);
  bucket.hitBox().apply(toolkit::notThis());

  Obj script = root.child("Bombs");
  script.sound();
  auto& s = script.add<Level23ScriptPart4>();
  s.audioSource = Ref(script.audio());
  s.clip = clips({"pop", "whoosh"});
  s.checkmarkGO = mark;
  Level23ScriptPart4* owner = &s;

  // Four bombs, each rolling in to its place on the floor; only the first is there at the start.
  const std::array<float, kBombs> spots = {-1.1f, 0.1f, 1.3f, 2.5f};
  for (int i = 0; i < kBombs; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const std::string n = std::to_string(i + 1);
    Obj bomb = script.child("Bomb" + n).at(spots[k], kFloorTop + 0.5f, 0);
    Obj picture = bomb.child("Bomb").emoji(emoji::kBomb, 1.1f).order(4);
    Obj fuse = picture.child("Flame").at(0.36f, 0.47f, -0.05f).emoji(emoji::kFire, 0.35f).order(5);
    Obj sparks = fuse.child("Sparks").particles(ParticleSystem::Preset::Sparks, [](ParticleSystem::Settings& p) {
      p.loop = true;
      p.rate = 20;
      p.spread = 70;
      p.speed = {0.6f, 1.4f};
      p.lifetime = {0.2f, 0.4f};
      p.gravity = {0, -2.0f, 0};
      p.size = {0.04f, 0.08f};
      p.colors = {Color::rgb(255, 230, 90), Color::rgb(255, 150, 40)};
    });
    sparks.particleSystem()->sortingOrder = 6;
    sparks.particleSystem()->playOnEnable = true;
    // A bomb that comes later rolls in along the floor from the right.
    if (i > 0) bomb.clip(rollIn(3.0f, spots[k])).player()->setPlayOnEnable(true);
    bomb.hitBox();
    bomb.onTap([o = Ref(owner)] {
      if (Level23ScriptPart4* c = o.get()) c->Click();
    });
    s.particles[k] = Ref(sparks.particleSystem());
    s.flameRend[k] = Ref<Renderer>(fuse.sprite());
    s.bombGO[k] = bomb;
    s.bombButtons[k] = Ref(bomb.collider());
    if (i > 0) bomb.inactive();
  }
  return root;
}

}  // namespace outwit::content::levels
