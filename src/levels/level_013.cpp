// Level 13: a shopkeeper holds out a present to a girl who dreams of a teddy bear. Each tap on
// what he holds swaps it for something else (Level100Script): she shakes her head at the apple,
// the doughnut, the socks and the ball, and the fourth swap brings the bear, and a yes. The two of
// them only wobble when tapped.
#include <array>
#include <memory>
#include <vector>

#include "levels/registry.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip.h"
#include "platform/audio/audio.h"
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

const Color kWall = Color::rgb(250, 236, 214);
const Color kCounter = Color::rgb(176, 118, 76);
const Color kCounterTop = Color::rgb(206, 148, 100);
const Color kShelf = Color::rgb(150, 100, 64);
const Color kBubble = Color::rgb(255, 255, 255);

constexpr int kForms = 5;

// The object that turns into what she wants: four swaps, and the fourth form is the one.
class Level100Script : public Component {
 public:
  // --- Template ---
  std::array<Ref<GameObject>, kForms> items{};  // 0 shown at the start
  Ref<CharacterAnimator> m_animator;   // the shopkeeper: "Pickup", "Wave"
  Ref<CharacterAnimator> m_animator2;  // the girl: "No", "Yes"
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0: a swap, 1: she is happy
  Ref<GameObject> checkmarkGO;

  // --- Code ---
  int addInt = 0;
  bool useOnce = false;

  void onFirstActive() override {
    refs::setBool(m_animator.get(), "Grounded", true);
    refs::setBool(m_animator2.get(), "Grounded", true);
  }

  // Bound to the object he holds out.
  void Click() {
    if (levelInputBlocked()) return;
    markStarted();
    if (addInt <= kForms - 2) {
      toolkit::pulse(engine(), HapticKind::MediumImpact);
      const auto k = static_cast<std::size_t>(addInt);
      addInt += 1;
      refs::setActive(items[k], false);
      refs::setActive(items[k + 1], true);
      refs::setTrigger(m_animator.get(), "Pickup");
      refs::setTrigger(m_animator2.get(), "No");
      toolkit::playClip(audioSource.get(), clip, 0, 0.3f);
    }
    if (addInt == kForms - 1 && !useOnce) {
      useOnce = true;
      refs::setTrigger(m_animator.get(), "Wave");
      refs::setTrigger(m_animator2.get(), "Yes");
      solveLevel(checkmarkGO);
      toolkit::playClip(audioSource.get(), clip, 1, 0.4f);
    }
  }
};

// The shopkeeper: standing, bobbing down for the next thing, waving at the end.
CharacterAnimator& shopkeeperMoves(Obj& man) {
  auto idle = std::make_shared<AnimationClip>("Stand");
  idle->active(Curve::constant(0), "Hand");
  auto pick = std::make_shared<AnimationClip>("Pickup");
  pick->localPosition(Axis::Y, Curve::smooth({{0, 0}, {0.15f, -0.3f}, {0.4f, 0}}), "Body");
  auto wave = std::make_shared<AnimationClip>("Wave", WrapMode::Loop);
  wave->active(Curve::constant(1), "Hand");
  wave->localEuler(Axis::Z, Curve::smooth({{0, -15}, {0.25f, 15}, {0.5f, -15}}), "Hand");
  auto& a = man.add<CharacterAnimator>();
  a.addState("Idle", idle);
  a.addState("Pickup", pick);
  a.addState("Wave", wave);
  a.addTransition({"*", "Wave", {AnimCondition::trigger("Wave")}});
  a.addTransition({"*", "Pickup", {AnimCondition::trigger("Pickup")}});
  a.addTransition({"Pickup", "Idle", {}, 0.4f});
  return a;
}

// The girl: hoping, shaking her head, and delighted.
CharacterAnimator& girlMoves(Obj& girl) {
  auto idle = std::make_shared<AnimationClip>("Hope");
  idle->active(Curve::constant(0), "Cross");
  idle->active(Curve::constant(0), "Hearts");
  auto no = std::make_shared<AnimationClip>("No");
  no->active(Curve::constant(1), "Cross");
  no->localEuler(Axis::Z, Curve::smooth({{0, 0}, {0.12f, 10}, {0.24f, -10}, {0.36f, 10}, {0.5f, 0}}), "Face");
  auto yes = std::make_shared<AnimationClip>("Yes", WrapMode::Loop);
  yes->active(Curve::constant(0), "Cross");
  yes->active(Curve::constant(1), "Hearts");
  yes->localPosition(Axis::Y, Curve::smooth({{0, 0}, {0.25f, 0.25f}, {0.5f, 0}}), "Face");
  auto& a = girl.add<CharacterAnimator>();
  a.addState("Idle", idle);
  a.addState("No", no);
  a.addState("Yes", yes);
  a.addTransition({"*", "Yes", {AnimCondition::trigger("Yes")}});
  a.addTransition({"*", "No", {AnimCondition::trigger("No")}});
  a.addTransition({"No", "Idle", {}, 0.9f});
  return a;
}

}  // namespace

GameObject* level013(Engine& e) {
  Obj root = levelRoot(e, 13);
  prompt(root, "Give her what she wants!");
  Obj mark = checkmark(root, 0, 2.7f);

  // The toy shop: shelves behind, the counter in front.
  root.child("Wall").at(0, 0.6f, 0.6f).rect(7.0f, 6.6f, kWall).order(-4);
  root.child("Shelf").at(0, 2.55f, 0.55f).rect(7.0f, 0.15f, kShelf).order(-3);
  root.child("Toys1").at(-2.4f, 2.95f, 0.55f).emoji(emoji::kWrappedPresent, 0.75f).order(-2);
  root.child("Toys2").at(-1.5f, 2.95f, 0.55f).emoji(emoji::kBalloon, 0.75f).order(-2);
  root.child("Counter").at(0, -2.5f, 0.4f).rect(7.0f, 2.0f, kCounter).order(3);
  root.child("CounterTop").at(0, -1.45f, 0.35f).rect(7.0f, 0.2f, kCounterTop).order(4);

  // The shopkeeper on the left, behind the counter.
  Obj man = root.child("Shopkeeper").at(-1.9f, -0.4f, 0.3f);
  Obj body = man.child("Body").emoji(emoji::kManRaisingHand, 2.2f).order(1);
  man.child("Hand").at(0.75f, 1.0f, -0.05f).emoji(emoji::kWavingHand, 0.7f).order(2);
  CharacterAnimator& manAnim = shopkeeperMoves(man);
  body.hitBox().apply(toolkit::notThis());

  // The girl on the right, and the bear she dreams of.
  Obj girl = root.child("Girl").at(1.9f, -0.6f, 0.3f);
  Obj face = girl.child("Face").emoji(emoji::kGirl, 2.0f).order(1);
  girl.child("Cross").at(0, 1.35f, -0.05f).emoji(emoji::kCrossMark, 0.6f).order(2);
  girl.child("Hearts").at(0, 1.35f, -0.05f).emoji(emoji::kTwoHearts, 0.8f).order(2);
  CharacterAnimator& girlAnim = girlMoves(girl);
  face.hitBox().apply(toolkit::notThis());
  Obj dream = root.child("Dream").at(1.6f, 1.55f, 0.35f);
  dream.child("Bubble").emoji(emoji::kThoughtBalloon, 1.7f).order(1);
  dream.child("Bear").at(0.05f, 0.1f, -0.05f).emoji(emoji::kTeddyBear, 0.7f).order(2);

  // What he holds out: five forms, the first one shown.
  Obj item = root.child("Item").at(-0.2f, 0.2f, 0);
  item.sound();
  const std::array<const char*, kForms> forms = {emoji::kRedApple, emoji::kDoughnut, emoji::kSocks, emoji::kSoccerBall,
                                                 emoji::kTeddyBear};
  const std::array<const char*, kForms> names = {"Apple", "Doughnut", "Socks", "Ball", "Bear"};
  std::array<Ref<GameObject>, kForms> items{};
  for (int i = 0; i < kForms; ++i) {
    const auto k = static_cast<std::size_t>(i);
    Obj f = item.child(names[k]).emoji(forms[k], 1.2f).order(6);
    if (i > 0) f.inactive();
    items[k] = f;
  }
  item.hitBox(0.05f);
  item.with<Level100Script>([&](Level100Script& s) {
    s.items = items;
    s.m_animator = Ref(&manAnim);
    s.m_animator2 = Ref(&girlAnim);
    s.audioSource = Ref(item.audio());
    s.clip = clips({"whoosh", "success"});
    s.checkmarkGO = mark;
  });
  item.onTap([s = Ref(item.get<Level100Script>())] {
    if (Level100Script* c = s.get()) c->Click();
  });
  (void)kBubble;
  return root;
}

}  // namespace outwit::content::levels
