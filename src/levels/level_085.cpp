// Level 85: a chicken shut in under a stack of three boxes. The stack comes down only from the
// top (Level16ScriptPart2): the top box tapped is pushed off, then the middle one, and the bottom
// one tapped last lifts off the chicken, who flaps out. A box tapped out of turn only wobbles.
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
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/feedback.h"
#include "shared/flags.h"
#include "shared/palette.h"
#include "shared/refs.h"
#include "shared/solve.h"
#include "toolkit/common.h"

namespace outwit::content::levels {

namespace {

const Color kBarn = Color::rgb(236, 208, 160);
const Color kPlank = Color::rgb(214, 180, 130);
const Color kStraw = Color::rgb(230, 196, 90);
const Color kCard = Color::rgb(200, 146, 92);
const Color kCardDark = Color::rgb(168, 116, 68);
const Color kTape = Color::rgb(236, 214, 170);

constexpr float kFloorTop = -2.3f;
constexpr float kBox = 1.5f;

// The stack, taken down from the top: a tap on a box out of turn is not taken. The bottom box
// frees the chicken.
class Level16ScriptPart2 : public Component {
 public:
  // --- Template ---
  std::array<Ref<AnimationPlayer>, 3> anims{};  // 1: the middle box pushed off, 2: the top box
  std::array<Ref<RigidBody>, 3> rbs{};          // 1: the middle box's body, 2: the top box's
  Ref<AnimationPlayer> boxAnim;                 // the bottom box lifting off
  Ref<AnimationPlayer> chickenAnim;
  Ref<RigidBody> rb;  // the chicken's body
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0: the chicken, 1: a box
  Ref<GameObject> checkmarkGO;
  // A box tapped out of turn wobbles and buzzes low (it counts nothing).
  std::array<Ref<AnimationPlayer>, 3> wobbles{};  // 0: bottom, 1: middle, 2: top
  std::vector<ClipPtr> buzz;                      // 0: the low buzz

  // --- Code ---
  int tapInt = 0;
  bool useOnce = false, useOnce2 = false, useOnce3 = false;

  // Bound to the top box.
  void BoxClick3() {
    if (levelInputBlocked() || useOnce3) return;
    useOnce3 = true;
    markStarted();
    tapInt += 1;
    pushOff(2);
  }
  // Bound to the middle box.
  void BoxClick2() {
    if (levelInputBlocked() || useOnce2) return;
    if (tapInt != 1) {
      notYet(1);
      return;
    }
    useOnce2 = true;
    tapInt = 2;
    pushOff(1);
  }
  // Bound to the bottom box.
  void BoxClick() {
    if (levelInputBlocked() || useOnce) return;
    if (tapInt != 2) {
      notYet(0);
      return;
    }
    useOnce = true;
    refs::play(boxAnim);
    solveLevel(checkmarkGO);
    toolkit::playClip(audioSource.get(), clip, 0, 0.2f);
    toolkit::playClip(audioSource.get(), clip, 1, 0.2f);
    startSequence(ChickenEnum(), "ChickenEnum");
  }

 private:
  void pushOff(std::size_t i) {
    refs::play(anims[i]);
    toolkit::playClip(audioSource.get(), clip, 1, 0.2f);
    startSequence(ReleaseEnum(i), "ReleaseEnum");
  }
  void notYet(std::size_t i) {
    refs::play(wobbles[i], "CameraShake");
    toolkit::playClip(audioSource.get(), buzz, 0, 0.35f);
    toolkit::pulse(engine(), HapticKind::Failure);
  }
  Sequence ReleaseEnum(std::size_t i) {
    co_await WaitSeconds{0.5f};
    toolkit::releaseToPhysics(rbs[i].get());
  }
  Sequence ChickenEnum() {
    refs::play(chickenAnim);
    co_await WaitSeconds{0.1f};
    toolkit::pulse(engine(), HapticKind::LightImpact);
    co_await WaitSeconds{0.2f};
    toolkit::pulse(engine(), HapticKind::LightImpact);
    co_await WaitSeconds{0.2f};
    toolkit::pulse(engine(), HapticKind::LightImpact);
    co_await WaitSeconds{0.1f};
    toolkit::pulse(engine(), HapticKind::HeavyImpact);
    toolkit::releaseToPhysics(rb.get());
  }
};

// A box pushed sideways off the stack (physics takes it from there).
std::shared_ptr<AnimationClip> pushClip(float dx) {
  auto c = std::make_shared<AnimationClip>("PushOff");
  c->localPositionOffset(Axis::X, Curve::smooth({{0, 0}, {0.5f, dx}}));
  c->localEulerOffset(Axis::Z, Curve::smooth({{0, 0}, {0.5f, dx > 0 ? -20.0f : 20.0f}}));
  return c;
}

// The bottom box lifts off the chicken and is gone.
std::shared_ptr<AnimationClip> liftClip() {
  auto c = std::make_shared<AnimationClip>("LiftOff");
  c->localPositionOffset(Axis::Y, Curve::smooth({{0, 0}, {0.2f, 0.3f}, {0.7f, 4.5f}}));
  c->uniformScale(Curve::smooth({{0, 1}, {0.5f, 1}, {0.7f, 0.2f}}));
  c->active(Curve::step({{0, 1}, {0.7f, 0}}));
  return c;
}

// The chicken flaps up out of where the box was.
std::shared_ptr<AnimationClip> flapClip() {
  auto c = std::make_shared<AnimationClip>("FlapOut");
  c->localPositionOffset(Axis::Y, Curve::smooth({{0, 0}, {0.3f, 1.2f}, {0.6f, 1.0f}}));
  c->localEulerOffset(Axis::Z, Curve::smooth({{0, 0}, {0.15f, 12}, {0.3f, -12}, {0.45f, 8}, {0.6f, 0}}));
  return c;
}

// A cardboard box with its tape.
Obj cardboard(Obj& parent, const std::string& name, float y, int order) {
  Obj b = parent.child(name).at(0, y, 0);
  b.rect(kBox, kBox * 0.95f, kCard).order(order);
  b.child("Edge").at(0, kBox * 0.42f, -0.01f).rect(kBox, 0.12f, kCardDark).order(order);
  b.child("Tape").at(0, 0.15f, -0.01f).rect(0.3f, kBox * 0.65f, kTape).order(order);
  b.child("Crease").at(0, -kBox * 0.47f, -0.01f).rect(kBox, 0.05f, kCardDark).order(order);
  return b;
}

}  // namespace

GameObject* level085(Engine& e) {
  Obj root = levelRoot(e, 85);
  prompt(root, "Let the chicken out!");
  Obj mark = checkmark(root, 2.2f, 2.6f);

  root.child("Barn").at(0, 0.7f, 0.6f).rect(7.0f, 6.4f, kBarn).order(-4);
  for (int i = 0; i < 5; ++i) {
    root.child("Plank").at(-2.8f + 1.4f * static_cast<float>(i), 0.7f, 0.58f).rect(0.06f, 6.4f, kPlank).order(-3);
  }
  root.child("Straw")
      .at(0, kFloorTop - 0.6f, 0.5f)
      .rect(7.0f, 1.2f, kStraw)
      .order(-2)
      .box({7.0f, 0.4f, 1.5f}, {0, 0.4f, 0});
  root.child("Corn").at(2.4f, kFloorTop + 0.45f, 0.4f).turn(-30).emoji(emoji::kEarOfMaize, 0.9f).order(-1);

  Obj stack = root.child("Stack").at(0.3f, 0, 0);
  stack.sound();
  auto& s = stack.add<Level16ScriptPart2>();
  s.audioSource = Ref(stack.audio());
  s.clip = clips({"pop", "thud"});
  s.buzz = clips({"fail"});
  s.checkmarkGO = mark;
  Level16ScriptPart2* script = &s;

  // The chicken, shut in under the bottom box.
  const float bottomY = kFloorTop + kBox * 0.475f;
  Obj chicken = stack.child("Chicken").at(0, kFloorTop + 0.5f, 0.1f).emoji(emoji::kChicken, 1.0f).order(1);
  chicken.hitBox().body(true, false).clip(flapClip());
  chicken.rigidBody()->setConstraints(FreezeRotation | FreezePositionZ);
  s.chickenAnim = chicken.player();
  s.rb = Ref(chicken.rigidBody());

  // A cluck from inside the bottom box.
  root.child("Cluck").at(-1.25f, kFloorTop + 1.0f, 0.1f).text("cluck!", 0.32f, kCardDark).order(2);

  // The three boxes, bottom to top.
  const std::array<const char*, 3> names = {"BottomBox", "MiddleBox", "TopBox"};
  for (int i = 0; i < 3; ++i) {
    const auto k = static_cast<std::size_t>(i);
    Obj box = cardboard(stack, names[k], bottomY + kBox * 0.95f * static_cast<float>(i), 3 + i);
    box.hitBox().anim("CameraShake");
    s.wobbles[k] = box.player();
    if (i == 0) {
      box.clip(liftClip());
      s.boxAnim = box.player();
      box.onTap([o = Ref(script)] {
        if (Level16ScriptPart2* c = o.get()) c->BoxClick();
      });
    } else {
      box.clip(pushClip(i == 2 ? 2.2f : -2.0f));
      box.body(true, false);
      box.rigidBody()->setConstraints(FreezePositionZ);
      s.anims[k] = box.player();
      s.rbs[k] = Ref(box.rigidBody());
      box.onTap([o = Ref(script), i] {
        Level16ScriptPart2* c = o.get();
        if (!c) return;
        if (i == 1) c->BoxClick2();
        if (i == 2) c->BoxClick3();
      });
    }
  }
  return root;
}

}  // namespace outwit::content::levels
