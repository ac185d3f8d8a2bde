// Level 95: a white garden wall, and something white fluttering in front of it, white on white.
// Only its shadow on the path gives it away. A tap on it catches it (Level47Script): a butterfly,
// which takes its colours and flashes three times. The flowers only wobble.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "levels/registry.h"
#include "platform/anim/clip.h"
#include "platform/anim/player.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio.h"
#include "platform/core/sequence.h"
#include "platform/render/material.h"
#include "platform/render/render_facility.h"
#include "platform/render/renderers.h"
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

const Color kWhite = Color::rgb(255, 255, 255);
const Color kPath = Color::rgb(244, 244, 246);
const Color kWing = Color::rgb(250, 150, 40);

constexpr float kPathY = -2.0f;
constexpr float kFade = 0.25f;

// The hidden butterfly: caught by a tap, it shows its colours and flashes.
class Level47Script : public Component {
 public:
  // --- Template ---
  Ref<AnimationPlayer> butterflyAnim;  // the flight; "ButterflyAnim02" once caught
  std::vector<Ref<MeshRenderer>> butterflyMat;  // the butterfly's material (through its renderers)
  Color whiteColor = kWhite;
  Color changedColor = kWing;
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0: caught
  Ref<GameObject> checkmarkGO;

  // --- Code ---
  bool useOnce = false;

  void onFirstActive() override { setColour(whiteColor); }

  // Bound to the butterfly.
  void Click() {
    if (useOnce || levelInputBlocked()) return;
    useOnce = true;
    refs::stop(butterflyAnim.get());
    refs::play(butterflyAnim, "ButterflyAnim02");
    fadeTo(changedColor);
    startSequence(FlashEnum(), "FlashEnum");
    markStarted();
    toolkit::pulse(engine(), HapticKind::LightImpact);
    toolkit::playClip(audioSource.get(), clip, 0, 0.3f);
    solveLevel(checkmarkGO);
  }

 private:
  void setColour(Color c) {
    for (auto& r : butterflyMat) {
      if (MeshRenderer* m = r.get()) m->material()->color = c;
    }
  }
  void fadeTo(Color c) {
    for (auto& r : butterflyMat) {
      if (MeshRenderer* m = r.get()) Tweens::fadeColor(*m, c, kFade);
    }
  }
  // A pause, then three flashes half a second apart.
  Sequence FlashEnum() {
    co_await WaitSeconds{0.5f};
    for (int i = 0; i < 3; ++i) {
      toolkit::pulse(engine(), HapticKind::LightImpact);
      setColour(whiteColor);
      fadeTo(changedColor);
      co_await WaitSeconds{0.5f};
    }
  }
};

// The flight: a loop round the garden, the wings beating.
std::shared_ptr<AnimationClip> flight() {
  auto c = std::make_shared<AnimationClip>("ButterflyAnim01", WrapMode::Loop);
  c->localPosition(Axis::X, Curve::smooth({{0, -1.6f}, {2.0f, 0.2f}, {4.0f, 1.8f}, {6.0f, 0.4f}, {8.0f, -1.6f}}));
  c->localPosition(Axis::Y, Curve::smooth({{0, 0.6f}, {1.0f, 1.4f}, {2.0f, 0.8f}, {3.0f, 1.6f}, {4.0f, 0.9f},
                                           {5.0f, 0.2f}, {6.0f, 0.7f}, {7.0f, 0.1f}, {8.0f, 0.6f}}));
  c->localScale(Axis::X, Curve::smooth({{0, 1}, {0.15f, 0.3f}, {0.3f, 1}}), "Wings");
  c->setLength(8.0f);
  return c;
}

// Caught: it settles on the flower and slowly opens and closes its wings.
std::shared_ptr<AnimationClip> caught(Vec2 at) {
  auto c = std::make_shared<AnimationClip>("ButterflyAnim02");
  c->localPosition(Axis::X, Curve::constant(at.x));
  c->localPosition(Axis::Y, Curve::constant(at.y));
  c->localScale(Axis::X, Curve::smooth({{0, 1}, {0.6f, 0.6f}, {1.2f, 1}}), "Wings");
  return c;
}

}  // namespace

GameObject* level095(Engine& e) {
  Obj root = levelRoot(e, 95);
  prompt(root, "Catch what is flying!");
  Obj mark = checkmark(root, 2.3f, 2.7f);

  // Light from straight above: the shadow runs along the path right under what casts it.
  RenderFacility& look = e.facility<RenderFacility>();
  look.lightDirection = {0.1f, -1.0f, 0.3f};
  look.groundY = kPathY;
  look.shadowColor = Color{0.0f, 0.0f, 0.08f, 0.32f};

  Obj wall = root.child("Wall").at(0, 0.6f, 0.6f).rect(7.2f, 7.6f, kWhite).order(-5);
  wall.renderer()->receiveShadows = true;
  Obj path = root.child("Path").at(0, kPathY - 0.6f, 0.5f).rect(7.2f, 2.0f, kPath).order(-4);
  path.renderer()->receiveShadows = true;

  // Flowers along the path: a tap only wobbles them.
  const std::array<float, 3> flowers = {-2.3f, 0.2f, 2.4f};
  const std::array<const char*, 3> kinds = {emoji::kTulip, emoji::kBlossom, emoji::kRose};
  for (std::size_t i = 0; i < flowers.size(); ++i) {
    Obj f = root.child("Flower" + std::to_string(i + 1))
                .at(flowers[i], kPathY + 0.5f, 0.2f)
                .emoji(kinds[i], 1.0f)
                .order(1);
    f.hitBox().apply(toolkit::notThis());
  }

  // The butterfly: two wings and a body, all white until it is caught.
  Obj fly = root.child("Butterfly").at(-1.6f, 0.6f, 0);
  Obj wings = fly.child("Wings");
  auto wingMat = material(kWhite);
  auto bodyMat = material(kWhite);
  wings.child("Left").at(-0.28f, 0.05f, 0).shape(Primitive::Sphere, {0.55f, 0.7f, 0.6f}, wingMat).order(3);
  wings.child("Right").at(0.28f, 0.05f, 0).shape(Primitive::Sphere, {0.55f, 0.7f, 0.6f}, wingMat).order(3);
  fly.child("Body").shape(Primitive::Capsule, {0.12f, 0.3f, 0.12f}, bodyMat).order(4);
  for (const char* part : {"Wings/Left", "Wings/Right", "Body"}) {
    if (GameObject* w = fly->findChild(part)) {
      if (auto* r = w->get<MeshRenderer>()) r->castShadows = ShadowMode::On;
    }
  }
  fly.hitBox().sound();
  fly.clip(flight()).clip(caught({0.2f, kPathY + 1.25f}), false);
  fly.player()->setPlayOnEnable(true);

  fly.with<Level47Script>([&](Level47Script& s) {
    s.butterflyAnim = fly.player();
    for (const char* part : {"Wings/Left", "Wings/Right", "Body"}) {
      if (GameObject* w = fly->findChild(part)) s.butterflyMat.emplace_back(w->get<MeshRenderer>());
    }
    s.audioSource = Ref(fly.audio());
    s.clip = clips({"chime"});
    s.checkmarkGO = mark;
  });
  fly.onTap([s = Ref(fly.get<Level47Script>())] {
    if (Level47Script* c = s.get()) c->Click();
  });
  return root;
}

}  // namespace outwit::content::levels
